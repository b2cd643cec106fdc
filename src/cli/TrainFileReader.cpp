#include "TrainFileReader.h"

#include "LittleEndian.h"
#include "MemoryBudget.h"
#include "Output.h"
#include "TrainBlock.h"
#include "TrainDataFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <vector>

namespace zq::cli {

namespace {

constexpr qint64 kBlock = qint64(kTrainBlockSize);
constexpr qint64 kBlocksPerRead = 64;

// A ".zqt" name means a single-train file. Any other file is a train data file, except one of
// exactly one block that does not start with "TRDT": a train data file can never be that long.
FileKind kindOf(const QString& path, qint64 size, const char* firstFour) {
    if (isSingleTrainPath(path))
        return FileKind::SingleTrain;
    if (size == kBlock && std::strncmp(firstFour, "TRDT", 4) != 0)
        return FileKind::SingleTrain;
    return FileKind::TrainData;
}

// Fills in the shape from the file's size and, for a train data file, its header.
bool readShape(QFile& file, const QString& path, FileShape& shape, QString& error) {
    shape.size = file.size();
    char head[kTrainDataHeaderSize] = {};
    const qint64 got = file.read(head, kTrainDataHeaderSize);
    if (got < 0) {
        error = QStringLiteral("cannot read: ") + file.errorString();
        return false;
    }
    shape.kind = kindOf(path, shape.size, got >= 4 ? head : "");
    if (shape.kind == FileKind::SingleTrain) {
        shape.hasHeader = true;
        shape.rawCount = shape.count = 1;
        shape.expectedSize = kBlock;
        shape.wholeBlocks = shape.size >= kBlock ? 1 : 0;
        return file.seek(0);
    }
    shape.hasHeader = got == kTrainDataHeaderSize;
    shape.rawCount = shape.hasHeader ? le::read32(reinterpret_cast<unsigned char*>(head) + 8) : 0;
    shape.count = std::max<qint64>(0, shape.rawCount); // none below zero, as the editor reads it
    shape.expectedSize = kTrainDataHeaderSize + shape.count * kBlock;
    shape.wholeBlocks =
        shape.hasHeader ? std::min(shape.count, (shape.size - kTrainDataHeaderSize) / kBlock) : 0;
    return true;
}

QString shortFileError(const FileShape& shape) {
    if (shape.kind == FileKind::SingleTrain)
        return QStringLiteral("is %1 bytes long, shorter than one %2-byte train block")
            .arg(shape.size)
            .arg(kBlock);
    if (!shape.hasHeader)
        return QStringLiteral("is %1 bytes long, shorter than the %2-byte header of a train data "
                              "file")
            .arg(shape.size)
            .arg(kTrainDataHeaderSize);
    return QStringLiteral("is truncated: its count says %1 trains (%2 bytes) but it has %3 bytes")
        .arg(shape.count)
        .arg(shape.expectedSize)
        .arg(shape.size);
}

} // namespace

bool isSingleTrainPath(const QString& path) {
    return path.endsWith(QStringLiteral(".zqt"), Qt::CaseInsensitive);
}

ReadOutcome readTrains(const QString& path, ReadMode mode,
                       const std::function<void(qint64, const TrainRecord&)>& each) {
    ReadOutcome out;
    if (QFileInfo(path).isDir()) {
        out.error = QStringLiteral("is a folder, not a file");
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot open: ") + file.errorString();
        return out;
    }
    if (!readShape(file, path, out.shape, out.error))
        return out;
    if (mode == ReadMode::Strict &&
        (!out.shape.hasHeader || out.shape.wholeBlocks < out.shape.count)) {
        out.error = shortFileError(out.shape);
        return out;
    }
    out.ok = true;
    if (!each)
        return out;
    std::vector<unsigned char> buffer(std::size_t(kBlocksPerRead * kBlock));
    TrainRecord record;
    for (qint64 done = 0; done < out.shape.wholeBlocks;) {
        const qint64 blocks = std::min(kBlocksPerRead, out.shape.wholeBlocks - done);
        if (file.read(reinterpret_cast<char*>(buffer.data()), blocks * kBlock) != blocks * kBlock) {
            out.ok = false;
            out.error = QStringLiteral("cannot read: ") + file.errorString();
            return out;
        }
        for (qint64 b = 0; b < blocks; ++b) {
            readTrainBlock(ConstBlockSpan(buffer.data() + b * kBlock, kTrainBlockSize), record);
            each(done + b, record);
        }
        done += blocks;
    }
    return out;
}

std::unique_ptr<TrainList> readTrainList(const QString& path, QString& error) {
    // A count the memory cannot hold is refused before a sparse file's zeros are read.
    const ReadOutcome shape = readTrains(path, ReadMode::Strict, nullptr);
    if (shape.ok && !fitsInMemory(shape.shape.count, qint64(sizeof(TrainRecord)) + 8)) {
        error = QStringLiteral("its count says %1 trains, more than fit in the memory available")
                    .arg(shape.shape.count);
        return nullptr;
    }
    auto list = std::make_unique<TrainList>();
    const ReadOutcome outcome = readTrains(
        path, ReadMode::Strict, [&list](qint64, const TrainRecord& r) { list->appendCopy(r); });
    if (!outcome.ok) {
        error = outcome.error;
        return nullptr;
    }
    noteIgnoredTail(path, outcome.shape);
    return list;
}

void noteIgnoredTail(const QString& path, const FileShape& shape) {
    if (shape.size > shape.expectedSize)
        complain(path, QStringLiteral("note: the %1 bytes after the last train are ignored")
                           .arg(shape.size - shape.expectedSize));
}

} // namespace zq::cli
