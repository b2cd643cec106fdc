#pragma once

#include <QByteArray>
#include <sys/stat.h>

namespace zq {

// Takes the one-time backup of a file before its first save: its bytes, as they were, under
// its name with ".orz" appended in the same folder. An existing backup (or anything under that
// name, a link included) is never replaced or followed. The copy is written to a new private
// file, given the file's owner, group, attributes and permissions through the open file,
// flushed, and only then named, without replacing anything; the folder is flushed after. So
// the backup is complete or absent, after a kill or a power cut alike. False when none could
// be made; the save goes on without it.
bool takeOneTimeBackup(int folder, const QByteArray& name, int file, const struct stat& st);

} // namespace zq
