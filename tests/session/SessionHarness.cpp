/*
 * Helpers that work through files: hold imports one train from a temporary block file, and
 * writeTrainData and loadTrains write a train data file of distinct trains and load it through the
 * scripted open dialog.
 */
#include "SessionHarness.h"

#include "Fixtures.h"

#include <QTemporaryDir>

namespace zq::test {

void Editor::hold(const TrainRecord& train) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("held.zqt"));
    writeAll(file, blockBytes(train));
    prompts.expectOpenFile(file);
    session.importCommand();
    ASSERT_EQ(blockBytes(*session.document().current()), blockBytes(train));
}

std::unique_ptr<TrainList> SessionTest::writeTrainData(const QString& file, int count) {
    auto list = richList(count);
    EXPECT_EQ(saveTrainDataFile(file, *list), FileStatus::Ok);
    return list;
}

void SessionTest::loadTrains(int count, const QString& name) {
    writeTrainData(path(name), count);
    ed.load(path(name));
    ASSERT_EQ(ed.doc.list()->count(), count);
    // Clears the load's open dialog from the log, so a test sees only its own prompts.
    ed.prompts.clearLog();
}

} // namespace zq::test
