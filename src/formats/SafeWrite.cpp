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
    if (!produce(sink)) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return FileStatus::WriteFailed;
    }
    return file.commit() ? FileStatus::Ok : FileStatus::WriteFailed;
}

} // namespace zq
