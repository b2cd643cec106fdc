/*
 * Sets up a temporary folder for save tests. The constructor opens up both folders, points the
 * state folder variable at the second one, and records as `fresh` the bytes of the list a save
 * writes. file() writes an earlier data file whose bytes become `old`.
 */
#include "SaveScene.h"

#include "Fixtures.h"

#include <QDir>
#include <QFile>

namespace zq::test {

QByteArray bytesOf(TrainList& list) {
    QByteArray bytes;
    writeTrainData(list, [&](const char* data, qint64 size) {
        bytes.append(data, size);
        return true;
    });
    return bytes;
}

SaveScene::SaveScene() {
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(state.path(), QFile::Permissions(0x7777));
    // Safety copies are looked up under XDG_STATE_HOME, so setting it here keeps them inside the
    // temporary state folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    // `fresh` is taken from newList(), so changing the train count there also changes what tests
    // expect a save to write.
    fresh = bytesOf(*newList());
}

QString SaveScene::file(const QString& name, int trains) {
    old = bytesOf(*richList(trains));
    writeAll(path(name), old);
    return path(name);
}

std::unique_ptr<TrainList> SaveScene::newList() const {
    return richList(90); // the header and the blocks are written apart: a kill can fall between
}

QStringList SaveScene::entries() const {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace zq::test
