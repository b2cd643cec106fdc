#pragma once

#include "cli/Output.h"
#include "model/TrainList.h"

#include <QString>
#include <memory>

namespace zq::cli {

// The editor's file rules live in the formats layer (formats/EditorOpen.h); these calls add the
// tool's messages, its notes on a file's shape, and standard input and pipes.

// Loads a file as the editor does: a ".zqt" (or one-block) file as a single-train document,
// anything else as a train data file, both opened for reading and writing; a stream is read as
// the tool reads any input. On failure: none, with `error` saying why. `singleTrain`, when
// given, tells which kind was loaded.
std::unique_ptr<TrainList> loadAsEditor(const QString& path, QString& error,
                                        bool* singleTrain = nullptr);

// Loads a file by its name alone, as the editor's load and import commands do: a name ending in
// ".zqt" (in any case) as a single-train document, any other as a train data file, whatever
// its length. A stream has no name: its kind is judged by what it carried. On failure: none,
// with `error` saying why.
std::unique_ptr<TrainList> loadByName(const QString& path, QString& error);

// Saves as the editor does: a path ending in ".zqt" gets the list's one train as a
// single-train file (export, no backup); any other path a train data file, after the one-time
// ".orz" backup of a file already there. Both replace the target only once all is written.
bool saveAsEditor(const QString& path, TrainList& list, QString& error);

// Writes one train as a single-train file, whatever the path, as the editor's export does: no
// backup, the target replaced only once all is written.
bool exportAsEditor(const QString& path, TrainRecord& record, QString& error);

// Writes the bytes of a train data file of `list` to `out` as the editor's save would write
// them to a file; false when they could not all be written.
bool writeTrainData(Output& out, TrainList& list);

} // namespace zq::cli
