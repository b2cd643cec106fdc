#include "formats/SingleTrainFile.h"

#include "formats/ByteSource.h"
#include "formats/SafeWrite.h"
#include "formats/TrainBlock.h"

#include <QFile>
#include <array>
#include <new>

namespace zq {

namespace {

// A longer file is read for its first block only; a shorter one is refused.
LoadResult readSingleTrain(ByteSource& source) {
    std::array<unsigned char, kTrainBlockSize> block;
    if (source.size() < qint64(block.size()))
        return loadFailure(FileStatus::ShorterThanBlock);
    if (!source.read(block.data(), qint64(block.size())))
        return loadFailure(FileStatus::ReadFailed);
    try {
        auto list = std::make_unique<TrainList>();
        readTrainBlock(block, list->appendNew());
        return loadSuccess(std::move(list));
    } catch (const std::bad_alloc&) {
        return loadFailure(FileStatus::OutOfMemory);
    }
}

} // namespace

LoadResult loadSingleTrainFile(const QString& path, FileAccess access) {
    QFile file(path);
    if (!file.open(openModeFor(access)))
        return loadFailure(FileStatus::CannotOpen, file.errorString());
    FileSource source(file);
    return readSingleTrain(source);
}

LoadResult readSingleTrainBytes(std::span<const unsigned char> bytes) {
    MemorySource source(bytes);
    return readSingleTrain(source);
}

FileStatus saveSingleTrainFile(const QString& path, TrainRecord& record) {
    return writeFileSafely(path, [&record](const ChunkSink& sink) {
        std::array<unsigned char, kTrainBlockSize> block;
        writeTrainBlock(block, record);
        return sink(reinterpret_cast<const char*>(block.data()), qint64(block.size()));
    });
}

} // namespace zq
