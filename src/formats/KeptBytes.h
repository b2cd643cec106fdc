#pragma once

#include "formats/PosixFile.h"

#include <QByteArray>
#include <vector>

namespace zq {

// The old bytes of a file about to be written over in place, so that they can be put back when
// the write fails: in memory where they fit, otherwise in a safety copy beside the file.
class KeptBytes {
  public:
    KeptBytes() = default;
    KeptBytes(const KeptBytes&) = delete;
    KeptBytes& operator=(const KeptBytes&) = delete;
    ~KeptBytes(); // removes the safety copy unless putting the bytes back failed

    // Reads the `size` bytes of the file open as `fd` (named `path`); false when they could be
    // kept nowhere.
    bool keep(int fd, qint64 size, const QByteArray& path);

    // Writes the old bytes from 0 up to `changedUpTo` back, cuts the file to its old size and
    // flushes it. False when that failed; a safety copy then stays on disk.
    bool putBack(int fd, qint64 changedUpTo);

  private:
    bool keepInMemory(int fd);
    bool keepInCopy(int fd, const QByteArray& path);

    qint64 size_ = 0;
    std::vector<char> memory_;
    posix::Fd copy_;
    QByteArray copyPath_;
    bool keepCopy_ = false;
};

} // namespace zq
