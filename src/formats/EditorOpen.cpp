#include "formats/EditorOpen.h"

#include "formats/SingleTrainFile.h"
#include "formats/TrainDataFile.h"
#include "formats/TrainFileProbe.h"

namespace zq {

LoadResult loadByName(const QString& path, FileAccess access) {
    if (!isSingleTrainName(path))
        return loadTrainDataFile(path, access);
    if (isMisnamedTrainData(path))
        return loadFailure(FileStatus::CannotOpen);
    return loadSingleTrainFile(path, access);
}

} // namespace zq
