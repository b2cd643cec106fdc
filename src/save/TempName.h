#pragma once

#include <QByteArray>

namespace zq {

// Names of the files a save makes beside a file called `name` (the last part of its path, as
// bytes). Each starts with "." and as much of `name` as fits, then "~" and a hash of the whole
// name, so that it never passes NAME_MAX (255 bytes) and the next save of the same file knows
// it, whatever the length of `name`.

// A temporary file's name: a new random one on each call, ending in ".zqtmp".
QByteArray temporaryName(const QByteArray& name);

// Whether `entry` was made by temporaryName(name): a temporary file a killed save left behind.
bool isTemporaryNameOf(const QByteArray& entry, const QByteArray& name);

// The name of the safety copy of the file's old content, made before writing in place.
QByteArray safetyCopyName(const QByteArray& name);

} // namespace zq
