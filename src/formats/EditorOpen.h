#pragma once

#include "formats/FileResult.h"

#include <QString>

namespace zq {

// How the editor opens a file by its name, for the editor's commands and the tool alike: a
// name ending in ".zqt" (in any case) is a single-train file, any other a train data file,
// whatever the file's length. A ".zqt" file that starts with "TRDT" is a train data file
// misnamed: read as one train it would be garbage, so it is not opened (CannotOpen).
LoadResult loadByName(const QString& path, FileAccess access = FileAccess::ReadWrite);

} // namespace zq
