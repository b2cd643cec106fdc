#pragma once

#include "save/PosixFile.h"
#include "save/SaveStatus.h"

#include <QByteArray>

namespace zq {

// The old content of a file about to be written over in place, complete and flushed to disk
// before the first byte is written: beside the file (a hidden name, TempName.h) where its
// folder takes new files, else in the user's state folder ($XDG_STATE_HOME/zqtrain, or
// ~/.local/state/zqtrain). It is removed after a successful save and used to put the old bytes
// back after a failed one; a copy found later means a save was interrupted.
class SafetyCopy {
  public:
    // Copies the `size` bytes of `file`, found at `path` in `folder` under `name`. Ok, or
    // WriteFailed (a write of the copy failed) or NoSafetyCopy (no place took it).
    SaveStatus make(int file, qint64 size, int folder, const QByteArray& name,
                    const QByteArray& path);

    // Writes the old bytes from 0 up to `changedUpTo` back, cuts the file to its old size and
    // flushes it. False when that failed: the copy then stays on disk.
    bool putBack(int file, qint64 changedUpTo);

    // Removes the copy: the file is whole again.
    void remove();

  private:
    posix::Fd copy_;
    posix::Fd folder_;
    QByteArray name_;
    qint64 size_ = 0;
};

// The safety copy an interrupted save of `path` left, or empty when there is none.
QByteArray findSafetyCopy(const QByteArray& path);

// Puts the content of `path`'s safety copy back into the file, safely, and removes the copy.
SaveStatus restoreSafetyCopy(const QByteArray& path);

} // namespace zq
