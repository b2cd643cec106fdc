#include "EditorFiles.h"

#include "LittleEndian.h"
#include "SingleTrainFile.h"
#include "TrainBlock.h"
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
    // A look at the header says best what is wrong with a file that cannot be read at all.
    const TrainFileProbe probe = probeTrainFile(path);
    if (!probe.ok()) {
        error = problemText(probe);
        return nullptr;
    }
    LoadResult loaded = probe.kind == TrainFileKind::SingleTrain ? loadSingleTrainFile(path)
                                                                 : loadTrainDataFile(path);
    if (loaded.status != FileStatus::Ok) {
        error = QStringLiteral("cannot open for reading and writing, as the editor opens the "
                               "files it loads");
        return nullptr;
    }
    noteShape(path, probe);
    if (singleTrain)
        *singleTrain = probe.kind == TrainFileKind::SingleTrain;
    return std::move(loaded.list);
}

bool saveAsEditor(const QString& path, TrainList& list, QString& error) {
    if (!isSingleTrainName(path))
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

bool writeTrainData(Output& out, TrainList& list) {
    unsigned char header[kTrainDataHeaderSize] = {'T', 'R', 'D', 'T'};
    le::write32(header + 8, list.count());
    out << std::string_view(reinterpret_cast<const char*>(header), sizeof header);
    unsigned char block[kTrainBlockSize];
    for (std::int32_t i = 0; i < list.count(); ++i) {
        writeTrainBlock(BlockSpan(block, kTrainBlockSize), *list.find(i));
        out << std::string_view(reinterpret_cast<const char*>(block), sizeof block);
    }
    return out.finish();
}

} // namespace zq::cli
