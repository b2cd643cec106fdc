/*
 * Keeps a file's old bytes before an in-place write and can write them back later. It tries memory
 * first and falls back to a flushed safety copy beside the file. keep must run before putBack. The
 * destructor removes the copy unless putBack failed.
 */
#include "formats/KeptBytes.h"

#include "formats/MemoryBudget.h"

#include <algorithm>
#include <new>
#include <unistd.h>

namespace zq {

namespace {

constexpr qint64 kCopyChunk = qint64(1) << 20;

// Copies `size` bytes between two files, a chunk at a time.
bool copyRange(int from, int to, qint64 size) {
    // The buffer holds at most 1 MiB, so a 2.5 MiB range is copied in three steps of 1, 1 and 0.5
    // MiB.
    std::vector<char> buffer(std::size_t(std::min(size, kCopyChunk)));
    for (qint64 at = 0; at < size;) {
        const qint64 n = std::min(size - at, kCopyChunk);
        if (!posix::readAt(from, buffer.data(), n, at) || !posix::writeAt(to, buffer.data(), n, at))
            return false;
        at += n;
    }
    return true;
}

} // namespace

KeptBytes::~KeptBytes() {
    if (copy_ && !keepCopy_)
        ::unlink(copyPath_.constData());
}

bool KeptBytes::keep(int fd, qint64 size, const QByteArray& path) {
    size_ = size;
    // keepInCopy runs only when the bytes do not fit in memory or reading them into memory failed.
    return keepInMemory(fd) || keepInCopy(fd, path);
}

bool KeptBytes::keepInMemory(int fd) {
    if (!fitsInMemory(size_, 1))
        return false;
    try {
        memory_.resize(std::size_t(size_));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (posix::readAt(fd, memory_.data(), size_, 0))
        return true;
    // Swapping with an empty vector frees the buffer rather than only emptying it, before the
    // safety copy is tried.
    std::vector<char>().swap(memory_);
    return false;
}

bool KeptBytes::keepInCopy(int fd, const QByteArray& path) {
    try {
        copy_ = posix::createBeside(path, copyPath_);
        if (!copy_)
            return false;
        if (copyRange(fd, copy_.get(), size_) && ::fsync(copy_.get()) == 0)
            return true;
    } catch (const std::bad_alloc&) {
    }
    // A half-made copy is unlinked and copy_ is reset, so putBack does not read from it and the
    // destructor does not unlink it again.
    if (copy_) {
        ::unlink(copyPath_.constData());
        copy_ = posix::Fd();
    }
    return false;
}

bool KeptBytes::putBack(int fd, qint64 changedUpTo) {
    // Bytes past the old size were never there to restore; the ftruncate below drops whatever the
    // new write added beyond it.
    const qint64 upTo = std::min(changedUpTo, size_);
    bool ok = false;
    try {
        ok = copy_ ? copyRange(copy_.get(), fd, upTo) : posix::writeAt(fd, memory_.data(), upTo, 0);
    } catch (const std::bad_alloc&) {
    }
    ok = ok && ::ftruncate(fd, off_t(size_)) == 0 && ::fsync(fd) == 0;
    // After a failed put-back, the destructor leaves the safety copy on disk.
    keepCopy_ = !ok;
    return ok;
}

} // namespace zq
