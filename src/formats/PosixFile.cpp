/*
 * Thin wrappers over POSIX calls: an owning descriptor, positioned reads and writes that loop
 * through partial and interrupted calls, a uniquely named new file beside a path, a folder flush,
 * and link following. System errors come back as false, an invalid Fd or an empty path, with errno
 * as the failing call left it.
 */
#include "formats/PosixFile.h"

#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::posix {

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        // The self-check keeps a move into itself from closing its own descriptor; otherwise the
        // held descriptor is closed so it does not leak.
        if (fd_ >= 0)
            ::close(fd_);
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
        // A zero return before every byte arrived means the file ended early, and it fails like an
        // error does.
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
    qint64& done = written ? *written : unused;
    done = 0;
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, data, std::size_t(size), off_t(offset));
        if (put < 0 && errno == EINTR)
            continue;
        // A zero-byte write also fails, so the loop cannot spin; done already counts the bytes
        // that got through.
        if (put <= 0)
            return false;
        done += put;
        data += put;
        size -= put;
        offset += put;
    }
    return true;
}

Fd createBeside(const QByteArray& path, QByteArray& created) {
    // O_EXCL turns a name taken in the meantime into EEXIST, which only leads to another random
    // name; any other error ends the 100 tries at once. A draw of 35 gives the suffix "00000z".
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            path + '.' +
            QByteArray::number(QRandomGenerator::global()->generate(), 36).rightJustified(6, '0');
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = name;
            return Fd(fd);
        }
        if (errno != EEXIST)
            break;
    }
    return Fd();
}

void syncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    // "file" gives ".", "/file" gives "/", and "a/b/file" gives "a/b"; the flush is skipped when
    // the folder cannot be opened.
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
    const Fd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.get());
}

QByteArray followLinks(QByteArray path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // A link can report size 0, and then 4096 is used; the extra byte lets a target longer
        // than expected show up as n filling the buffer, which is refused.
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (n < 0 || n >= target.size())
            return {};
        target.truncate(n);
        // A relative target is read from the link's folder, so link "a/l" pointing to "t" becomes
        // "a/t".
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            if (slash >= 0)
                target.prepend(path.left(slash + 1));
        }
        path = target;
    }
    // Forty hops without reaching a non-link are taken for a loop.
    return {};
}

} // namespace zq::posix
