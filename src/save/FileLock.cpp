#include "save/FileLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace zq {

namespace {

// The files this process holds locked: a lock of the same file through another open file
// would wait for this process itself.
std::mutex g_mutex;
std::set<std::pair<dev_t, ino_t>> g_held;

bool heldHere(dev_t dev, ino_t ino) {
    const std::lock_guard guard(g_mutex);
    return g_held.count({dev, ino}) > 0;
}

// flock() with a deadline: true once locked.
bool lockWithin(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::move(other.fd_)), dev_(other.dev_), ino_(other.ino_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::move(other.fd_);
        dev_ = other.dev_;
        ino_ = other.ino_;
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (!fd_)
        return;
    {
        const std::lock_guard guard(g_mutex);
        g_held.erase({dev_, ino_});
    }
    ::flock(fd_.get(), LOCK_UN); // the open file may be shared with a save's own descriptor
    fd_ = posix::Fd();
}

FileLock FileLock::acquire(const QByteArray& path, int waitMs, SaveStatus& status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    status = SaveStatus::Ok;
    for (;;) {
        posix::Fd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            return {}; // nothing to lock: the save itself says what is wrong
        FileLock lock = acquireOpen(
            fd.get(),
            int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                           deadline - std::chrono::steady_clock::now())
                                           .count())),
            status);
        if (status != SaveStatus::Ok || !lock.held())
            return lock;
        // The holder before us may have replaced the file: then lock its new content.
        struct stat now {};
        if (::stat(path.constData(), &now) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            return lock;
    }
}

FileLock FileLock::acquireOpen(int fd, int waitMs, SaveStatus& status) {
    status = SaveStatus::Ok;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || heldHere(st.st_dev, st.st_ino))
        return {};
    FileLock lock;
    lock.fd_ = posix::Fd(::dup(fd)); // a lock of its own, dropped with it
    if (!lock.fd_ || !lockWithin(lock.fd_.get(), std::chrono::steady_clock::now() +
                                                     std::chrono::milliseconds(waitMs))) {
        status = SaveStatus::Busy;
        return {};
    }
    lock.dev_ = st.st_dev;
    lock.ino_ = st.st_ino;
    const std::lock_guard guard(g_mutex);
    g_held.insert({st.st_dev, st.st_ino});
    return lock;
}

} // namespace zq
