#include "save/SafetyCopy.h"

#include "save/NewFile.h"
#include "save/SafeWrite.h"
#include "save/TempName.h"

#include <QCryptographicHash>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {

namespace {

// The state folder's path, made private (0700) when it is not there; empty without a home.
QByteArray stateFolder(bool make) {
    // A relative XDG_STATE_HOME is ignored, as the base directory rules require.
    QByteArray base = qgetenv("XDG_STATE_HOME");
    if (base.isEmpty() || !base.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (home.isEmpty())
            return {};
        if (make)
            ::mkdir((home + "/.local").constData(), 0700);
        base = home + "/.local/state";
    }
    const QByteArray folder = base + "/zqtrain";
    // mkdir results are not checked, an existing folder included; a folder that could not be made
    // shows up when make fails to open it.
    if (make) {
        ::mkdir(base.constData(), 0700);
        ::mkdir(folder.constData(), 0700);
    }
    return folder;
}

// A file's copy in the state folder is named by a hash of its full path.
QByteArray stateName(const QByteArray& path) {
    // Forty hex digits of the SHA-256 of the whole path: the same for every save of that path, and
    // different for same-named files in different folders.
    return QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(40) + ".zqkeep";
}

// Writes the copy under a new name, then puts it in place of any older copy of the same file.
SaveStatus writeCopy(int file, qint64 size, int folder, const QByteArray& name, posix::Fd& kept) {
    NewFile copy(folder, name, 0600);
    if (!copy)
        return SaveStatus::NoSafetyCopy;
    if (!posix::copyRange(file, copy.fd(), size, FaultPoint::SafetyCopy) ||
        ::fsync(copy.fd()) != 0 || copy.replace(name) != 0 || !posix::syncFolder(folder))
        return SaveStatus::WriteFailed;
    // A duplicate of the descriptor outlives `copy`, so putBack can still read the copy through
    // it.
    kept = posix::Fd(::dup(copy.fd()));
    return kept ? SaveStatus::Ok : SaveStatus::WriteFailed;
}

} // namespace

SaveStatus SafetyCopy::make(int file, qint64 size, int folder, const QByteArray& name,
                            const QByteArray& path) {
    // Set first, so putBack knows the old length whichever folder takes the copy.
    size_ = size;
    try {
        folder_ = posix::Fd(::dup(folder));
        name_ = safetyCopyName(name);
        SaveStatus status = writeCopy(file, size, folder, name_, copy_);
        // Only NoSafetyCopy, meaning no new file beside the target, falls back to the state
        // folder; a write failure beside it is final.
        if (status != SaveStatus::NoSafetyCopy)
            return status;
        const QByteArray state = stateFolder(true);
        folder_ = posix::Fd(::open(state.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (state.isEmpty() || !folder_)
            return SaveStatus::NoSafetyCopy;
        name_ = stateName(path);
        return writeCopy(file, size, folder_.get(), name_, copy_);
    } catch (const std::bad_alloc&) {
        return SaveStatus::WriteFailed;
    }
}

bool SafetyCopy::putBack(int file, qint64 changedUpTo) {
    bool ok = false;
    try {
        // Only bytes below changedUpTo can differ, and none past the old size need restoring. With
        // an old size of 100 and 40 bytes written, 40 go back. After a longer write of 150, 100 go
        // back and the truncate below cuts the rest.
        ok = posix::copyRange(copy_.get(), file, std::min(changedUpTo, size_),
                              FaultPoint::InPlaceWrite);
    } catch (const std::bad_alloc&) {
    }
    if (ok && ::ftruncate(file, off_t(size_)) == 0 && ::fsync(file) == 0) {
        remove();
        return true;
    }
    return false;
}

void SafetyCopy::remove() {
    // The folder is flushed only once the name is really gone; copy_ is cleared either way, so a
    // second call does nothing.
    if (copy_ && ::unlinkat(folder_.get(), name_.constData(), 0) == 0)
        posix::syncFolder(folder_.get());
    copy_ = posix::Fd();
}

QByteArray findSafetyCopy(const QByteArray& path) {
    // realpath resolves links, so the copy is looked for beside the real file, where saves made it
    // from the opened file's real path.
    char real[PATH_MAX];
    if (!::realpath(path.constData(), real))
        return {};
    const QByteArray file(real);
    const QByteArray folder = posix::folderOf(file);
    // At the root the folder "/" is dropped so the path is not "//name".
    QByteArray copy =
        (folder == "/" ? QByteArray() : folder) + '/' + safetyCopyName(posix::lastPartOf(file));
    struct stat st {};
    if (::lstat(copy.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return copy;
    const QByteArray state = stateFolder(false);
    copy = state + '/' + stateName(file);
    if (!state.isEmpty() && ::lstat(copy.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return copy;
    return {};
}

SaveStatus restoreSafetyCopy(const QByteArray& path) {
    const QByteArray copyPath = findSafetyCopy(path);
    const posix::Fd copy(::open(copyPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (copyPath.isEmpty() || !copy || ::fstat(copy.get(), &st) != 0)
        return SaveStatus::CannotWrite;
    // The copy goes back through a normal safe save. The producer reads from offset 0 on each
    // call, since a save may call it twice.
    const SaveStatus status = writeFileSafely(path, [&](const ChunkSink& sink) {
        std::vector<char> buffer(std::size_t(1) << 20);
        for (qint64 at = 0; at < st.st_size;) {
            const qint64 n = std::min<qint64>(st.st_size - at, qint64(buffer.size()));
            if (!posix::readAt(copy.get(), buffer.data(), n, at) || !sink(buffer.data(), n))
                return false;
            at += n;
        }
        return true;
    });
    // The copy is removed only after an Ok save; any failure leaves it for another try.
    if (status == SaveStatus::Ok)
        ::unlink(copyPath.constData());
    return status;
}

} // namespace zq
