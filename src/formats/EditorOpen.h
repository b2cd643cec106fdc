#pragma once

#include "formats/FileResult.h"
#include "formats/TrainFileProbe.h"

#include <QString>

namespace zq {

// The editor's rules for opening and saving a file by its name, for the editor's commands and
// the tool alike: a name ending in ".zqt" (in any case) is a single-train file, any other a
// train data file, whatever the file's length.

// The kind of file the editor takes `path` for, by its name alone.
TrainFileKind kindByName(const QString& path);

// Loads `path` as a file of `kind`, opened with `access`.
LoadResult loadAs(const QString& path, TrainFileKind kind,
                  FileAccess access = FileAccess::ReadWrite);

// Loads `path` as the kind its name says. A ".zqt" file that starts with "TRDT" is a train data
// file misnamed: read as one train it would be garbage, so it is not opened (CannotOpen). (Only
// the editor's import command, which takes whatever file it is given as one train, reads it so:
// it goes through loadAs.)
LoadResult loadByName(const QString& path, FileAccess access = FileAccess::ReadWrite);

// Saves as the editor does by the name: a path ending in ".zqt" gets the list's first train as
// a single-train file (export: no backup), any other a train data file of the whole list, after
// the one-time ".orz" backup of a file already there. Both replace the target only once all is
// written. The caller sees to it that a list saved to a ".zqt" name holds one train.
FileStatus saveByName(const QString& path, TrainList& list);

} // namespace zq
