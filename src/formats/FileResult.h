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

struct LoadResult {
    std::unique_ptr<TrainList> list; // set exactly when status is Ok
    FileStatus status = FileStatus::OpenFailed;
};

} // namespace zq
