#pragma once

#include "formats/FileResult.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <span>

namespace zq {

// Where a loader reads its bytes from, front to back: an open file, or memory (for callers
// that hold the bytes already, such as the fuzzer).
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Reads exactly `n` bytes, or reports false.
    virtual bool read(unsigned char* into, qint64 n) = 0;
};

// The open mode a loader asks for: an existing file, with write access unless only read from.
inline QIODevice::OpenMode openModeFor(FileAccess access) {
    return (access == FileAccess::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) |
           QIODevice::ExistingOnly;
}

class FileSource final : public ByteSource {
  public:
    explicit FileSource(QFile& file) : file_(file) {}
    qint64 size() const override { return file_.size(); }
    bool read(unsigned char* into, qint64 n) override {
        return file_.read(reinterpret_cast<char*>(into), n) == n;
    }

  private:
    QFile& file_;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    qint64 size() const override { return qint64(bytes_.size()); }
    bool read(unsigned char* into, qint64 n) override {
        if (n < 0 || std::size_t(n) > bytes_.size() - at_)
            return false;
        std::memcpy(into, bytes_.data() + at_, std::size_t(n));
        at_ += std::size_t(n);
        return true;
    }

  private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

} // namespace zq
