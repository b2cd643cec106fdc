/*
 * Thin wrappers over POSIX calls for the save code. Fd owns a descriptor and hands it on by move
 * or release. The read and write helpers loop until every byte is done, and copyRange builds on
 * them. The path helpers split byte paths and recover an open file's current path.
 */
#include "save/PosixFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zq::posix {

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // Taking the other's descriptor leaves `other` at -1, so its destructor closes nothing;
        // the self check keeps a self-move from closing the descriptor it keeps.
        fd_ = other.release();
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0)
        ::close(fd_);
}

int Fd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool readAt(int fd, char* into, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, std::size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // A zero return means end of file before `size` bytes, so a file shorter than asked is a
        // failed read rather than an endless loop.
        if (got <= 0)
            return false;
        into += got;
        size -= got;
        offset += got;
    }
    return true;
}

bool writeAt(int fd, const char* data, qint64 size, qint64 offset, qint64* written) {
    qint64 unused = 0;
    // Without a caller's counter, counting goes to a local, so the loop has one path.
    qint64& done = written ? *written : unused;
    done = 0;
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, std::size_t(size), off_t(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
        data += put;
        size -= put;
        offset += put;
    }
    return true;
}

bool copyRange(int from, int to, qint64 size, FaultPoint point) {
    constexpr qint64 kChunk = qint64(1) << 20;
    // The buffer is at most one chunk: a 3 MB copy makes three reads and writes through one 1 MB
    // buffer. A zero size makes an empty buffer, skips the loop and returns true.
    std::vector<char> buffer(std::size_t(std::min(size, kChunk)));
    for (qint64 at = 0; at < size;) {
        const qint64 n = std::min(size - at, kChunk);
        if (!readAt(from, buffer.data(), n, at) || !writeAt(to, buffer.data(), n, at))
            return false;
        at += n;
        faultPoint(point);
    }
    return true;
}

bool syncFolder(int folder) {
    return ::fsync(folder) == 0;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray lastPartOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray pathOfOpenFile(int fd) {
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(PATH_MAX + 1, '\0');
    const ssize_t n = ::readlink(link.constData(), target.data(), std::size_t(target.size()));
    // A result filling the whole buffer may be a cut path, so it is refused; a target not starting
    // with '/' names no path in the file system.
    if (n <= 0 || n >= target.size() || target[0] != '/')
        return {};
    target.truncate(n);
    struct stat byName {
    }, open{};
    // A removed file's link reads "PATH (deleted)": the name must still be this file.
    if (::lstat(target.constData(), &byName) != 0 || ::fstat(fd, &open) != 0 ||
        byName.st_dev != open.st_dev || byName.st_ino != open.st_ino)
        return {};
    return target;
}

} // namespace zq::posix
