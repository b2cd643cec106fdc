#include "SafeWrite.h"

#include <QSaveFile>

namespace zq {

FileStatus writeFileSafely(const QString& path,
                           const std::function<bool(const ChunkSink&)>& produce) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return FileStatus::OpenFailed;
    const ChunkSink sink = [&file](const char* data, qint64 size) {
        return file.write(data, size) == size;
    };
    // commit() can report success although its final flush failed (seen with Qt 6.4 when the
    // disk fills inside the last buffer), so the flush is checked here first.
    if (!produce(sink) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return FileStatus::WriteFailed;
    }
    return file.commit() ? FileStatus::Ok : FileStatus::WriteFailed;
}

} // namespace zq
