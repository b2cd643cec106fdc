#pragma once

#include "save/FileLock.h"

#include <QString>

namespace zq::cli {

// What a command that reads, changes and saves a file (append, resave) holds around all of it:
// the file's lock, which the editor's load and save take too, so that two writers never both
// save a change made to the same old content. False, with a message, when another program
// held it past the wait or when a save of the file was interrupted (interruptedSave).
bool guardChange(const QString& path, FileLock& lock);

// Whether a save of `path` that wrote it in place was interrupted, leaving a copy of its old
// content: then says so, names the copy and how to put it back, and returns true.
bool interruptedSave(const QString& path);

} // namespace zq::cli
