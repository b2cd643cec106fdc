#pragma once

namespace zq {

// What became of a save. Whatever failed, the file holds either its old bytes or (Damaged) a
// mix, with its old bytes kept in a safety copy.
enum class SaveStatus {
    Ok,
    CannotWrite,    // the target could not be opened or created for writing: it stays as it was
    NotRegularFile, // a folder, a device, a pipe, a socket or a file of /proc: nothing was done
    Busy,           // another program is saving the same file and did not finish in time
    NoSafetyCopy,   // it had to be written in place, but its old bytes could be kept nowhere
    WriteFailed,    // not every byte could be written: the old file stays
    Damaged,        // writing in place failed and the old bytes could not be put back either
};

} // namespace zq
