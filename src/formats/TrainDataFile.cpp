#include "TrainDataFile.h"

#include "ByteSource.h"
#include "LittleEndian.h"
#include "MemoryBudget.h"
#include "SafeWrite.h"
#include "TrainBlock.h"

#include <QFile>
#include <QFileInfo>
#include <new>
#include <vector>

namespace zq {

namespace {

// Blocks move through a buffer of this many at a time: the whole file is never held in memory
// beside the records made from it.
constexpr qint64 kBlocksPerChunk = 64;

// What one train costs in memory once loaded: the record and its place in the list.
constexpr qint64 kBytesPerTrain = qint64(sizeof(TrainRecord) + sizeof(TrainRecord*));

bool copyAll(QFile& from, QFile& to) {
    std::vector<char> buffer(1 << 20);
    for (qint64 got; (got = from.read(buffer.data(), qint64(buffer.size()))) != 0;)
        if (got < 0 || to.write(buffer.data(), got) != got)
            return false;
    return to.flush();
}

// The backup rule: copies `path` to `path` + ".orz" unless that exists. A copy cut short is
// removed again, so that it never passes for the old file.
void takeBackup(const QString& path) {
    if (!QFileInfo::exists(path))
        return;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return;
    QFile backup(path + QStringLiteral(".orz"));
    if (!backup.open(QIODevice::WriteOnly | QIODevice::NewOnly)) // never replaces a backup
        return;
    const bool complete = copyAll(source, backup);
    backup.close();
    if (!complete || backup.error() != QFileDevice::NoError) {
        backup.remove();
        return;
    }
    backup.setPermissions(source.permissions());
}

// The reading itself: the header, then the blocks the count announces.
LoadResult readTrainData(ByteSource& source) {
    unsigned char header[kTrainDataHeaderSize];
    if (!source.read(header, kTrainDataHeaderSize))
        return {};
    const qint64 count = le::read32(header + 8); // magic and version word are not compared
    auto list = std::make_unique<TrainList>();
    if (count <= 0)
        return {std::move(list), FileStatus::Ok};
    // The count is untrusted: a file shorter than it says is refused before anything is made,
    // and so is one whose trains would not fit in memory (a sparse file can be terabytes long).
    if ((source.size() - kTrainDataHeaderSize) / qint64(kTrainBlockSize) < count)
        return {};
    if (!fitsInMemory(count, kBytesPerTrain))
        return {nullptr, FileStatus::OutOfMemory};
    list->reserve(static_cast<std::size_t>(count));
    std::vector<unsigned char> buffer(std::min(kBlocksPerChunk, count) * kTrainBlockSize);
    for (qint64 done = 0; done < count;) {
        const qint64 blocks = std::min(kBlocksPerChunk, count - done);
        if (!source.read(buffer.data(), blocks * qint64(kTrainBlockSize)))
            return {}; // the file changed under us or a read failed: nothing is kept
        for (qint64 b = 0; b < blocks; ++b)
            readTrainBlock(ConstBlockSpan(buffer.data() + b * kTrainBlockSize, kTrainBlockSize),
                           list->appendNew());
        done += blocks;
    }
    return {std::move(list), FileStatus::Ok};
}

// An allocation failure on the way means the trains do not fit: the list made so far goes.
LoadResult readCatchingAllocation(ByteSource& source) {
    try {
        return readTrainData(source);
    } catch (const std::bad_alloc&) {
        return {nullptr, FileStatus::OutOfMemory};
    }
}

} // namespace

LoadResult loadTrainDataFile(const QString& path, FileAccess access) {
    QFile file(path);
    if (!file.open(openModeFor(access)))
        return {};
    FileSource source(file);
    return readCatchingAllocation(source);
}

LoadResult readTrainDataBytes(std::span<const unsigned char> bytes) {
    MemorySource source(bytes);
    return readCatchingAllocation(source);
}

bool writeTrainData(TrainList& list, const ChunkSink& sink) {
    unsigned char header[kTrainDataHeaderSize] = {'T', 'R', 'D', 'T'};
    le::write32(header + 4, 0);
    le::write32(header + 8, list.count());
    if (!sink(reinterpret_cast<const char*>(header), kTrainDataHeaderSize))
        return false;
    const qint64 count = list.count();
    std::vector<unsigned char> buffer(std::min(kBlocksPerChunk, count) * kTrainBlockSize);
    for (qint64 done = 0; done < count;) {
        const qint64 blocks = std::min(kBlocksPerChunk, count - done);
        for (qint64 b = 0; b < blocks; ++b)
            writeTrainBlock(BlockSpan(buffer.data() + b * kTrainBlockSize, kTrainBlockSize),
                            *list.find(static_cast<std::int32_t>(done + b)));
        if (!sink(reinterpret_cast<const char*>(buffer.data()), blocks * kTrainBlockSize))
            return false;
        done += blocks;
    }
    return true;
}

FileStatus saveTrainDataFile(const QString& path, TrainList& list) {
    takeBackup(path); // its outcome does not stop the save
    return writeFileSafely(path,
                           [&list](const ChunkSink& sink) { return writeTrainData(list, sink); });
}

} // namespace zq
