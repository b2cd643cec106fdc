// Undo and redo of field edits and list changes, with the dirty mark following the point where
// the document was last saved, and typing grouped into one step.
#include "Fixtures.h"
#include "SessionHarness.h"

namespace zq::test {
namespace {

class Undo : public SessionTest {
  protected:
    void SetUp() override {
        writeTrainData(path(QStringLiteral("TrainData.dat")), 3);
        loaded = readAll(path(QStringLiteral("TrainData.dat")));
        ed.load(path(QStringLiteral("TrainData.dat")));
        ed.prompts.clearLog();
    }
    QByteArray saveAs(const QString& name) {
        ed.prompts.expectSaveFile(path(name));
        EXPECT_TRUE(ed.session.saveCommand());
        return readAll(path(name));
    }
    void undoAll() {
        while (ed.session.canUndo())
            ed.session.undo();
    }
    void redoAll() {
        while (ed.session.canRedo())
            ed.session.redo();
    }
    bool titleDirty() const { return ed.window.title.endsWith(QStringLiteral(" *")); }
    QByteArray loaded;
};

// Every kind of step, taken back to the loaded file and done again to the saved one, byte for
// byte; the dirty mark and the save question follow the saved point.
TEST_F(Undo, AMixOfEditsAndListChangesGoesBackAndForthByteForByte) {
    ed.select(1);
    ed.session.setSpeed(7);
    ed.session.renameTrain("renamed", 1);
    ed.session.newTrain();
    ed.session.copyTrain(1);
    writeAll(path(QStringLiteral("add.zqt")), blockBytes(richRecord(30)));
    ed.prompts.expectOpenFiles({path(QStringLiteral("add.zqt"))});
    ed.session.addTrainsFromFiles();
    ed.select(0);
    ed.prompts.expectQuestion(Answer::Yes);
    ed.session.deleteTrain(0);
    ed.session.moveTrain(0, +1);
    ed.session.setTrainType(6);
    ed.session.setFormationReversed(5, {true, false, true, false, true, false, true});
    const QByteArray edited = saveAs(QStringLiteral("edited.dat"));
    EXPECT_FALSE(titleDirty());

    undoAll();
    EXPECT_TRUE(ed.session.dirty()); // the saved point lies ahead
    EXPECT_TRUE(titleDirty());
    EXPECT_EQ(saveAs(QStringLiteral("undone.dat")), loaded);
    redoAll();
    EXPECT_TRUE(titleDirty());
    EXPECT_EQ(saveAs(QStringLiteral("redone.dat")), edited);
    EXPECT_EQ(ed.window.listBox.lineCount(), ed.session.list()->count());
    EXPECT_EQ(ed.window.countLabel, countText(ed.session.list()->count()));

    // Back to the file as loaded: clean, and replacing the document asks nothing.
    ed.load(path(QStringLiteral("TrainData.dat")));
    ed.select(2);
    ed.session.setFare(5);
    ed.session.undo();
    EXPECT_FALSE(ed.session.dirty());
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
    ed.session.redo();
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")) + " *");
    ed.session.undo();
    ed.prompts.clearLog();
    ed.session.newDataCommand();
    EXPECT_TRUE(ed.prompts.log().empty());
}

TEST_F(Undo, UndoShowsTheTrainItChangedOrTheLineAboveOneItTakesAway) {
    ed.select(2);
    ed.session.setSpeed(1);
    ed.select(0);
    ed.session.undo();
    EXPECT_EQ(ed.window.listBox.selected, 2);
    EXPECT_EQ(ed.session.current(), ed.session.list()->find(2));
    EXPECT_EQ(ed.session.current()->speed, richList(3)->find(2)->speed);

    ed.session.newTrain();
    ed.session.undo();
    EXPECT_EQ(ed.session.list()->count(), 3);
    EXPECT_EQ(ed.window.listBox.selected, 2); // the line above the train taken away
    ed.session.redo();
    EXPECT_EQ(ed.window.listBox.selected, 3);
    EXPECT_EQ(ed.session.current(), ed.session.list()->find(3));

    ed.session.moveTrain(3, -1);
    ed.session.undo();
    EXPECT_EQ(ed.window.listBox.selected, 3);
    EXPECT_EQ(ed.window.listBox.lines[3], kNewTrainName);
}

// New and Copy do not mark the document; taking them back leaves it clean.
TEST_F(Undo, StepsThatDoNotMarkKeepTheDocumentClean) {
    ed.select(0);
    ed.session.newTrain();
    ed.session.copyTrain(0);
    EXPECT_FALSE(ed.session.dirty());
    ed.session.undo();
    ed.session.undo();
    EXPECT_FALSE(ed.session.dirty());
    EXPECT_EQ(ed.session.list()->count(), 3);
    EXPECT_EQ(ed.window.titleWrites > 0, true);
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
}

// A save keeps the history; a step made where steps were undone drops the way back to the
// saved state, so the document stays dirty until it is saved again.
TEST_F(Undo, ASavedPointThatCanNoLongerBeReachedKeepsTheDocumentDirty) {
    ed.session.setSpeed(1);
    ed.session.setFare(2);
    saveAs(QStringLiteral("a.dat"));
    ed.session.undo();
    EXPECT_TRUE(ed.session.dirty());
    ed.session.redo();
    EXPECT_FALSE(ed.session.dirty());
    ed.session.undo();
    ed.session.setTrainId(3);
    ed.session.undo();
    EXPECT_TRUE(ed.session.dirty());
    ed.session.undo();
    EXPECT_TRUE(ed.session.dirty());
    saveAs(QStringLiteral("b.dat"));
    EXPECT_FALSE(ed.session.dirty());
}

// Closing the window releases the document; no step may be left pointing into its trains.
TEST_F(Undo, ClosingTheDocumentDropsItsSteps) {
    ed.session.setSpeed(1);
    ed.session.setFare(2);
    ed.session.undo();
    ed.prompts.expectQuestion(Answer::No);
    ASSERT_TRUE(ed.session.cancelCommand());
    EXPECT_EQ(ed.session.list(), nullptr);
    EXPECT_FALSE(ed.session.canUndo());
    EXPECT_FALSE(ed.session.canRedo());
}

TEST_F(Undo, ADisplayMakesNoStep) {
    // As the window's handlers do: the display stores back what it shows.
    ed.window.onShow = [&] {
        if (const TrainRecord* t = ed.session.current()) {
            ed.session.setSpeed(t->speed);
            ed.session.setNameEn(textOf(t->nameEn));
            ed.session.setTrainType(t->trainType);
        }
    };
    for (int line : {1, 2, -1})
        ed.select(line);
    EXPECT_FALSE(ed.session.canUndo());
    ed.session.setFare(9);
    ed.select(0);
    ed.session.undo();
    EXPECT_FALSE(ed.session.canUndo()); // one step: the fare
    EXPECT_FALSE(ed.session.dirty());
}

TEST_F(Undo, TypingInOneFieldIsOneStepUntilAnotherFieldOrTrainIsTouched) {
    ed.select(1);
    const TrainRecord before = *ed.session.current();
    for (std::int32_t v : {1, 12, 123})
        ed.session.setSpeed(v); // three keystrokes
    ed.session.undo();
    EXPECT_EQ(*ed.session.list()->find(1), before);
    EXPECT_FALSE(ed.session.canUndo());

    ed.session.redo();
    EXPECT_EQ(ed.session.list()->find(1)->speed, 123);
    ed.session.setSpeed(4); // a new step: an undo came between
    ed.session.setFare(5);  // another field
    ed.session.setSpeed(6); // the speed again: another step
    ed.select(2);
    ed.select(1);
    ed.session.setSpeed(7); // another train was touched between
    ed.session.endTyping();
    ed.session.setSpeed(8); // the window turned to another control between
    ed.session.setCapacity(0, 1);
    ed.session.setCapacity(1, 2); // another car position
    int steps = 0;
    while (ed.session.canUndo()) {
        ed.session.undo();
        ++steps;
    }
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(*ed.session.list()->find(1), before);
}

} // namespace
} // namespace zq::test
