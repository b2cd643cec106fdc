#include "EditorFiles.h"

#include "SingleTrainFile.h"
#include "TrainDataFile.h"
#include "TrainFileReader.h"

namespace zq::cli {

namespace {

// Whether the save went through; when not, `error` says why.
bool saved(FileStatus status, QString& error) {
    switch (status) {
    case FileStatus::Ok:
        return true;
    case FileStatus::OpenFailed:
        error = QStringLiteral("cannot open for writing");
        return false;
    case FileStatus::WriteFailed:
        error = QStringLiteral("write error (disk full?); the file was left as it was");
        return false;
    }
    return false;
}

} // namespace

std::unique_ptr<TrainList> loadAsEditor(const QString& path, QString& error, bool* singleTrain) {
    // The read-only look says best what is wrong with a file that cannot be read at all.
    const ReadOutcome probe = readTrains(path, ReadMode::Strict, nullptr);
    if (!probe.ok) {
        error = probe.error;
        return nullptr;
    }
    LoadResult loaded = probe.shape.kind == FileKind::SingleTrain ? loadSingleTrainFile(path)
                                                                  : loadTrainDataFile(path);
    if (loaded.status != FileStatus::Ok) {
        error = QStringLiteral("cannot open for reading and writing, as the editor opens the "
                               "files it loads");
        return nullptr;
    }
    noteIgnoredTail(path, probe.shape);
    if (singleTrain)
        *singleTrain = probe.shape.kind == FileKind::SingleTrain;
    return std::move(loaded.list);
}

bool saveAsEditor(const QString& path, TrainList& list, QString& error) {
    if (!isSingleTrainPath(path))
        return saved(saveTrainDataFile(path, list), error);
    if (list.count() != 1) {
        error = QStringLiteral("a single-train file (\".zqt\") holds one train, not %1")
                    .arg(list.count());
        return false;
    }
    return exportAsEditor(path, *list.find(0), error);
}

bool exportAsEditor(const QString& path, TrainRecord& record, QString& error) {
    return saved(saveSingleTrainFile(path, record), error);
}

} // namespace zq::cli
