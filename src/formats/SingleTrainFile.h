#pragma once

#include "formats/FileResult.h"

#include <QString>
#include <span>

namespace zq {

// Reads the first train block of a file as a list of one train. The file must open with
// `access` (for reading and writing unless told otherwise) and hold at least one whole block.
LoadResult loadSingleTrainFile(const QString& path, FileAccess access = FileAccess::ReadWrite);

// Reads single-train file bytes held in memory, as loadSingleTrainFile reads the file.
LoadResult readSingleTrainBytes(std::span<const unsigned char> bytes);

// Writes one train block, replacing the file safely; no backup is taken.
FileStatus saveSingleTrainFile(const QString& path, TrainRecord& record);

} // namespace zq
