// New train, copy train and rename, with the list box and the count label kept in step.
#include "SessionHarness.h"

namespace zq::test {
namespace {

class TrainListCommands : public SessionTest {
  protected:
    void SetUp() override {
        loadTrains(3);
        ed.select(1);
    }
};

// Adding a train changes neither the selection, the current train nor the dirty state.
TEST_F(TrainListCommands, NewAndCopyLeaveSelectionCurrentAndDirtyAlone) {
    for (const bool dirty : {false, true}) {
        SCOPED_TRACE(dirty ? "dirty" : "clean");
        if (dirty)
            ed.edit();
        const int n = ed.session.list()->count();
        const QString title = ed.window.title;
        const int shown = ed.window.showTrainCalls;

        ed.session.newTrain();
        EXPECT_EQ(ed.window.listBox.lines.back(), kNewTrainName);
        EXPECT_EQ(*ed.session.list()->find(n), TrainRecord());
        ed.session.copyTrain(1);
        EXPECT_EQ(*ed.session.list()->find(n + 1), *ed.session.list()->find(1));
        EXPECT_EQ(ed.window.listBox.lines.back(), ed.window.listBox.lines[1]);

        EXPECT_EQ(ed.session.list()->count(), n + 2);
        EXPECT_EQ(ed.window.listBox.lineCount(), n + 2);
        EXPECT_EQ(ed.window.countLabel, countText(n + 2));
        EXPECT_EQ(ed.window.listBox.selected, 1);
        EXPECT_EQ(ed.session.current(), ed.session.list()->find(1));
        EXPECT_EQ(ed.session.dirty(), dirty);
        EXPECT_EQ(ed.window.title, title);
        EXPECT_EQ(ed.window.showTrainCalls, shown);
    }
    EXPECT_TRUE(ed.prompts.log().empty());
}

TEST_F(TrainListCommands, CopyWithoutSelectionAsksForASource) {
    // No line selected, or a selection with no train behind it (an empty document: see the
    // file command tests).
    for (const int selected : {-1, 3}) {
        ed.window.countLabel.clear();
        ed.prompts.expectMessage(kSelectSource);
        ed.session.copyTrain(selected);
        EXPECT_EQ(ed.session.list()->count(), 3);
        EXPECT_EQ(ed.window.listBox.lineCount(), 3);
        EXPECT_EQ(ed.window.countLabel, countText(3)); // rewritten with the same count
    }
}

TEST_F(TrainListCommands, RenameOfACopyLeavesItsSource) {
    ed.select(0);
    const TrainRecord source = *ed.session.current();
    const std::string sourceLine = ed.window.listBox.lines[0];
    ed.session.copyTrain(0);
    ed.select(3);
    ed.session.renameTrain("copy", 3);
    EXPECT_EQ(textOf(ed.session.list()->find(3)->nameJa), "copy");
    EXPECT_EQ(ed.window.listBox.lines[3], "copy");
    EXPECT_EQ(*ed.session.list()->find(0), source);
    EXPECT_EQ(ed.window.listBox.lines[0], sourceLine);
}

TEST_F(TrainListCommands, RenameReplacesTheSelectedLineAndKeepsItSelected) {
    ed.select(2);
    ed.session.renameTrain("\x90\x56", 2);         // 新
    ed.session.renameTrain("\x90\x56\x8a\xb2", 2); // 新幹, at the next keystroke
    EXPECT_EQ(textOf(ed.session.list()->find(2)->nameJa), "\x90\x56\x8a\xb2");
    EXPECT_EQ(ed.window.listBox.lines[2], "\x90\x56\x8a\xb2");
    EXPECT_EQ(ed.window.listBox.lineCount(), 3);
    EXPECT_EQ(ed.window.listBox.selected, 2);
    EXPECT_TRUE(ed.session.dirty());
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")) + " *");
}

TEST_F(SessionTest, RenameWithoutSelectedLineRenamesTheFirstTrainOnly) {
    loadTrains(3);
    const auto lines = ed.window.listBox.lines;
    ed.session.renameTrain("new", -1);
    EXPECT_EQ(textOf(ed.session.list()->find(0)->nameJa), "new");
    EXPECT_EQ(ed.window.listBox.lines, lines); // the line keeps the old name until a refill
    EXPECT_TRUE(ed.session.dirty());
}

// A name as wide as the field fills it without terminator; nothing beyond it changes.
TEST_F(TrainListCommands, RenameWithAFullWidthName) {
    const TrainRecord before = *ed.session.current();
    const std::string full(32, 'n');
    for (const std::string& text : {full, full + "overflow"}) {
        ed.session.renameTrain(text, 1);
        EXPECT_EQ(textOf(ed.session.current()->nameJa), full);
        EXPECT_EQ(ed.window.listBox.lines[1], full);
        TrainRecord expected = before;
        std::copy(full.begin(), full.end(), expected.nameJa.begin());
        EXPECT_EQ(*ed.session.current(), expected);
    }
}

} // namespace
} // namespace zq::test
