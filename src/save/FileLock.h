#pragma once

#include "save/PosixFile.h"
#include "save/SaveStatus.h"

#include <QByteArray>
#include <sys/types.h>

namespace zq {

// An advisory lock (flock) on a file, taken by the editor and the tool alike around a read,
// change and save of it, so that two of them never both save a change made to the same old
// content. A save that is not inside one takes it for itself.
class FileLock {
  public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();

    // Locks the file at `path`, waiting up to `waitMs` milliseconds for another holder. A
    // replaced file is followed to its new content. Ok also for a file not there yet (nothing
    // to lock), Busy when the wait ran out.
    static FileLock acquire(const QByteArray& path, int waitMs, SaveStatus& status);

    // Locks the file open as `fd` (a save's own open file), unless this process holds its
    // lock already.
    static FileLock acquireOpen(int fd, int waitMs, SaveStatus& status);

    bool held() const { return bool(fd_); }

  private:
    void release();

    posix::Fd fd_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// How long a save waits for another program's save of the same file.
constexpr int kSaveLockWaitMs = 10000;

} // namespace zq
