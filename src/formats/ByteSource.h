#pragma once

#include "formats/FileResult.h"
#include "save/FileName.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

namespace zq {

// Where a loader reads its bytes from, front to back: an open file, memory (for callers that
// hold the bytes already, such as the fuzzer), or a stream whose length is known only at its end.
class ByteSource {
  public:
    static constexpr qint64 kUnknownSize = -1;

    virtual ~ByteSource() = default;
    // The bytes the source holds, or kUnknownSize for a stream (standard input, a pipe).
    virtual qint64 size() const = 0;
    // Reads up to `n` bytes; fewer only at the end. -1 when a read failed.
    virtual qint64 readUpTo(unsigned char* into, qint64 n) = 0;
    // Reads exactly `n` bytes, or reports false.
    bool read(unsigned char* into, qint64 n) { return readUpTo(into, n) == n; }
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
    qint64 readUpTo(unsigned char* into, qint64 n) override {
        return file_.read(reinterpret_cast<char*>(into), n);
    }

  private:
    QFile& file_;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    qint64 size() const override { return qint64(bytes_.size()); }
    qint64 readUpTo(unsigned char* into, qint64 n) override {
        if (n < 0)
            return -1;
        const std::size_t got = std::min(std::size_t(n), bytes_.size() - at_);
        std::memcpy(into, bytes_.data() + at_, got);
        at_ += got;
        return qint64(got);
    }

  private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

// A stream read through a file descriptor the caller owns: standard input or a pipe. Its size is
// unknown until it ends, and it can be read only once. `pending` holds bytes the caller took from
// it already; they come first.
class DescriptorSource final : public ByteSource {
  public:
    explicit DescriptorSource(int fd, QByteArray pending = {})
        : fd_(fd), pending_(std::move(pending)) {}
    qint64 size() const override { return kUnknownSize; }
    qint64 readUpTo(unsigned char* into, qint64 n) override;
    // The system's error number of the read that failed, 0 while none has.
    int failure() const { return failure_; }

  private:
    int fd_;
    QByteArray pending_;
    int failure_ = 0;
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
