#pragma once

#include <QString>

namespace zq {

// Whether a file is taken as a single-train file: its name ends in ".zqt", in any letter case.
// Any other file is read as a train data file.
inline bool isSingleTrainName(const QString& path) {
    return path.endsWith(QStringLiteral(".zqt"), Qt::CaseInsensitive);
}

} // namespace zq
