#include "formats/SafeWrite.h"

#include "formats/ExtendedAttributes.h"
#include "formats/KeptBytes.h"
#include "formats/PosixFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {

namespace {

using Producer = std::function<bool(const ChunkSink&)>;

// Runs the producer into a sink; an allocation failure on the way is a failed write.
bool produceInto(const Producer& produce, const ChunkSink& sink) {
    try {
        return produce(sink);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Gives the new file the old one's owner, group, extended attributes, ACL entries and
// permissions, in that order (a change of owner clears set-id bits; an ACL sets group bits).
bool giveIdentity(int newFd, int oldFd, const struct stat& old) {
    struct stat now {};
    if (::fstat(newFd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(newFd, now.st_uid == old.st_uid ? uid_t(-1) : old.st_uid,
                 now.st_gid == old.st_gid ? gid_t(-1) : old.st_gid) != 0)
        return false;
    if (!copyExtendedAttributes(oldFd, newFd) || ::fchmod(newFd, old.st_mode & 07777) != 0)
        return false;
    // The kernel may quietly drop a set-group-id bit; what was asked must be what is there.
    return ::fstat(newFd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Writes everything to the new file and flushes it.
FileStatus fillNewFile(int fd, const Producer& produce) {
    qint64 at = 0;
    const ChunkSink sink = [fd, &at](const char* data, qint64 size) {
        if (!posix::writeAt(fd, data, size, at))
            return false;
        at += size;
        return true;
    };
    return produceInto(produce, sink) && ::fsync(fd) == 0 ? FileStatus::Ok
                                                          : FileStatus::WriteFailed;
}

// The temporary file and rename. None when the target's identity cannot be given to a new
// file, so that it has to be written in place; `old` is null for a target not there yet.
std::optional<FileStatus> replaceFile(const QByteArray& target, int oldFd, const struct stat* old,
                                      const Producer& produce) {
    QByteArray tempPath;
    const posix::Fd temp = posix::createBeside(target, tempPath);
    if (!temp) {
        if (old)
            return std::nullopt;
        return FileStatus::CannotWrite;
    }
    if (old && !giveIdentity(temp.get(), oldFd, *old)) {
        ::unlink(tempPath.constData());
        return std::nullopt;
    }
    FileStatus status = fillNewFile(temp.get(), produce);
    if (status == FileStatus::Ok && ::rename(tempPath.constData(), target.constData()) != 0)
        status = FileStatus::WriteFailed;
    if (status != FileStatus::Ok) {
        ::unlink(tempPath.constData());
        return status;
    }
    posix::syncFolderOf(target);
    return status;
}

// Writes over the file itself, from its first byte, and cuts it to the new length; the old
// bytes go back when anything fails.
FileStatus writeInPlace(const QByteArray& target, int fd, qint64 oldSize, const Producer& produce) {
    KeptBytes kept;
    if (!kept.keep(fd, oldSize, target))
        return FileStatus::OutOfMemory; // nothing was written
    qint64 written = 0;
    qint64 changedUpTo = 0;
    const ChunkSink sink = [&](const char* data, qint64 size) {
        qint64 reached = 0;
        const bool ok = posix::writeAt(fd, data, size, written, &reached);
        written += reached;
        changedUpTo = written;
        return ok;
    };
    bool ok = produceInto(produce, sink);
    if (ok && written < oldSize) {
        changedUpTo = oldSize;
        ok = ::ftruncate(fd, off_t(written)) == 0;
    }
    if (ok && ::fsync(fd) == 0)
        return FileStatus::Ok;
    return kept.putBack(fd, changedUpTo) ? FileStatus::WriteFailed : FileStatus::Damaged;
}

} // namespace

FileStatus writeFileSafely(const QString& path, const Producer& produce) {
    const QByteArray target = posix::followLinks(QFile::encodeName(path));
    if (target.isEmpty())
        return FileStatus::CannotWrite;
    struct stat old {};
    if (::stat(target.constData(), &old) != 0)
        return errno == ENOENT ? *replaceFile(target, -1, nullptr, produce)
                               : FileStatus::CannotWrite;
    if (!S_ISREG(old.st_mode))
        return FileStatus::CannotWrite;
    const posix::Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    if (!fd || ::fstat(fd.get(), &old) != 0 || !S_ISREG(old.st_mode))
        return FileStatus::CannotWrite; // a read-only target is refused
    if (old.st_nlink == 1)
        if (const auto replaced = replaceFile(target, fd.get(), &old, produce))
            return *replaced;
    return writeInPlace(target, fd.get(), qint64(old.st_size), produce);
}

} // namespace zq
