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
        const int n = ed.doc.list()->count();
        const QString title = ed.window.title;
        const int shown = ed.window.showTrainCalls;

        ed.session.newTrain();
        EXPECT_EQ(ed.window.listBox.lines.back(), kNewTrainName);
        EXPECT_EQ(*ed.doc.list()->find(n), TrainRecord());
        ed.session.copyTrain();
        EXPECT_EQ(*ed.doc.list()->find(n + 1), *ed.doc.list()->find(1));
        EXPECT_EQ(ed.window.listBox.lines.back(), ed.window.listBox.lines[1]);

        EXPECT_EQ(ed.doc.list()->count(), n + 2);
        EXPECT_EQ(ed.window.listBox.lineCount(), n + 2);
        EXPECT_EQ(ed.window.countLabel, countText(n + 2));
        EXPECT_EQ(ed.window.listBox.selected, 1);
        EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(1));
        EXPECT_EQ(ed.doc.dirty(), dirty);
        EXPECT_EQ(ed.window.title, title);
        EXPECT_EQ(ed.window.showTrainCalls, shown);
    }
    EXPECT_TRUE(ed.prompts.log().empty());
}

TEST_F(TrainListCommands, CopyWithoutSelectionAsksForASource) {
    // No line selected, or a selection with no train behind it (an empty document: see the
    // file command tests).
    for (const int selected : {-1, 3}) {
        ed.select(selected);
        ed.prompts.expectMessage(kSelectSource);
        ed.session.copyTrain();
        EXPECT_EQ(ed.doc.list()->count(), 3);
        EXPECT_EQ(ed.window.listBox.lineCount(), 3);
        EXPECT_EQ(ed.window.countLabel, countText(3)); // rewritten with the same count
    }
}

TEST_F(TrainListCommands, RenameOfACopyLeavesItsSource) {
    ed.select(0);
    const TrainRecord source = *ed.doc.current();
    const std::string sourceLine = ed.window.listBox.lines[0];
    ed.session.copyTrain();
    ed.select(3);
    ed.doc.setNameJa("copy");
    EXPECT_EQ(textOf(ed.doc.list()->find(3)->nameJa), "copy");
    EXPECT_EQ(ed.window.listBox.lines[3], "copy");
    EXPECT_EQ(*ed.doc.list()->find(0), source);
    EXPECT_EQ(ed.window.listBox.lines[0], sourceLine);
}

TEST_F(TrainListCommands, RenameReplacesTheSelectedLineAndKeepsItSelected) {
    ed.select(2);
    ed.doc.setNameJa("\x90\x56");         // 新
    ed.doc.setNameJa("\x90\x56\x8a\xb2"); // 新幹, at the next keystroke
    EXPECT_EQ(textOf(ed.doc.list()->find(2)->nameJa), "\x90\x56\x8a\xb2");
    EXPECT_EQ(ed.window.listBox.lines[2], "\x90\x56\x8a\xb2");
    EXPECT_EQ(ed.window.listBox.lineCount(), 3);
    EXPECT_EQ(ed.window.listBox.selected, 2);
    EXPECT_TRUE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")) + " *");
}

TEST_F(SessionTest, RenameWithoutSelectedLineRenamesTheFirstTrainOnly) {
    loadTrains(3);
    const auto lines = ed.window.listBox.lines;
    ed.doc.setNameJa("new");
    EXPECT_EQ(textOf(ed.doc.list()->find(0)->nameJa), "new");
    auto renamed = lines;
    renamed[0] = "new";
    EXPECT_EQ(ed.window.listBox.lines, renamed); // the list shows what the train holds
    EXPECT_TRUE(ed.doc.dirty());
}

// A name as wide as the field fills it without terminator; nothing beyond it changes.
TEST_F(TrainListCommands, RenameWithAFullWidthName) {
    const TrainRecord before = *ed.doc.current();
    const std::string full(32, 'n');
    for (const std::string& text : {full, full + "overflow"}) {
        ed.doc.setNameJa(text);
        EXPECT_EQ(textOf(ed.doc.current()->nameJa), full);
        EXPECT_EQ(ed.window.listBox.lines[1], full);
        TrainRecord expected = before;
        std::copy(full.begin(), full.end(), expected.nameJa.begin());
        EXPECT_EQ(*ed.doc.current(), expected);
    }
}

} // namespace
} // namespace zq::test
