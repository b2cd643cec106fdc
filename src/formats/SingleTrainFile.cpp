#include "SingleTrainFile.h"

#include "SafeWrite.h"
#include "TrainBlock.h"

#include <QFile>
#include <array>

namespace zq {

LoadResult loadSingleTrainFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return {};
    std::array<unsigned char, kTrainBlockSize> block;
    // A longer file is read for its first block only; a shorter one is refused.
    if (file.read(reinterpret_cast<char*>(block.data()), qint64(block.size())) !=
        qint64(block.size()))
        return {};
    auto list = std::make_unique<TrainList>();
    readTrainBlock(block, list->appendNew());
    return {std::move(list), FileStatus::Ok};
}

FileStatus saveSingleTrainFile(const QString& path, TrainRecord& record) {
    return writeFileSafely(path, [&record](const ChunkSink& sink) {
        std::array<unsigned char, kTrainBlockSize> block;
        writeTrainBlock(block, record);
        return sink(reinterpret_cast<const char*>(block.data()), qint64(block.size()));
    });
}

} // namespace zq
