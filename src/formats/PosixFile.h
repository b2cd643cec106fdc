#pragma once

#include <QByteArray>
#include <QtGlobal>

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

// Creates a new, empty file beside `path` ("NAME.XXXXXX"), with permissions 0666 less the
// umask and the folder's default ACL, as any new file gets. Sets `created` to its path.
Fd createBeside(const QByteArray& path, QByteArray& created);

// Flushes the folder holding `path`, so that a rename in it is on disk too.
void syncFolderOf(const QByteArray& path);

// `path` with every symbolic link along the last component followed (a dangling link gives the
// path it points to); empty for a loop.
QByteArray followLinks(QByteArray path);

} // namespace zq::posix
