#include "save/SafeWrite.h"

#include "save/CopyIdentity.h"
#include "save/FileLock.h"
#include "save/FileName.h"
#include "save/LeftoverFiles.h"
#include "save/NewFile.h"
#include "save/OneTimeBackup.h"
#include "save/PosixFile.h"
#include "save/SafetyCopy.h"
#include "save/SaveTarget.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <unistd.h>

namespace zq {

namespace {

// Runs the producer into a sink; an allocation failure on the way is a failed write.
bool produceInto(const ContentProducer& produce, const ChunkSink& sink) {
    try {
        return produce(sink);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Writes everything to the new file and flushes it.
bool fillNewFile(int fd, const ContentProducer& produce) {
    qint64 at = 0;
    const ChunkSink sink = [fd, &at](const char* data, qint64 size) {
        if (!posix::writeAt(fd, data, size, at))
            return false;
        at += size;
        faultPoint(FaultPoint::TemporaryFile);
        return true;
    };
    return produceInto(produce, sink) && ::fsync(fd) == 0;
}

// A file not there yet: written whole, then named, unless another program made it meanwhile.
SaveStatus writeNewFile(const SaveTarget& t, const ContentProducer& produce) {
    NewFile file(t.folder.get(), t.name, 0666);
    if (!file)
        return SaveStatus::CannotWrite;
    if (!fillNewFile(file.fd(), produce))
        return SaveStatus::WriteFailed;
    if (!file.linkAs(t.name))
        return errno == EEXIST ? SaveStatus::CannotWrite : SaveStatus::WriteFailed;
    posix::syncFolder(t.folder.get());
    return SaveStatus::Ok;
}

// A rename that cannot be done here but in place can: a mount point, another file system.
bool renameCannotReplace(int error) {
    return error == EBUSY || error == EXDEV || error == EPERM;
}

// The new file and its rename. None when the target has to be written in place.
std::optional<SaveStatus> replaceFile(const SaveTarget& t, const ContentProducer& produce) {
    NewFile file(t.folder.get(), t.name, 0600); // private until it has the old permissions
    if (!file || !copyIdentity(file.fd(), t.file.get(), t.st))
        return std::nullopt;
    if (!fillNewFile(file.fd(), produce))
        return SaveStatus::WriteFailed;
    if (!stillNamed(t))
        return SaveStatus::CannotWrite; // the name now leads elsewhere: it is left alone
    if (const int error = file.replace(t.name)) {
        if (renameCannotReplace(error))
            return std::nullopt;
        return SaveStatus::WriteFailed;
    }
    posix::syncFolder(t.folder.get());
    return SaveStatus::Ok;
}

// Writes over the file itself, from its first byte, and cuts it to the new length, after its
// old bytes were copied to disk; they go back when anything fails.
SaveStatus writeInPlace(const SaveTarget& t, const ContentProducer& produce) {
    const int fd = t.file.get();
    const qint64 oldSize = qint64(t.st.st_size);
    SafetyCopy copy;
    if (const SaveStatus kept = copy.make(fd, oldSize, t.folder.get(), t.name, t.path);
        kept != SaveStatus::Ok)
        return kept; // nothing was written
    qint64 written = 0;
    qint64 changedUpTo = 0;
    const ChunkSink sink = [&](const char* data, qint64 size) {
        qint64 reached = 0;
        const bool ok = posix::writeAt(fd, data, size, written, &reached);
        written += reached;
        changedUpTo = written;
        faultPoint(FaultPoint::InPlaceWrite);
        return ok;
    };
    bool ok = produceInto(produce, sink);
    if (ok && written < oldSize) {
        changedUpTo = oldSize;
        ok = ::ftruncate(fd, off_t(written)) == 0;
    }
    if (ok && ::fsync(fd) == 0) {
        copy.remove();
        return SaveStatus::Ok;
    }
    return copy.putBack(fd, changedUpTo) ? SaveStatus::WriteFailed : SaveStatus::Damaged;
}

// The backup lies beside the name the user saved, a link's name included, not beside the
// file the link leads to; a file this save made through a dangling link has none.
void backUp(const QByteArray& path, const SaveTarget& t) {
    if (t.made)
        return;
    const posix::Fd folder(
        ::open(posix::folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) {
        removeLeftoverFiles(folder.get(), posix::lastPartOf(path));
        takeOneTimeBackup(folder.get(), posix::lastPartOf(path), t.file.get(), t.st);
    }
}

SaveStatus writeExisting(const QByteArray& path, SaveTarget& t, const ContentProducer& produce,
                         const SaveOptions& options) {
    removeLeftoverFiles(t.folder.get(), t.name);
    if (options.oneTimeBackup)
        backUp(path, t); // its outcome does not stop the save
    if (t.st.st_nlink == 1)
        if (const auto replaced = replaceFile(t, produce))
            return *replaced;
    return writeInPlace(t, produce);
}

} // namespace

SaveStatus writeFileSafely(const QByteArray& path, const ContentProducer& produce,
                           const SaveOptions& options) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SaveTarget t = openSaveTarget(path);
        if (t.status != SaveStatus::Ok)
            return t.status;
        if (!t.file)
            return writeNewFile(t, produce);
        SaveStatus locked = SaveStatus::Ok;
        const FileLock lock = FileLock::acquireOpen(t.file.get(), kSaveLockWaitMs, locked);
        if (locked != SaveStatus::Ok)
            return locked;
        if (!stillNamed(t))
            continue; // replaced by the save we waited for: open what is there now
        const SaveStatus status = writeExisting(path, t, produce, options);
        if (status != SaveStatus::Ok && t.made)
            ::unlinkat(t.folder.get(), t.name.constData(), 0);
        return status;
    }
    return SaveStatus::CannotWrite;
}

SaveStatus writeFileSafely(const QString& path, const ContentProducer& produce,
                           const SaveOptions& options) {
    return writeFileSafely(fileNameBytes(path), produce, options);
}

} // namespace zq
