#include "formats/TrainDataFile.h"

#include "formats/ByteSource.h"
#include "formats/TrainBlock.h"
#include "formats/TrainBlockStream.h"
#include "save/MemoryBudget.h"
#include "save/SafeWrite.h"

#include <algorithm>
#include <exception>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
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

// The blocks of a list a chunk at a time, each chunk made on a second thread while the one
// before it is written: the making of one chunk and the kernel's copy of the one before take
// turns on two cores rather than one after the other. A record is touched (its patternCount
// brought up to date) by one thread only; a list of one chunk is made on this thread alone.
class ChunkEncoder {
  public:
    explicit ChunkEncoder(TrainList& list) : list_(list) {}
    ~ChunkEncoder() {
        if (worker_.joinable())
            worker_.join(); // a failure of its own does not matter once the writing has stopped
    }
    ChunkEncoder(const ChunkEncoder&) = delete;
    ChunkEncoder& operator=(const ChunkEncoder&) = delete;

    // The chunk that starts at block `first`; the one after it is begun before this one is
    // given back.
    std::span<const unsigned char> chunkAt(qint64 first) {
        if (waitAhead() != first)
            encode(made_, first);
        std::swap(made_, given_);
        const qint64 next = first + blocksFrom(first);
        if (next < list_.count())
            startAhead(next);
        return given_;
    }

  private:
    // Chunks of a few megabytes, each made by a thread of its own: the whole file is never
    // held in memory beside the records it is made from.
    static constexpr qint64 kBlocksPerChunk = 1024;

    qint64 blocksFrom(qint64 first) const {
        return std::min(kBlocksPerChunk, list_.count() - first);
    }

    void encode(std::vector<unsigned char>& into, qint64 first) {
        const qint64 blocks = blocksFrom(first);
        into.resize(std::size_t(blocks * kTrainBlockSize));
        for (qint64 b = 0; b < blocks; ++b)
            writeTrainBlock(BlockSpan(into.data() + b * kTrainBlockSize, kTrainBlockSize),
                            *list_.find(static_cast<std::int32_t>(first + b)));
    }

    // Makes chunk `first` into made_ on a thread of its own, or here when none can be had.
    void startAhead(qint64 first) {
        aheadFirst_ = first;
        try {
            worker_ = std::thread([this, first] {
                try {
                    encode(made_, first);
                } catch (...) {
                    failure_ = std::current_exception(); // out of memory: thrown where awaited
                }
            });
        } catch (const std::system_error&) {
            encode(made_, first);
        }
    }
    // The first block of the chunk in made_ once it is made; -1 when none was begun.
    qint64 waitAhead() {
        if (worker_.joinable())
            worker_.join();
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
        return std::exchange(aheadFirst_, -1);
    }

    TrainList& list_;
    std::vector<unsigned char> made_;  // the chunk being made ahead
    std::vector<unsigned char> given_; // the chunk given out, being written
    qint64 aheadFirst_ = -1;
    std::exception_ptr failure_;
    std::thread worker_;
};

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
        done += qint64(chunk.size()) / kTrainBlockSize;
    }
    return true;
}

FileStatus saveTrainDataFile(const QString& path, TrainList& list) {
    return fileStatusOf(
        writeFileSafely(path, [&list](const ChunkSink& sink) { return writeTrainData(list, sink); },
                        {.oneTimeBackup = true}));
}

} // namespace zq
