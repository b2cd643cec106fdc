/*
 * Reads and writes a file that holds one train block. Both loaders pass readSingleTrain to the
 * shared file and memory helpers. The saver builds one block in a local buffer and hands it to
 * writeFileSafely.
 */
#include "formats/SingleTrainFile.h"

#include "formats/ByteSource.h"
#include "formats/TrainBlock.h"
#include "save/SafeWrite.h"

#include <array>

namespace zq {

namespace {

// A longer file is read for its first block only; a shorter one is refused.
LoadResult readSingleTrain(ByteSource& source) {
    std::array<unsigned char, kTrainBlockSize> block;
    // The size is checked before any read, so a short source gives ShorterThanBlock and not
    // ReadFailed. Only the first kTrainBlockSize bytes are read.
    if (source.size() < qint64(block.size()))
        return loadFailure(FileStatus::ShorterThanBlock);
    if (!source.read(block.data(), qint64(block.size())))
        return loadFailure(FileStatus::ReadFailed);
    auto list = std::make_unique<TrainList>();
    readTrainBlock(block, list->appendNew());
    return loadSuccess(std::move(list));
}

} // namespace

LoadResult loadSingleTrainFile(const QString& path, FileAccess access) {
    return loadFromFile(path, access, readSingleTrain);
}

LoadResult readSingleTrainBytes(std::span<const unsigned char> bytes) {
    return loadFromBytes(bytes, readSingleTrain);
}

FileStatus saveSingleTrainFile(const QString& path, TrainRecord& record) {
    return fileStatusOf(writeFileSafely(path, [&record](const ChunkSink& sink) {
        std::array<unsigned char, kTrainBlockSize> block;
        // writeTrainBlock also updates record.patternCount in the caller's record, which is why
        // the record is taken non-const.
        writeTrainBlock(block, record);
        return sink(reinterpret_cast<const char*>(block.data()), qint64(block.size()));
    }));
}

} // namespace zq
