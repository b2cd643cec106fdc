/*
 * Reads trains from a path that is either a file on disk or a stream. `readTrains` asks
 * `inputSource` which one it is. A stream is read once through a `DescriptorSource`. A file is
 * first probed with `probeTrainFile` and judged with `takesShape`, and only then opened and read
 * through a `FileSource`. Both paths end in the formats layer's `readTrainFile`, and `outcomeOf`
 * turns its result into a `ReadOutcome` with one line of error text. The `InputSource` of a path
 * is shared between calls: its `read` flag is what refuses a second read of the same stream.
 */
#include "cli/TrainFileReader.h"

#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/StreamInput.h"
#include "formats/TrainBlock.h"
#include "formats/TrainDataHeader.h"
#include "save/FileName.h"
#include "save/MemoryBudget.h"

#include <QFile>
#include <cstring>

namespace zq::cli {

namespace {

constexpr qint64 kBlock = qint64(kTrainBlockSize);

// Only JSON and CSV content earn a hint about 'build'; empty or unrecognised content adds nothing,
// so the NotTrainData message ends with its own text.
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

// None gives an empty string; the return after the switch covers a value outside the enumeration.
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

QString cannotRead(const QString& reason) {
    return QStringLiteral("cannot read: ") + reason;
}

QString tooManyTrains(const TrainFileProbe& shape) {
    return QStringLiteral("its count says %1 trains, more than fit in the memory available")
        .arg(shape.count);
}

// What the formats layer's reading came to, as the tool reports it.
ReadOutcome outcomeOf(const TrainFileRead& read, const QString& readReason) {
    ReadOutcome out;
    out.shape = read.shape;
    out.ok = read.taken;
    if (read.readFailed)
        out.error = cannotRead(readReason);
    else if (read.tooLarge)
        out.error = tooManyTrains(read.shape);
    else if (!read.taken)
        out.error = problemText(read.shape);
    return out;
}

// A stream, read once as it comes.
ReadOutcome readStream(InputSource& source, ReadMode mode, const TrainVisitor& each,
                       const TrainStart& start) {
    // The flag is set before reading starts, so even a stream whose read failed half way cannot be
    // read again: its bytes are already consumed.
    if (source.read) {
        ReadOutcome out;
        out.error = QStringLiteral("was read already: a stream can be read only once");
        return out;
    }
    source.read = true;
    DescriptorSource stream(source.fd, source.first);
    // A stream has no file name, so it is never taken as a single-train ".zqt" file.
    const TrainFileRead read = readTrainFile(stream, false, mode, each, start);
    // The system reason is only used when the read failed; otherwise outcomeOf ignores it.
    return outcomeOf(read, QString::fromLocal8Bit(std::strerror(stream.failure())));
}

// A file on disk, judged by a look at its head before anything else is read.
ReadOutcome readFile(const QString& path, ReadMode mode, const TrainVisitor& each,
                     const TrainStart& start) {
    ReadOutcome out;
    // The probe judges the file before anything is opened for reading. A refused shape, or a call
    // without a visitor (a pure shape check, as readableWhole makes), returns here.
    out.shape = probeTrainFile(path);
    out.ok = takesShape(mode, out.shape);
    if (!out.ok)
        out.error = problemText(out.shape);
    if (!out.ok || !each)
        return out;
    QFile file;
    QString reason;
    // A file that passed the probe can still fail to open; this is reported as a read failure,
    // with the reason openFileByName gives.
    if (!openFileByName(file, path, QIODevice::ReadOnly, reason)) {
        out.ok = false;
        out.error = cannotRead(reason);
        return out;
    }
    FileSource source(file);
    const TrainFileRead read = readTrainFile(source, isSingleTrainName(path), mode, each, start);
    return outcomeOf(read, file.errorString());
}

} // namespace

ReadOutcome readTrains(const QString& path, ReadMode mode, const TrainVisitor& each,
                       const TrainStart& start) {
    // An error already known for the input (from inputSource) is returned as it is, with a default
    // shape and ok left false.
    InputSource& source = inputSource(path);
    if (!source.error.isEmpty()) {
        ReadOutcome out;
        out.error = source.error;
        return out;
    }
    return source.stream ? readStream(source, mode, each, start)
                         : readFile(path, mode, each, start);
}

std::unique_ptr<TrainList> readTrainList(const QString& path, QString& error, TrainFileKind* kind) {
    // Records are copied in with appendCopy because the reader reuses one record for every train.
    auto list = std::make_unique<TrainList>();
    // A count the memory cannot hold is refused before a sparse file's zeros are read.
    const ReadOutcome outcome = readTrains(
        path, ReadMode::Strict, [&list](qint64, const TrainRecord& r) { list->appendCopy(r); },
        [](qint64 count) { return fitsInMemory(count, qint64(sizeof(TrainRecord)) + 8); });
    if (!outcome.ok) {
        error = outcome.error;
        return nullptr;
    }
    // The kind, like the notes, is given only on success.
    if (kind)
        *kind = outcome.shape.kind;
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
    // A stream tells its length only at its end: it is judged as it is read.
    const InputSource& source = inputSource(path);
    // A stream with no input error is passed unjudged. A stream with an error falls through to
    // readTrains, which returns that error so it is complained about here.
    if (source.stream && source.error.isEmpty())
        return true;
    // With no visitor, a file is only probed and judged: no train is read.
    const ReadOutcome probe = readTrains(path, ReadMode::Strict, nullptr);
    if (!probe.ok)
        complain(inputName(path), probe.error);
    return probe.ok;
}

int finishReading(const QString& path, const ReadOutcome& outcome, Output& out) {
    // On failure, no notes about the file's shape are printed, only the error.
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
    // The negative-count note applies only to train data files; a single-train file has no count
    // to report on.
    if (shape.kind == TrainFileKind::TrainData && shape.rawCount < 0)
        complain(path, QStringLiteral("note: its count is %1, below zero; the editor reads it "
                                      "as a file with no trains")
                           .arg(shape.rawCount));
    // The trailing-bytes note is made only when the file holds exactly `count` whole blocks. For
    // example, a size 100 above expectedSize gives "the 100 bytes after the last train are
    // ignored".
    if (shape.size > shape.expectedSize && shape.wholeBlocks == shape.count)
        complain(path, QStringLiteral("note: the %1 bytes after the last train are ignored")
                           .arg(shape.size - shape.expectedSize));
}

} // namespace zq::cli
