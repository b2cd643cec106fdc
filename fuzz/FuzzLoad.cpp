// Loads arbitrary bytes as a train data file and as a single-train file. Whatever is accepted
// must also save again.
#include "SingleTrainFile.h"
#include "TrainDataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace {
const QString& scratchPath() {
    static const QString path =
        QDir::temp().filePath(QStringLiteral("zq-fuzz-%1.dat").arg(QCoreApplication::applicationPid()));
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = scratchPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    for (auto load : {zq::loadTrainDataFile, zq::loadSingleTrainFile}) {
        zq::LoadResult result = load(path);
        if ((result.status == zq::FileStatus::Ok) != (result.list != nullptr))
            std::abort();
        if (result.list && zq::saveTrainDataFile(path + ".out", *result.list) != zq::FileStatus::Ok)
            std::abort();
    }
    QFile::remove(path + ".out");
    QFile::remove(path + ".out.orz");
    return 0;
}
