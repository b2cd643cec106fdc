// Another program's change to the file, and a save of it that was interrupted: the editor asks
// before it saves over the change, tells of it once when the window is activated, and offers
// the old content back after an interrupted save.
#include "SessionHarness.h"

#include "Fixtures.h"
#include "save/TempName.h"

#include <QFile>
#include <sys/stat.h>
#include <thread>

namespace zq::test {
namespace {

const QString kChangedQuestion = QStringLiteral(
    "「TrainData.dat」は、読み込んだ後に他のプログラムで変更されています。上書きしますか？");

// What another program does: adds a train to the file, as the tool's append would.
void appendElsewhere(const QString& file, int count) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10)); // a later modification time
    auto list = richList(count);
    ASSERT_EQ(saveTrainDataFile(file, *list), FileStatus::Ok);
}

TEST_F(SessionTest, ChangeByAnotherProgramIsNeverSavedOverUnasked) {
    const QString file = path(QStringLiteral("TrainData.dat"));
    loadTrains(3);
    ed.edit();
    appendElsewhere(file, 4);
    const QByteArray theirs = readAll(file);

    // No keeps their file and our edits.
    ed.prompts.expectSaveFile(file).expectQuestion(Answer::No, kChangedQuestion);
    EXPECT_FALSE(ed.session.saveCommand());
    EXPECT_TRUE(ed.prompts.allConsumed());
    EXPECT_EQ(readAll(file), theirs);
    EXPECT_TRUE(ed.session.document().dirty());

    // Yes saves over it; the next save asks nothing, nothing having changed since.
    ed.prompts.expectSaveFile(file).expectQuestion(Answer::Yes, kChangedQuestion);
    EXPECT_TRUE(ed.session.saveCommand());
    EXPECT_EQ(loadTrainDataFile(file).list->count(), 3);
    ed.edit();
    ed.prompts.expectSaveFile(file);
    EXPECT_TRUE(ed.session.saveCommand());
    EXPECT_TRUE(ed.prompts.allConsumed());

    // Saved under another name, the file the document came from is not asked about.
    appendElsewhere(file, 5);
    ed.prompts.expectSaveFile(path(QStringLiteral("other.dat")));
    EXPECT_TRUE(ed.session.saveCommand());
    EXPECT_TRUE(ed.prompts.allConsumed());
}

TEST_F(SessionTest, ActivationTellsOfAChangeOnDiskOnce) {
    const QString file = path(QStringLiteral("TrainData.dat"));
    loadTrains(3);
    const std::size_t prompts = ed.prompts.log().size();
    ed.session.windowActivated(); // nothing changed: nothing said
    EXPECT_EQ(ed.prompts.log().size(), prompts);
    appendElsewhere(file, 4);
    ed.prompts.expectMessage(
        QStringLiteral("「TrainData.dat」は、読み込んだ後に他のプログラムで変更されました。"));
    ed.session.windowActivated();
    ed.session.windowActivated(); // the same change is told once
    EXPECT_TRUE(ed.prompts.allConsumed());
    EXPECT_EQ(ed.prompts.log().size(), prompts + 1);
}

TEST_F(SessionTest, InterruptedSaveOffersTheOldContentBack) {
    const QString file = path(QStringLiteral("TrainData.dat"));
    const auto before = writeTrainData(file, 3);
    const QByteArray old = readAll(file);
    // What a save killed while writing in place leaves: a cut file and the copy beside it.
    writeAll(path(QString::fromUtf8(safetyCopyName("TrainData.dat"))), old);
    writeAll(file, old.left(5000));
    const QString question = QStringLiteral(
        "「TrainData.dat」の前回の保存は途中で中断されたため、内容が壊れている可能性があります。"
        "保存前の内容の控えがあります。保存前の内容に戻しますか？");

    // No: the file is read as it is (here refused as cut short), the copy stays.
    ed.prompts.expectOpenFile(file).expectQuestion(Answer::No, question).expectMessage();
    ed.session.loadCommand();
    EXPECT_EQ(readAll(file), old.left(5000));

    // Yes: the old content is back, loaded, and the copy gone.
    ed.prompts.expectOpenFile(file).expectQuestion(Answer::Yes, question);
    ed.session.loadCommand();
    EXPECT_TRUE(ed.prompts.allConsumed());
    EXPECT_EQ(readAll(file), old);
    ASSERT_NE(ed.session.document().list(), nullptr);
    EXPECT_EQ(ed.session.document().list()->count(), 3);
    EXPECT_FALSE(QFile::exists(path(QString::fromUtf8(safetyCopyName("TrainData.dat")))));
}

// A save to a pipe or to a link to a device is refused at once, with no backup: the edits stay.
TEST_F(SessionTest, SaveToSomethingThatIsNoFileIsRefused) {
    loadTrains(2);
    ed.edit();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.dat"))).constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.dat"))));
    for (const char* name : {"pipe.dat", "zero.dat"}) {
        SCOPED_TRACE(name);
        ed.prompts.expectSaveFile(path(QString::fromUtf8(name)))
            .expectMessage(QStringLiteral("通常のファイルではないため保存できません"));
        EXPECT_FALSE(ed.session.saveCommand());
        EXPECT_TRUE(ed.prompts.allConsumed());
        EXPECT_TRUE(ed.session.document().dirty());
        EXPECT_FALSE(QFile::exists(path(QString::fromUtf8(name) + QStringLiteral(".orz"))));
    }
}

} // namespace
} // namespace zq::test
