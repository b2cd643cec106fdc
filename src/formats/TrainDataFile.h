#pragma once

#include "FileResult.h"

#include <QString>

namespace zq {

inline constexpr qint64 kTrainDataHeaderSize = 12;

// Reads a train data file ("TRDT", version word, count, blocks). The file must open for reading
// and writing and hold the blocks its count announces; a count of 0 or below gives an empty list.
LoadResult loadTrainDataFile(const QString& path);

// Takes the one-time ".orz" backup of an existing file, then writes the list. The new content
// goes to a temporary file that replaces the target only once every byte is on disk.
FileStatus saveTrainDataFile(const QString& path, TrainList& list);

} // namespace zq
