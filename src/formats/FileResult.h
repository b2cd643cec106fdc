#pragma once

#include "model/TrainList.h"
#include "save/SaveStatus.h"

#include <QString>
#include <memory>

namespace zq {

// What became of a load or a save, and when it failed, why: the editor and the tool each turn
// it into their own message.
enum class FileStatus {
    Ok,
    CannotOpen,       // the file could not be opened as asked (LoadResult::reason says why)
    ShorterThanCount, // a train data file shorter than its header or than its count says
    ShorterThanBlock, // a single-train file shorter than one train block
    ReadFailed,       // a read failed on the way, or the file shrank meanwhile: nothing is kept
    CannotWrite,      // the target could not be created or opened for writing: it stays as it was
    WriteFailed,      // the file was opened but not every byte could be written: the old file stays
    OutOfMemory,      // the content needs more memory than there is: nothing was read or written
    Damaged,          // writing in place failed and the old bytes could not be put back either
    NotRegularFile,   // the save's target is a folder, a device, a pipe or a file of /proc
    Busy,             // another program was saving the same file and did not finish in time
    NoSafetyCopy,     // the file had to be written in place, but its old bytes could be kept
                      // nowhere on disk: nothing was written
};

// A save's outcome, as a file's.
inline FileStatus fileStatusOf(SaveStatus status) {
    switch (status) {
    case SaveStatus::Ok:
        return FileStatus::Ok;
    case SaveStatus::CannotWrite:
        return FileStatus::CannotWrite;
    case SaveStatus::NotRegularFile:
        return FileStatus::NotRegularFile;
    case SaveStatus::Busy:
        return FileStatus::Busy;
    case SaveStatus::NoSafetyCopy:
        return FileStatus::NoSafetyCopy;
    case SaveStatus::WriteFailed:
        return FileStatus::WriteFailed;
    case SaveStatus::Damaged:
        break;
    }
    return FileStatus::Damaged;
}

// How a loader opens its file: the editor's load and import ask for write access as well, so
// that a file they could not save back is refused up front; a file only read from (trains added
// from other files) is opened for reading alone.
enum class FileAccess { ReadWrite, ReadOnly };

struct LoadResult {
    std::unique_ptr<TrainList> list; // set exactly when status is Ok
    FileStatus status = FileStatus::ReadFailed;
    QString reason; // the system's words, for CannotOpen
};

inline LoadResult loadFailure(FileStatus status, QString reason = QString()) {
    return {nullptr, status, std::move(reason)};
}
inline LoadResult loadSuccess(std::unique_ptr<TrainList> list) {
    return {std::move(list), FileStatus::Ok, QString()};
}

} // namespace zq
