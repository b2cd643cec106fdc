#pragma once

#include "formats/FileResult.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zq {

// Receives the bytes of a file in pieces; returns false when a write failed.
using ChunkSink = std::function<bool(const char* data, qint64 size)>;

// Writes a file so that a save that cannot complete leaves the old bytes, and a save that
// completes changes nothing but the bytes. Symbolic links are written through; a read-only
// target cannot be written (CannotWrite).
//
// The new content goes to a temporary file beside the target, flushed to disk and renamed over
// it, wherever the target's identity survives that: the temporary file gets its owner, group,
// permissions, extended attributes and ACL entries first. Where it cannot (another user's
// file, a file with more than one hard link, attributes that cannot be copied, a folder that
// refuses new files), the target is written over in place, after its old bytes were kept in
// memory or in a safety copy; a failed write puts them back.
FileStatus writeFileSafely(const QString& path,
                           const std::function<bool(const ChunkSink&)>& produce);

} // namespace zq
