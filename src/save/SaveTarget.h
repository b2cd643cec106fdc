#pragma once

#include "save/PosixFile.h"
#include "save/SaveStatus.h"

#include <QByteArray>
#include <sys/stat.h>

namespace zq {

// The file a save writes, opened as the kernel lets this user open it: symbolic links are
// followed by the kernel (so its protections for shared sticky folders apply), and the name the
// save then replaces is checked to be the file that was opened.
struct SaveTarget {
    SaveStatus status = SaveStatus::CannotWrite;
    posix::Fd file;    // open for reading and writing; none for a file not there yet
    posix::Fd folder;  // the folder holding the name below
    QByteArray name;   // the file's name in that folder (a dangling link's target's name)
    QByteArray path;   // the folder's path and the name
    struct stat st {}; // the open file's status
    bool made = false; // created empty by this save through a dangling link
};

// Opens `path` for a save. Refuses (NotRegularFile) anything but a regular file of a file
// system that keeps data, before opening it when its kind is known; CannotWrite when it or its
// folder cannot be opened, or the name changed in between.
SaveTarget openSaveTarget(const QByteArray& path);

// Whether the name in the target's folder still leads to the open file.
bool stillNamed(const SaveTarget& target);

} // namespace zq
