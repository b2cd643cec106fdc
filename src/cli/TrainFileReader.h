#pragma once

#include "formats/TrainFileProbe.h"
#include "formats/TrainFileStream.h"
#include "model/TrainList.h"

#include <QString>
#include <functional>
#include <memory>

namespace zq::cli {

class Output;

using zq::ReadMode;

struct ReadOutcome {
    bool ok = false;
    QString error; // set when not ok: what is wrong with the file
    TrainFileProbe shape;
};

// What is wrong with a probed file, as one line for the user; empty when nothing is.
QString problemText(const TrainFileProbe& probe);

// Reads the trains of either kind of file, or of a stream ("-", a pipe), with read access only,
// through the formats layer's reader, handing each record to `each` with its index. The record
// is reused for the next train. Without `each`, a file's kind and shape are only judged. `start`,
// when given, is called as the formats layer's reader calls it (see TrainStart). A stream in
// strict mode that ends early has handed over the trains it carried before it is refused.
ReadOutcome readTrains(const QString& path, ReadMode mode, const TrainVisitor& each,
                       const TrainStart& start = {});

// For a command that writes what it reads: whether the whole file can be read (strict),
// complaining when not, so that nothing reaches the output of a file that would fail half way.
// A stream cannot be judged before it is read: for one it is true, and the reading refuses it.
bool readableWhole(const QString& path);
// The exit status of such a command once the read is done: the read's failure, or the notes on
// the file's shape and the output's own status.
int finishReading(const QString& path, const ReadOutcome& outcome, Output& out);

// All trains of a file in a list (strict), and when asked, the kind of file they came from. On
// failure: none, with `error` set.
std::unique_ptr<TrainList> readTrainList(const QString& path, QString& error,
                                         TrainFileKind* kind = nullptr);

// The notes on standard error about what the editor reads differently from what the file says:
// bytes after the last train (ignored), a count below zero (no trains), a foreign header.
void noteShape(const QString& path, const TrainFileProbe& shape);
// Only the note about a foreign header.
void noteForeignHeader(const QString& path, const TrainFileProbe& shape);

} // namespace zq::cli
