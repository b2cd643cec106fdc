#include "cli/TrainFileReader.h"

#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/StreamInput.h"
#include "formats/TrainBlock.h"
#include "formats/TrainBlockStream.h"
#include "formats/TrainDataFile.h"
#include "save/FileName.h"
#include "save/MemoryBudget.h"

#include <QFile>
#include <vector>

namespace zq::cli {

namespace {

constexpr qint64 kBlock = qint64(kTrainBlockSize);

QString foreignHint(ForeignLook look) {
    switch (look) {
    case ForeignLook::Json:
        return QStringLiteral("; it looks like JSON: did you mean 'zqtrain-cli build'?");
    case ForeignLook::Csv:
        return QStringLiteral("; it looks like the CSV of 'zqtrain-cli dump': did you mean "
                              "'zqtrain-cli build'?");
    case ForeignLook::Empty:
    case ForeignLook::Unknown:
        break;
    }
    return QString();
}

// The four first bytes for a message: printable ASCII as it is, anything else as \xNN.
QString magicText(const std::array<char, 4>& magic) {
    QString text;
    for (char c : magic) {
        const auto b = static_cast<unsigned char>(c);
        text += b >= 0x20 && b < 0x7f ? QString(QChar(b))
                                      : QStringLiteral("\\x%1").arg(b, 2, 16, QChar('0'));
    }
    return text;
}

} // namespace

QString problemText(const TrainFileProbe& p) {
    switch (p.problem) {
    case TrainFileProblem::None:
        return QString();
    case TrainFileProblem::CannotOpen:
        return QStringLiteral("cannot open: ") + p.systemReason;
    case TrainFileProblem::IsFolder:
        return QStringLiteral("is a folder, not a file");
    case TrainFileProblem::IsDevice:
        return QStringLiteral("is a device or a socket, not a file");
    case TrainFileProblem::NotTrainData:
        return QStringLiteral("is not a train data file: it does not start with \"TRDT\", and "
                              "it is not a single-train file (\".zqt\")") +
               foreignHint(p.look);
    case TrainFileProblem::SingleButTrainData:
        return QStringLiteral("starts with \"TRDT\": it is a train data file named \".zqt\"; "
                              "give it a name that does not end in \".zqt\" to use it as one");
    case TrainFileProblem::ShorterThanHeader:
        return QStringLiteral("is %1 bytes long, shorter than the %2-byte header of a train "
                              "data file")
            .arg(p.size)
            .arg(kTrainDataHeaderSize);
    case TrainFileProblem::ShorterThanBlock:
        return QStringLiteral("is %1 bytes long, shorter than one %2-byte train block")
            .arg(p.size)
            .arg(kBlock);
    case TrainFileProblem::Truncated:
        return QStringLiteral("is truncated: its count says %1 trains (%2 bytes) but it has %3 "
                              "bytes")
            .arg(p.count)
            .arg(p.expectedSize)
            .arg(p.size);
    }
    return QString();
}

namespace {

// readTrains on a file already probed.
ReadOutcome readProbed(const QString& path, const TrainFileProbe& shape, ReadMode mode,
                       const std::function<void(qint64, const TrainRecord&)>& each) {
    ReadOutcome out;
    out.shape = shape;
    const bool readable =
        out.shape.ok() ||
        (mode == ReadMode::Lenient && (out.shape.problem == TrainFileProblem::Truncated ||
                                       out.shape.problem == TrainFileProblem::ShorterThanBlock ||
                                       out.shape.problem == TrainFileProblem::ShorterThanHeader));
    if (!readable) {
        out.error = problemText(out.shape);
        return out;
    }
    out.ok = true;
    if (!each || out.shape.wholeBlocks == 0)
        return out;
    QFile file;
    const qint64 start = out.shape.kind == TrainFileKind::SingleTrain ? 0 : kTrainDataHeaderSize;
    QString reason;
    if (!openFileByName(file, path, QIODevice::ReadOnly, reason) || !file.seek(start)) {
        out.ok = false;
        out.error =
            QStringLiteral("cannot read: ") + (reason.isEmpty() ? file.errorString() : reason);
        return out;
    }
    // The formats layer's block reader, as the editor's loader reads; one record reused.
    FileSource source(file);
    TrainRecord record;
    const bool read = readTrainBlocks(source, out.shape.wholeBlocks,
                                      [&record, &each](qint64 index, ConstBlockSpan block) {
                                          readTrainBlock(block, record);
                                          each(index, record);
                                      });
    if (!read) {
        out.ok = false;
        out.error = QStringLiteral("cannot read: ") + file.errorString();
    }
    return out;
}

} // namespace

ReadOutcome readTrains(const QString& path, ReadMode mode,
                       const std::function<void(qint64, const TrainRecord&)>& each) {
    const InputSource& source = inputSource(path);
    if (!source.error.isEmpty()) {
        ReadOutcome out;
        out.error = source.error;
        return out;
    }
    return readProbed(source.path, probeTrainFile(source.path), mode, each);
}

std::unique_ptr<TrainList> readTrainList(const QString& path, QString& error) {
    const InputSource& source = inputSource(path);
    if (!source.error.isEmpty()) {
        error = source.error;
        return nullptr;
    }
    // A count the memory cannot hold is refused before a sparse file's zeros are read.
    const TrainFileProbe shape = probeTrainFile(source.path);
    if (shape.ok() && !fitsInMemory(shape.count, qint64(sizeof(TrainRecord)) + 8)) {
        error = QStringLiteral("its count says %1 trains, more than fit in the memory available")
                    .arg(shape.count);
        return nullptr;
    }
    auto list = std::make_unique<TrainList>();
    const ReadOutcome outcome =
        readProbed(source.path, shape, ReadMode::Strict,
                   [&list](qint64, const TrainRecord& r) { list->appendCopy(r); });
    if (!outcome.ok) {
        error = outcome.error;
        return nullptr;
    }
    noteShape(path, outcome.shape);
    return list;
}

void noteForeignHeader(const QString& path, const TrainFileProbe& shape) {
    // A file too short for a header has none to speak of: its length is what is wrong.
    if (shape.foreignHeader() && shape.problem != TrainFileProblem::ShorterThanHeader)
        complain(inputName(path),
                 QStringLiteral("note: the header says \"%1\" version %2, not \"TRDT\" "
                                "version 0; the editor reads it all the same and writes "
                                "\"TRDT\" and 0 when it saves")
                     .arg(magicText(shape.magic))
                     .arg(shape.versionWord));
}

bool readableWhole(const QString& path) {
    const ReadOutcome probe = readTrains(path, ReadMode::Strict, nullptr);
    if (!probe.ok)
        complain(inputName(path), probe.error);
    return probe.ok;
}

int finishReading(const QString& path, const ReadOutcome& outcome, Output& out) {
    if (!outcome.ok) {
        complain(inputName(path), outcome.error);
        return kExitTrouble;
    }
    noteShape(path, outcome.shape);
    return finishOutput(out, kExitOk);
}

void noteShape(const QString& argument, const TrainFileProbe& shape) {
    const QString path = inputName(argument);
    noteForeignHeader(argument, shape);
    if (shape.kind == TrainFileKind::TrainData && shape.rawCount < 0)
        complain(path, QStringLiteral("note: its count is %1, below zero; the editor reads it "
                                      "as a file with no trains")
                           .arg(shape.rawCount));
    if (shape.size > shape.expectedSize && shape.wholeBlocks == shape.count)
        complain(path, QStringLiteral("note: the %1 bytes after the last train are ignored")
                           .arg(shape.size - shape.expectedSize));
}

} // namespace zq::cli
