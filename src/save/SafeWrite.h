#pragma once

#include "save/SaveStatus.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zq {

// Receives the bytes of a file in pieces; returns false when a write failed.
using ChunkSink = std::function<bool(const char* data, qint64 size)>;

// Hands the content to the sink; may be called more than once (a save that finds it cannot
// replace the file writes it in place after all).
using ContentProducer = std::function<bool(const ChunkSink&)>;

struct SaveOptions {
    // Takes the one-time backup (OneTimeBackup.h) of a file already there, before anything.
    bool oneTimeBackup = false;
};

// Writes a file so that, after a failure, a kill or a power cut, it holds either its old bytes
// or its new ones, and a save that completes changes nothing but the bytes. The target is
// opened as the kernel lets this user (SaveTarget.h); only a regular file is written; a
// read-only target cannot be (CannotWrite). The save holds the file's lock (FileLock.h).
//
// The new content goes to a new file beside the target, flushed to disk and put in its place,
// wherever the target's identity survives that: the new file gets its owner, group,
// permissions, extended attributes and ACL entries first. Where it cannot (another user's
// file, a file with more than one hard link, attributes that cannot be copied, a folder that
// refuses new files, a name that cannot be replaced, as a bind-mounted file), the target is
// written over in place, after its old bytes were put in a safety copy on disk
// (SafetyCopy.h); a failed write puts them back.
SaveStatus writeFileSafely(const QByteArray& path, const ContentProducer& produce,
                           const SaveOptions& options = {});
SaveStatus writeFileSafely(const QString& path, const ContentProducer& produce,
                           const SaveOptions& options = {});

} // namespace zq
