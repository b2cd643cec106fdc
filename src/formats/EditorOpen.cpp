/*
 * Sends each load and save, by the kind isSingleTrainName gives the path, to the single-train or
 * train data functions.
 */
#include "formats/EditorOpen.h"

#include "formats/SingleTrainFile.h"
#include "formats/TrainDataFile.h"

namespace zq {

TrainFileKind kindByName(const QString& path) {
    return isSingleTrainName(path) ? TrainFileKind::SingleTrain : TrainFileKind::TrainData;
}

LoadResult loadAs(const QString& path, TrainFileKind kind, FileAccess access) {
    return kind == TrainFileKind::SingleTrain ? loadSingleTrainFile(path, access)
                                              : loadTrainDataFile(path, access);
}

LoadResult loadByName(const QString& path, FileAccess access) {
    // This check runs before the kind is chosen, so such a file ends in CannotOpen with an empty
    // reason and never reaches a loader.
    if (isMisnamedTrainData(path))
        return loadFailure(FileStatus::CannotOpen);
    return loadAs(path, kindByName(path), access);
}

FileStatus saveByName(const QString& path, TrainList& list) {
    if (kindByName(path) == TrainFileKind::TrainData)
        return saveTrainDataFile(path, list);
    // Only the record that find(0) gives is saved; when there is none, the result is CannotWrite
    // and no file is touched.
    TrainRecord* record = list.find(0);
    return record ? saveSingleTrainFile(path, *record) : FileStatus::CannotWrite;
}

} // namespace zq
