#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zq {

// Receives the bytes of a file in pieces; returns false when a write failed.
using ChunkSink = std::function<bool(const char* data, qint64 size)>;

// Writes a file through a temporary file beside it, put in place only once all was written and
// flushed. A read-only target is an open failure; where the folder refuses a temporary file but
// the target is writable, the file is written in place. Links are written through; permissions
// stay.
FileStatus writeFileSafely(const QString& path, const std::function<bool(const ChunkSink&)>& produce);

} // namespace zq
