#pragma once

#include "TrainList.h"

#include <QString>
#include <functional>
#include <memory>

namespace zq::cli {

enum class FileKind { TrainData, SingleTrain };

// What a file's length says about it.
struct FileShape {
    FileKind kind = FileKind::TrainData;
    qint64 size = 0;
    bool hasHeader = false;  // long enough for the 12-byte header (always true for ".zqt")
    qint64 rawCount = 0;     // the count as the header says it; 1 for a single-train file
    qint64 count = 0;        // trains announced: the count, none when it is below zero
    qint64 wholeBlocks = 0;  // trains present in full, never more than `count`
    qint64 expectedSize = 0; // the size that the count calls for
};

// Whether the name says single-train file: it ends in ".zqt", in any case.
bool isSingleTrainPath(const QString& path);

enum class ReadMode {
    Strict,  // a file shorter than its count says, or than one block, is an error
    Lenient, // the trains present in full are read; the shape tells what is missing
};

struct ReadOutcome {
    bool ok = false;
    QString error; // set when not ok: what is wrong with the file
    FileShape shape;
};

// Reads the trains of either kind of file with read access only, one block at a time, handing
// each record to `each` with its index. The record is reused for the next train. Without
// `each`, only the file's shape is read and judged.
ReadOutcome readTrains(const QString& path, ReadMode mode,
                       const std::function<void(qint64 index, const TrainRecord&)>& each);

// All trains of a file in a list (strict). On failure: none, with `error` set.
std::unique_ptr<TrainList> readTrainList(const QString& path, QString& error);

// Says on standard error that bytes after the last train are ignored, as the editor ignores
// them, when the file has any.
void noteIgnoredTail(const QString& path, const FileShape& shape);

} // namespace zq::cli
