#pragma once

#include "TrainList.h"

#include <memory>

namespace zq {

enum class FileStatus {
    Ok,
    OpenFailed,  // the file could not be opened, or is shorter than its layout: nothing was read
    WriteFailed, // the file was opened but not every byte could be written: the old file stays
    OutOfMemory, // the content needs more memory than there is: nothing was read or written
    Damaged,     // writing in place failed and the old bytes could not be put back either
};

// How a loader opens its file: the editor's load and import ask for write access as well, so
// that a file they could not save back is refused up front; a file only read from (trains added
// from other files) is opened for reading alone.
enum class FileAccess { ReadWrite, ReadOnly };

struct LoadResult {
    std::unique_ptr<TrainList> list; // set exactly when status is Ok
    FileStatus status = FileStatus::OpenFailed;
};

} // namespace zq
