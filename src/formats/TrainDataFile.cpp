#include "formats/TrainDataFile.h"

#include "formats/ByteSource.h"
#include "formats/ChunkEncoder.h"
#include "formats/TrainBlock.h"
#include "formats/TrainBlockStream.h"
#include "save/MemoryBudget.h"
#include "save/SafeWrite.h"

#include <vector>

namespace zq {

namespace {

// What one train costs in memory once loaded: the record and its place in the list.
constexpr qint64 kBytesPerTrain = qint64(sizeof(TrainRecord) + sizeof(TrainRecord*));

// The reading itself: the header, then the blocks the count announces.
LoadResult readTrainData(ByteSource& source) {
    if (source.size() < kTrainDataHeaderSize)
        return loadFailure(FileStatus::ShorterThanCount);
    unsigned char bytes[kTrainDataHeaderSize];
    if (!source.read(bytes, kTrainDataHeaderSize))
        return loadFailure(FileStatus::ReadFailed);
    const TrainDataHeader header = readTrainDataHeader(bytes); // magic and version not compared
    const qint64 count = header.count();
    auto list = std::make_unique<TrainList>();
    if (count == 0)
        return loadSuccess(std::move(list));
    // The count is untrusted: a file shorter than it says is refused before anything is made,
    // and so is one whose trains would not fit in memory (a sparse file can be terabytes long).
    if (header.wholeBlocks(source.size()) < count)
        return loadFailure(FileStatus::ShorterThanCount);
    if (!fitsInMemory(count, kBytesPerTrain))
        return loadFailure(FileStatus::OutOfMemory);
    list->reserve(static_cast<std::size_t>(count));
    const BlocksRead read = readTrainBlocks(source, count, [&list](qint64, ConstBlockSpan block) {
        readTrainBlock(block, list->appendNew());
    });
    if (read.failed || read.blocks < count)
        return loadFailure(FileStatus::ReadFailed); // the file changed under us: none is kept
    return loadSuccess(std::move(list));
}

} // namespace

LoadResult loadTrainDataFile(const QString& path, FileAccess access) {
    return loadFromFile(path, access, readTrainData);
}

LoadResult readTrainDataBytes(std::span<const unsigned char> bytes) {
    return loadFromBytes(bytes, readTrainData);
}

bool writeTrainData(TrainList& list, const ChunkSink& sink) {
    unsigned char header[kTrainDataHeaderSize];
    writeTrainDataHeader(header, list.count());
    if (!sink(reinterpret_cast<const char*>(header), kTrainDataHeaderSize))
        return false;
    ChunkEncoder encoder(list);
    for (qint64 done = 0; done < list.count();) {
        const std::span<const unsigned char> chunk = encoder.chunkAt(done);
        if (!sink(reinterpret_cast<const char*>(chunk.data()), qint64(chunk.size())))
            return false;
        done += qint64(chunk.size() / kTrainBlockSize);
    }
    return true;
}

FileStatus saveTrainDataFile(const QString& path, TrainList& list) {
    return fileStatusOf(
        writeFileSafely(path, [&list](const ChunkSink& sink) { return writeTrainData(list, sink); },
                        {.oneTimeBackup = true}));
}

} // namespace zq
