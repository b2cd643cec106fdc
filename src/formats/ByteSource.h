#pragma once

#include "formats/FileResult.h"
#include "save/FileName.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <new>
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

// Runs a loader's reading on `source`; an allocation failure on the way means the trains do not
// fit, and the list made so far goes.
template <typename Read> LoadResult readCatchingAllocation(ByteSource& source, Read read) {
    try {
        return read(source);
    } catch (const std::bad_alloc&) {
        return loadFailure(FileStatus::OutOfMemory);
    }
}

// Opens `path` as a loader asks for it and runs its reading on the file.
template <typename Read>
LoadResult loadFromFile(const QString& path, FileAccess access, Read read) {
    QFile file;
    QString reason;
    if (!openFileByName(file, path, openModeFor(access), reason))
        return loadFailure(FileStatus::CannotOpen, reason);
    FileSource source(file);
    return readCatchingAllocation(source, read);
}

// Runs a loader's reading on bytes in memory.
template <typename Read> LoadResult loadFromBytes(std::span<const unsigned char> bytes, Read read) {
    MemorySource source(bytes);
    return readCatchingAllocation(source, read);
}

} // namespace zq
