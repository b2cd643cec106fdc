// The commands on many trains at once: each kind of change is one undo step, and the saved
// file holds exactly the trains it should, byte for byte, after the change, after undoing it
// and after redoing it.
#include "session/OverviewCommands.h"
#include "Fixtures.h"
#include "SessionHarness.h"
#include "formats/Cp932.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace zq::test {
namespace {

// Caption expected on the delete question, checked against the last logged prompt.
const QString kDeleteCaption = QStringLiteral("列車の削除");

class OverviewCommandsTest : public SessionTest {
  protected:
    // Built on the harness's document and prompts, so its changes are undone, redone and saved by
    // the same document the session uses.
    OverviewCommands commands{ed.doc, ed.prompts};
    // The trains written before loading, kept to build expected files independently of the
    // document.
    std::unique_ptr<TrainList> original;

    void SetUp() override {
        original = writeTrainData(path(QStringLiteral("TrainData.dat")), 5);
        ed.load(path(QStringLiteral("TrainData.dat")));
        // Clears the load's open dialog so each test's log holds only its own prompts.
        ed.prompts.clearLog();
    }
    // The file a save writes now.
    QByteArray saved() {
        // Every save answers the dialog with this same file, so the bytes read back come from this
        // save only.
        const QString file = path(QStringLiteral("saved.dat"));
        ed.prompts.expectSaveFile(file);
        EXPECT_TRUE(ed.session.saveCommand());
        return readAll(file);
    }
    // The file of the original trains in the order given; `edit` changes the blocks' records.
    QByteArray fileOf(const std::vector<int>& order,
                      const std::function<void(int, TrainRecord&)>& edit = {}) const {
        QByteArray blocks;
        for (int i : order) {
            TrainRecord r = *original->find(i);
            // Edits a copy, so `original` stays as written for later calls.
            if (edit)
                edit(i, r);
            blocks += blockBytes(r);
        }
        // The header count follows `order`; for example, {0, 3} gives a file of 2 trains.
        return trainDataBytes(std::int32_t(order.size()), blocks);
    }
    // The change, its undo and its redo, each checked in the saved bytes; the undo is one step.
    void expectStep(const std::function<void()>& change, const QByteArray& after) {
        const QByteArray before = saved();
        change();
        // The save just made matches the file, so dirty here comes from the change itself.
        EXPECT_TRUE(ed.doc.dirty());
        EXPECT_TRUE(ed.window.title.endsWith(QStringLiteral(" *")));
        EXPECT_EQ(saved(), after) << "after the change";
        ed.doc.undo();
        EXPECT_TRUE(ed.doc.dirty()); // saved since: the undo differs from the file
        EXPECT_EQ(saved(), before) << "after undoing it";
        ed.doc.redo();
        EXPECT_EQ(saved(), after) << "after redoing it";
        // Undoing after the redo shows the redo left exactly one step to undo again.
        ed.doc.undo();
        EXPECT_EQ(saved(), before) << "after undoing it again";
    }
};

TEST_F(OverviewCommandsTest, BulkChangeOfSeveralTrainsIsOneStep) {
    expectStep(
        [&] {
            // Lines are out of order, repeated and out of range (9 in a list of 5), yet only
            // trains 0 and 3 change, each once.
            commands.changeTrains({3, 0, 3, 9}, {EditedField::Speed, 0},
                                  [](TrainRecord& t) { t.speed = 250; });
        },
        fileOf({0, 1, 2, 3, 4}, [](int i, TrainRecord& r) {
            if (i == 0 || i == 3)
                r.speed = 250;
        }));
}

TEST_F(OverviewCommandsTest, ChangeThatChangesNothingIsNoStep) {
    const std::int32_t speed = ed.doc.list()->find(1)->speed;
    commands.changeTrains({1}, {EditedField::Speed, 0},
                          [speed](TrainRecord& t) { t.speed = speed; });
    EXPECT_FALSE(ed.doc.canUndo());
    EXPECT_FALSE(ed.doc.dirty());
}

TEST_F(OverviewCommandsTest, DeleteOfSeveralTrainsAsksOnceNamingTheCount) {
    expectStep(
        [&] {
            ed.prompts.expectQuestion(Answer::Yes,
                                      QStringLiteral("選択した 3 本の列車を削除しますか？"));
            commands.deleteTrains({4, 1, 2});
            EXPECT_EQ(ed.prompts.log().back().caption, kDeleteCaption);
            EXPECT_EQ(ed.doc.selectedLine(), 1);
        },
        fileOf({0, 3}));
    // The last undo in expectStep brought back all five trains, and answering No deletes none.
    ed.prompts.expectQuestion(Answer::No);
    commands.deleteTrains({0, 1});
    EXPECT_EQ(ed.doc.list()->count(), 5);
    EXPECT_TRUE(ed.prompts.allConsumed());
}

TEST_F(OverviewCommandsTest, DeleteOfEveryTrainKeepsTheFirst) {
    expectStep(
        [&] {
            // The first train is kept, so the question counts the 4 that go.
            ed.prompts.expectQuestion(Answer::Yes,
                                      QStringLiteral("選択した 4 本の列車を削除しますか？"));
            commands.deleteTrains({0, 1, 2, 3, 4});
        },
        fileOf({0}));
    ed.prompts.expectQuestion(Answer::Yes);
    // After expectStep's undo there are five trains again, and this delete leaves one.
    commands.deleteTrains({0, 1, 2, 3, 4});
    commands.deleteTrains({0}); // the last train: no question, nothing deleted
    EXPECT_EQ(ed.doc.list()->count(), 1);
    EXPECT_TRUE(ed.prompts.allConsumed());
}

TEST_F(OverviewCommandsTest, CopiesAreAppendedInListOrderAndMarkDirty) {
    expectStep([&] { commands.copyTrains({3, 1}); }, fileOf({0, 1, 2, 3, 4, 1, 3}));
    commands.copyTrains({3, 1});
    EXPECT_EQ(ed.doc.selectedLine(), 5); // the first copy is shown
}

TEST_F(OverviewCommandsTest, SeveralTrainsMoveTogetherKeepingTheirOrder) {
    // Train 1 passes 0 and the block 3, 4 passes 2, giving 1 0 3 4 2.
    expectStep([&] { commands.moveTrains({1, 3, 4}, -1); }, fileOf({1, 0, 3, 4, 2}));
    // The list is back in its original order, so train 0 passes 1 and train 2 passes 3, giving 1 0
    // 3 2 4.
    expectStep([&] { commands.moveTrains({0, 2}, +1); }, fileOf({1, 0, 3, 2, 4}));
    commands.moveTrains({0, 2}, -1); // the block touches the top
    commands.moveTrains({3, 4}, +1); // and the bottom
    // expectStep ended with a save, so the document stays clean only if neither blocked move
    // changed anything.
    EXPECT_FALSE(ed.doc.dirty());
}

TEST_F(OverviewCommandsTest, OneTrainMovesToAnyPlace) {
    expectStep([&] { commands.moveTrain(4, 1); }, fileOf({0, 4, 1, 2, 3}));
    expectStep([&] { commands.moveTrain(0, 3); }, fileOf({1, 2, 3, 0, 4}));
    commands.moveTrain(4, 1);
    EXPECT_EQ(ed.doc.selectedLine(), 1);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(1));
}

TEST_F(OverviewCommandsTest, ExportWritesOneFilePerTrainAndAsksBeforeReplacing) {
    QDir folder(path(QStringLiteral("out")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    TrainList& list = *ed.doc.mutableList();
    // The line number leads the name and '/' and ':' become '_', while an empty English name gives
    // the number alone.
    writeText(list.find(0)->nameEn, "EF66/100:a");
    writeText(list.find(2)->nameEn, "");
    const QString first = QStringLiteral("0_EF66_100_a.zqt");
    const QString second = QStringLiteral("2.zqt");
    EXPECT_EQ(OverviewCommands::exportName(0, *list.find(0)), first);
    EXPECT_EQ(OverviewCommands::exportName(2, *list.find(2)), second);
    // A file already at the second name, so the export must ask before replacing it.
    writeAll(folder.filePath(second), "kept");

    ed.prompts.expectFolder(folder.path())
        .expectQuestion(Answer::No, QStringLiteral("「2.zqt」は既にあります。置き換えますか？"));
    // Answering No keeps the existing 2.zqt while train 0 is still written, and exporting adds no
    // undo step.
    commands.exportTrains({2, 0});
    EXPECT_EQ(readAll(folder.filePath(first)), blockBytes(*list.find(0)));
    EXPECT_EQ(readAll(folder.filePath(second)), QByteArray("kept"));
    EXPECT_FALSE(ed.doc.canUndo());

    ed.prompts.expectFolder(folder.path()).expectQuestion(Answer::Yes);
    commands.exportTrains({2});
    // The second folder dialog starts at the folder chosen by the first.
    EXPECT_EQ(ed.prompts.log(PromptKind::Folder).back().initial, folder.path());
    EXPECT_EQ(readAll(folder.filePath(second)), blockBytes(*list.find(2)));

    ed.prompts.expectFolder(std::nullopt); // cancelled: nothing written
    commands.exportTrains({1});
    EXPECT_FALSE(QFile::exists(folder.filePath(OverviewCommands::exportName(1, *list.find(1)))));
    EXPECT_TRUE(ed.prompts.allConsumed());
}

} // namespace
} // namespace zq::test
