#pragma once

#include "formats/FileResult.h"
#include "formats/TrainDataHeader.h"
#include "save/SafeWrite.h"

#include <QString>
#include <span>

namespace zq {

// Reads a train data file ("TRDT", version word, count, blocks). The file must open with
// `access` (for reading and writing unless told otherwise) and hold the blocks its count
// announces (else ShorterThanCount); a count of 0 or below gives an empty list. Trains that
// would not fit in memory are refused (OutOfMemory) before any is read.
LoadResult loadTrainDataFile(const QString& path, FileAccess access = FileAccess::ReadWrite);

// Reads the bytes of a train data file held in memory, as loadTrainDataFile reads the file.
LoadResult readTrainDataBytes(std::span<const unsigned char> bytes);

// Takes the one-time ".orz" backup of an existing file, then writes the list safely (see
// writeFileSafely).
FileStatus saveTrainDataFile(const QString& path, TrainList& list);

// The bytes of a train data file of the list, handed to `sink` in pieces; false when the sink
// refused one. Brings each record's patternCount up to date, as a save does. The pieces are
// made one ahead on a second thread; the sink is called on this one.
bool writeTrainData(TrainList& list, const ChunkSink& sink);

} // namespace zq
