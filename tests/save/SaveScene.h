#pragma once

#include "formats/TrainDataFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zq::test {

// A folder with a train data file in it, the bytes it held and the bytes a save writes.
struct SaveScene {
    SaveScene();
    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes a file of `trains` trains; its bytes become `old`.
    QString file(const QString& name, int trains);
    // The list a save writes (its bytes are `fresh`).
    std::unique_ptr<TrainList> newList() const;
    // Every name in the folder, hidden ones included.
    QStringList entries() const;

    QTemporaryDir dir;
    QTemporaryDir state; // the state folder of safety copies
    QByteArray old;
    QByteArray fresh;
};

// The bytes of a train data file of `list`.
QByteArray bytesOf(TrainList& list);

} // namespace zq::test
