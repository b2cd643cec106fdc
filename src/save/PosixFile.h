#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "save/FaultPoint.h"

namespace zq::posix {

// A file descriptor that closes itself.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

  private:
    int fd_;
};

// Whole reads and writes at an offset, through interrupted and partial calls. `written`, when
// given, receives how many bytes reached the file, also when the write failed.
bool readAt(int fd, char* into, qint64 size, qint64 offset);
bool writeAt(int fd, const char* data, qint64 size, qint64 offset, qint64* written = nullptr);

// Copies the first `size` bytes of `from` to `to`, a megabyte at a time, calling the fault
// point after each piece.
bool copyRange(int from, int to, qint64 size, FaultPoint point);

// Flushes the folder open as `folder`, so that names made or changed in it are on disk too.
bool syncFolder(int folder);

// The folder part and the last part of `path` ("." for a bare name).
QByteArray folderOf(const QByteArray& path);
QByteArray lastPartOf(const QByteArray& path);

// The path of the file open as `fd`, as the kernel knows it (links and ".." resolved); empty
// when it has none (removed meanwhile) or /proc is not there.
QByteArray pathOfOpenFile(int fd);

} // namespace zq::posix
