#include "app/StartFile.h"

#include <QFile>
#include <QFileInfo>

namespace zq {

QString startFileArgument(int argc, char** argv) {
    if (argc < 2 || !argv || !argv[1] || !*argv[1])
        return {};
    // Made absolute now: the working folder is the one the user started the program in.
    return QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
}

} // namespace zq
