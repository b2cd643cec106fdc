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
        while (ed.doc.canUndo())
            ed.doc.undo();
    }
    void redoAll() {
        while (ed.doc.canRedo())
            ed.doc.redo();
    }
    bool titleDirty() const { return ed.window.title.endsWith(QStringLiteral(" *")); }
    QByteArray loaded;
};

// Every kind of step, taken back to the loaded file and done again to the saved one, byte for
// byte; the dirty mark and the save question follow the saved point.
TEST_F(Undo, AMixOfEditsAndListChangesGoesBackAndForthByteForByte) {
    ed.select(1);
    ed.doc.setSpeed(7);
    ed.doc.setNameJa("renamed");
    ed.session.newTrain();
    ed.session.copyTrain();
    writeAll(path(QStringLiteral("add.zqt")), blockBytes(richRecord(30)));
    ed.prompts.expectOpenFiles({path(QStringLiteral("add.zqt"))});
    ed.session.addTrainsFromFiles();
    ed.select(0);
    ed.prompts.expectQuestion(Answer::Yes);
    ed.session.deleteTrain();
    ed.session.moveTrain(+1);
    ed.doc.setTrainType(6);
    ed.doc.setFormationReversed(5, {true, false, true, false, true, false, true});
    const QByteArray edited = saveAs(QStringLiteral("edited.dat"));
    EXPECT_FALSE(titleDirty());

    undoAll();
    EXPECT_TRUE(ed.doc.dirty()); // the saved point lies ahead
    EXPECT_TRUE(titleDirty());
    EXPECT_EQ(saveAs(QStringLiteral("undone.dat")), loaded);
    redoAll();
    EXPECT_TRUE(titleDirty());
    EXPECT_EQ(saveAs(QStringLiteral("redone.dat")), edited);
    EXPECT_EQ(ed.window.listBox.lineCount(), ed.doc.list()->count());
    EXPECT_EQ(ed.window.countLabel, countText(ed.doc.list()->count()));

    // Back to the file as loaded: clean, and replacing the document asks nothing.
    ed.load(path(QStringLiteral("TrainData.dat")));
    ed.select(2);
    ed.doc.setFare(5);
    ed.doc.undo();
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
    ed.doc.redo();
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")) + " *");
    ed.doc.undo();
    ed.prompts.clearLog();
    ed.session.newDataCommand();
    EXPECT_TRUE(ed.prompts.log().empty());
}

TEST_F(Undo, UndoShowsTheTrainItChangedOrTheLineAboveOneItTakesAway) {
    ed.select(2);
    ed.doc.setSpeed(1);
    ed.select(0);
    ed.doc.undo();
    EXPECT_EQ(ed.window.listBox.selected, 2);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(2));
    EXPECT_EQ(ed.doc.current()->speed, richList(3)->find(2)->speed);

    ed.session.newTrain();
    ed.doc.undo();
    EXPECT_EQ(ed.doc.list()->count(), 3);
    EXPECT_EQ(ed.window.listBox.selected, 2); // the line above the train taken away
    ed.doc.redo();
    EXPECT_EQ(ed.window.listBox.selected, 3);
    EXPECT_EQ(ed.doc.current(), ed.doc.list()->find(3));

    ed.session.moveTrain(-1);
    ed.doc.undo();
    EXPECT_EQ(ed.window.listBox.selected, 3);
    EXPECT_EQ(ed.window.listBox.lines[3], kNewTrainName);
}

// New and Copy do not mark the document; taking them back leaves it clean.
TEST_F(Undo, StepsThatDoNotMarkKeepTheDocumentClean) {
    ed.select(0);
    ed.session.newTrain();
    ed.session.copyTrain();
    EXPECT_FALSE(ed.doc.dirty());
    ed.doc.undo();
    ed.doc.undo();
    EXPECT_FALSE(ed.doc.dirty());
    EXPECT_EQ(ed.doc.list()->count(), 3);
    EXPECT_EQ(ed.window.titleWrites > 0, true);
    EXPECT_EQ(ed.window.title, fileTitle(QStringLiteral("TrainData.dat")));
}

// A save keeps the history; a step made where steps were undone drops the way back to the
// saved state, so the document stays dirty until it is saved again.
TEST_F(Undo, ASavedPointThatCanNoLongerBeReachedKeepsTheDocumentDirty) {
    ed.doc.setSpeed(1);
    ed.doc.setFare(2);
    saveAs(QStringLiteral("a.dat"));
    ed.doc.undo();
    EXPECT_TRUE(ed.doc.dirty());
    ed.doc.redo();
    EXPECT_FALSE(ed.doc.dirty());
    ed.doc.undo();
    ed.doc.setTrainId(3);
    ed.doc.undo();
    EXPECT_TRUE(ed.doc.dirty());
    ed.doc.undo();
    EXPECT_TRUE(ed.doc.dirty());
    saveAs(QStringLiteral("b.dat"));
    EXPECT_FALSE(ed.doc.dirty());
}

// Closing the window releases the document; no step may be left pointing into its trains.
TEST_F(Undo, ClosingTheDocumentDropsItsSteps) {
    ed.doc.setSpeed(1);
    ed.doc.setFare(2);
    ed.doc.undo();
    ed.prompts.expectQuestion(Answer::No);
    ASSERT_TRUE(ed.session.cancelCommand());
    EXPECT_EQ(ed.doc.list(), nullptr);
    EXPECT_FALSE(ed.doc.canUndo());
    EXPECT_FALSE(ed.doc.canRedo());
}

TEST_F(Undo, ADisplayMakesNoStep) {
    // As the window's handlers do: the display stores back what it shows.
    ed.window.onShow = [&] {
        if (const TrainRecord* t = ed.doc.current()) {
            ed.doc.setSpeed(t->speed);
            ed.doc.setNameEn(textOf(t->nameEn));
            ed.doc.setTrainType(t->trainType);
        }
    };
    for (int line : {1, 2, -1})
        ed.select(line);
    EXPECT_FALSE(ed.doc.canUndo());
    ed.doc.setFare(9);
    ed.select(0);
    ed.doc.undo();
    EXPECT_FALSE(ed.doc.canUndo()); // one step: the fare
    EXPECT_FALSE(ed.doc.dirty());
}

TEST_F(Undo, TypingInOneFieldIsOneStepUntilAnotherFieldOrTrainIsTouched) {
    ed.select(1);
    const TrainRecord before = *ed.doc.current();
    for (std::int32_t v : {1, 12, 123})
        ed.doc.setSpeed(v); // three keystrokes
    ed.doc.undo();
    EXPECT_EQ(*ed.doc.list()->find(1), before);
    EXPECT_FALSE(ed.doc.canUndo());

    ed.doc.redo();
    EXPECT_EQ(ed.doc.list()->find(1)->speed, 123);
    ed.doc.setSpeed(4); // a new step: an undo came between
    ed.doc.setFare(5);  // another field
    ed.doc.setSpeed(6); // the speed again: another step
    ed.select(2);
    ed.select(1);
    ed.doc.setSpeed(7); // another train was touched between
    ed.doc.endTyping();
    ed.doc.setSpeed(8); // the window turned to another control between
    ed.doc.setCapacity(0, 1);
    ed.doc.setCapacity(1, 2); // another car position
    int steps = 0;
    while (ed.doc.canUndo()) {
        ed.doc.undo();
        ++steps;
    }
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(*ed.doc.list()->find(1), before);
}

} // namespace
} // namespace zq::test
