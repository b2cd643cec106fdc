#pragma once

#include <QByteArray>

namespace zq {

// Removes the temporary files that killed saves of `name` (or of its backup) left in the folder
// open as `folder`: regular files of this user with a name TempName.h made for it. Called with
// the file's lock held, so that no running save of ours still needs them.
void removeLeftoverFiles(int folder, const QByteArray& name);

} // namespace zq
