// The window as a view of the document, driven by keys and clicks: the dirty title and the
// exit question after every kind of command and its undo and redo across a save; which command
// each key runs where the focus is; the empty document; one message per user action; undo and
// redo greyed; the description's byte limit.
#include "EditorHarness.h"
#include "Fixtures.h"
#include "res/EditorTemplate.h"
#include "ui/CollectionActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace zq {
namespace {

using namespace res::editor;
using test::PromptKind;

TrainRecord train(const char* ja, int speed) {
    TrainRecord t;
    writeText(t.nameJa, test::sjis(ja));
    writeText(t.nameEn, "Train");
    t.speed = speed;
    t.fare = 100;
    t.minCars = t.maxCars = t.standardCars = 2;
    return t;
}

class DocumentView : public ::testing::Test {
  protected:
    void SetUp() override {
        TrainList trains;
        trains.appendCopy(train("特急", 120));
        trains.appendCopy(train("普通", 80));
        trains.appendCopy(train("急行", 100));
        file = h.writeTrainData(QStringLiteral("TrainData.dat"), trains);
        TrainList one;
        one.appendCopy(train("回送", 60));
        extra = h.writeTrainData(QStringLiteral("Extra.dat"), one);
        h.load(file);
        h.prompts.clearLog();
    }
    // Back to the file as written, whatever was done.
    void reload() {
        if (h.dialog().document().dirty())
            h.prompts.expectQuestion(Answer::No);
        h.load(file);
        h.prompts.clearLog();
    }
    bool dirtyTitle() const { return h.title().endsWith(QStringLiteral(" *")); }
    // Whether closing asks the save question (answered Cancel: the window stays).
    bool exitAsks() {
        if (!h.dialog().document().dirty())
            return !h.dialog().session().confirmSave(SaveQuestion::Exit);
        h.prompts.expectQuestion(Answer::Cancel);
        const bool stays = !h.dialog().session().confirmSave(SaveQuestion::Exit);
        return stays && h.prompts.allConsumed();
    }
    void keyOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    void listFocus() {
        h.control(kTrainList)->setFocus();
        QCoreApplication::processEvents();
    }
    ui::CollectionActions& actions() { return *h.dialog().findChild<ui::CollectionActions*>(); }

    test::EditorHarness h;
    QString file;
    QString extra;
};

enum class Cmd { New, Copy, Add, Delete, Move, Field, Rename };

struct DirtyRow {
    const char* name;
    Cmd cmd;
    bool marks; // done forward, the command marks the document (a step done again always does)
};

// Each command; then after it / after undo / after redo / after save then undo / after save
// then undo then redo: the title's mark and the exit question always agree with the file.
TEST_F(DocumentView, DirtyTitleAndExitQuestionFollowTheSavedFile) {
    const DirtyRow rows[] = {
        {"new", Cmd::New, false},      {"copy", Cmd::Copy, false}, {"add", Cmd::Add, true},
        {"delete", Cmd::Delete, true}, {"move", Cmd::Move, true},  {"field", Cmd::Field, true},
        {"rename", Cmd::Rename, true},
    };
    const auto run = [this](Cmd cmd) {
        switch (cmd) {
        case Cmd::New:
            h.click(kNewTrain);
            break;
        case Cmd::Copy:
            h.click(kCopyTrain);
            break;
        case Cmd::Add:
            h.prompts.expectOpenFiles({extra});
            listFocus();
            keyOnFocus(Qt::Key_Insert);
            break;
        case Cmd::Delete:
            h.prompts.expectQuestion(Answer::Yes);
            listFocus();
            keyOnFocus(Qt::Key_Delete);
            break;
        case Cmd::Move:
            listFocus();
            keyOnFocus(Qt::Key_Down, Qt::AltModifier);
            break;
        case Cmd::Field:
            h.type(kSpeed, QStringLiteral("5"));
            break;
        case Cmd::Rename:
            h.type(kNameJa, QStringLiteral("X"));
            break;
        }
        listFocus(); // typing ends
    };
    const auto undo = [this] { keyOnFocus(Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [this] { keyOnFocus(Qt::Key_Y, Qt::ControlModifier); };
    const auto save = [this] {
        h.prompts.expectSaveFile(h.path(QStringLiteral("saved.dat")));
        h.click(kSave);
        listFocus();
    };
    for (const DirtyRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto expectDirty = [&](bool dirty, const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(dirtyTitle(), dirty);
            EXPECT_EQ(exitAsks(), dirty);
        };
        h.load(file);
        h.clickLine(1);
        run(row.cmd);
        expectDirty(row.marks, "after it");
        undo();
        expectDirty(false, "after undo");
        redo();
        expectDirty(true, "after redo");
        save();
        expectDirty(false, "after save");
        undo();
        expectDirty(true, "after save then undo");
        redo();
        expectDirty(false, "after save then undo then redo");
        EXPECT_TRUE(h.prompts.allConsumed());
        save(); // clean for the next load
    }
}

enum class Focus { List, LineEdit, Description, ClosedDropDown, OpenDropDown, UpDownEdit };
enum class Ran { Nothing, MoveUp, MoveDown, Undo, Redo, Delete, Add };

const char* focusName(Focus f) {
    const char* names[] = {"list",           "line edit",   "description", "closed drop-down",
                           "open drop-down", "up-down edit"};
    return names[int(f)];
}

// Focus × key: the command each key runs, and nothing else. The train list's own keys (Alt+Up,
// Alt+Down, Delete, Insert) act only there; Ctrl+Z and Ctrl+Y are the document's everywhere but
// in an open list, which has the keyboard to itself.
TEST_F(DocumentView, EachKeyRunsItsCommandOnlyWhereItBelongs) {
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
        {"Delete", Qt::Key_Delete, {}},
        {"Insert", Qt::Key_Insert, {}},
        {"F4", Qt::Key_F4, {}},
    };
    const auto expected = [](Focus f, const Key& k) {
        const bool list = f == Focus::List;
        const bool open = f == Focus::OpenDropDown;
        switch (k.key) {
        case Qt::Key_Up:
            return list ? Ran::MoveUp : Ran::Nothing;
        case Qt::Key_Down:
            return list ? Ran::MoveDown : Ran::Nothing;
        case Qt::Key_Z:
            return open ? Ran::Nothing : Ran::Undo;
        case Qt::Key_Y:
            return open ? Ran::Nothing : Ran::Redo;
        case Qt::Key_Delete:
            return list ? Ran::Delete : Ran::Nothing;
        case Qt::Key_Insert:
            return list ? Ran::Add : Ran::Nothing;
        }
        return Ran::Nothing;
    };
    for (Focus f : {Focus::List, Focus::LineEdit, Focus::Description, Focus::ClosedDropDown,
                    Focus::OpenDropDown, Focus::UpDownEdit}) {
        for (const Key& k : keys) {
            SCOPED_TRACE(testing::Message() << focusName(f) << " × " << k.name);
            reload();
            h.clickLine(1);
            h.replaceText(kFare, QStringLiteral("7")); // a step to take back
            listFocus();
            h.replaceText(kSpeed, QStringLiteral("9")); // a step taken back, to do again
            listFocus();
            h.dialog().document().undo();
            h.prompts.clearLog();
            const Ran ran = expected(f, k);
            if (ran == Ran::Delete)
                h.prompts.expectQuestion(Answer::No);
            if (ran == Ran::Add)
                h.prompts.expectOpenFiles({});
            auto* type = h.combo(kType);
            switch (f) {
            case Focus::List:
                listFocus();
                break;
            case Focus::LineEdit:
                h.focus(kNameEn);
                break;
            case Focus::Description:
                h.focus(kDescription);
                break;
            case Focus::ClosedDropDown:
                type->setFocus();
                break;
            case Focus::OpenDropDown:
                type->setFocus();
                type->showPopup();
                QCoreApplication::processEvents();
                break;
            case Focus::UpDownEdit:
                h.focus(kMinCars);
                break;
            }
            keyOnFocus(k.key, k.modifiers);
            QCoreApplication::processEvents();
            const TrainList& trains = h.trains();
            ASSERT_EQ(trains.count(), 3); // nothing added or deleted
            const bool movedUp = trains.find(0)->speed == 80;
            const bool movedDown = trains.find(2)->speed == 80 || trains.find(2)->speed == 9;
            const TrainRecord& second = *trains.find(movedUp ? 0 : movedDown ? 2 : 1);
            EXPECT_EQ(movedUp, ran == Ran::MoveUp);
            EXPECT_EQ(movedDown, ran == Ran::MoveDown);
            EXPECT_EQ(second.fare == 100, ran == Ran::Undo);
            EXPECT_EQ(second.speed == 9, ran == Ran::Redo);
            EXPECT_EQ(h.prompts.log(PromptKind::Question).size(), ran == Ran::Delete ? 1u : 0u);
            EXPECT_EQ(h.prompts.log(PromptKind::OpenFiles).size(), ran == Ran::Add ? 1u : 0u);
            EXPECT_TRUE(h.prompts.allConsumed());
            if (f == Focus::OpenDropDown || f == Focus::ClosedDropDown) {
                // Alt+Down and F4 keep their platform meaning: they open (or close) the list;
                // no other key opens it.
                const bool toggles = k.key == Qt::Key_Down || k.key == Qt::Key_F4;
                const bool shown = type->view()->isVisible();
                EXPECT_EQ(shown, (f == Focus::OpenDropDown) != toggles);
                type->hidePopup();
            }
        }
    }
}

// A file of 0 trains: nothing shown, nothing editable, nothing stored; a train that becomes
// current (added, then the add taken back and done again) is shown and takes the edits.
TEST_F(DocumentView, TheEmptyDocumentShowsNothingAndStoresNothing) {
    const QString empty = h.path(QStringLiteral("empty.dat"));
    test::writeAll(empty, test::trainDataBytes(0, {}));
    h.load(empty);
    const auto expectEmpty = [this] {
        for (int id : {kNameJa, kNameEn, kSpeed, kFare, kDescription, kTrainId, kMinCars,
                       kImageFolder, kLighting, imageNumberId(0)}) {
            EXPECT_FALSE(h.control(id)->isEnabled()) << id;
            EXPECT_EQ(h.text(id), QString()) << id;
        }
        for (int id : {kType, kCompany}) {
            EXPECT_FALSE(h.control(id)->isEnabled()) << id;
            EXPECT_EQ(h.combo(id)->currentIndex(), -1) << id;
        }
    };
    expectEmpty();
    // Typing into each kind of control reaches nothing.
    h.type(kSpeed, QStringLiteral("5"));
    h.type(kDescription, QStringLiteral("x"));
    h.type(kNameJa, QStringLiteral("x"));
    h.stepUp(kStartSoundUpDown);
    QTest::keyClick(h.control(kType), Qt::Key_Down); // disabled: the key goes nowhere
    expectEmpty();
    EXPECT_FALSE(dirtyTitle());
    EXPECT_FALSE(h.dialog().document().canUndo());

    h.prompts.expectOpenFiles({extra});
    listFocus();
    keyOnFocus(Qt::Key_Insert);
    ASSERT_EQ(h.trains().count(), 1);
    EXPECT_TRUE(h.control(kSpeed)->isEnabled());
    EXPECT_EQ(h.text(kNameJa), QStringLiteral("回送"));
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("60"));
    h.replaceText(kSpeed, QStringLiteral("75"));
    EXPECT_EQ(h.trains().find(0)->speed, 75);
    listFocus();
    keyOnFocus(Qt::Key_Z, Qt::ControlModifier); // the speed
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("60"));
    keyOnFocus(Qt::Key_Z, Qt::ControlModifier); // the add
    EXPECT_EQ(h.trains().count(), 0);
    expectEmpty();
    keyOnFocus(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("60"));
    EXPECT_TRUE(h.control(kSpeed)->isEnabled());
    h.prompts.expectSaveFile(h.path(QStringLiteral("out.dat")));
    h.click(kSave);
    EXPECT_EQ(test::readAll(h.path(QStringLiteral("out.dat"))).size(), 12 + 3660);
}

// An invalid value in 列車ID: each user action reports it once, whatever it sets off.
TEST_F(DocumentView, AnInvalidValueIsReportedOncePerAction) {
    const char* actions[] = {"click a line", "Ctrl+Z", "Alt+Up", "Insert", "Delete", "Ctrl+F"};
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        reload();
        h.clickLine(1);
        h.replaceText(kFare, QStringLiteral("7")); // something to take back
        h.focus(kTrainId);
        QTest::keyClick(h.control(kTrainId), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(h.control(kTrainId), Qt::Key_Delete); // empty: no number
        h.prompts.clearLog();
        h.prompts.expectMessage(QStringLiteral("0 以上の整数を入力してください。"));
        const std::string name = action;
        if (name == "click a line") {
            h.clickLine(2);
        } else if (name == "Ctrl+Z") {
            keyOnFocus(Qt::Key_Z, Qt::ControlModifier);
        } else if (name == "Ctrl+F") {
            h.prompts.expectText(std::nullopt);
            keyOnFocus(Qt::Key_F, Qt::ControlModifier);
        } else {
            if (name == "Insert")
                h.prompts.expectOpenFiles({});
            if (name == "Delete")
                h.prompts.expectQuestion(Answer::No);
            listFocus();
            keyOnFocus(name == "Alt+Up"   ? Qt::Key_Up
                       : name == "Insert" ? Qt::Key_Insert
                                          : Qt::Key_Delete,
                       name == "Alt+Up" ? Qt::AltModifier : Qt::NoModifier);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(h.prompts.log(PromptKind::Message).size(), 1u);
        EXPECT_TRUE(h.prompts.allConsumed());
    }
}

// Undo and redo in the window's menu follow what the document can take back or do again.
TEST_F(DocumentView, UndoAndRedoAreGreyedWhenThereIsNothingToDo) {
    QAction* undo = actions().undo();
    QAction* redo = actions().redo();
    const auto state = [&] { return std::pair(undo->isEnabled(), redo->isEnabled()); };
    EXPECT_EQ(state(), std::pair(false, false));
    h.clickLine(0);
    h.replaceText(kSpeed, QStringLiteral("1"));
    EXPECT_EQ(state(), std::pair(true, false));
    keyOnFocus(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state(), std::pair(false, true));
    keyOnFocus(Qt::Key_Z, Qt::ControlModifier); // greyed: nothing happens
    EXPECT_EQ(h.trains().find(0)->speed, 120);
    keyOnFocus(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state(), std::pair(true, false));
    reload();
    EXPECT_EQ(state(), std::pair(false, false));
}

// 日本語説明 holds 416 bytes (a line break is one): typed, pasted or committed text is cut at a
// character to what fits, so that the field always shows what the train holds.
TEST_F(DocumentView, TheDescriptionTakesWhatItsFieldHolds) {
    h.clickLine(0);
    auto* description = static_cast<QPlainTextEdit*>(h.control(kDescription));
    const auto stored = [&] { return textOf(h.trains().find(0)->descriptionJa); };
    const auto replaceWith = [&](const QString& text) {
        h.focus(kDescription);
        description->selectAll();
        QTest::keyClicks(description, text);
    };
    // Keys: 415 letters, a line break, then nothing more.
    replaceWith(QString(415, u'a'));
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QStringLiteral("bc"));
    EXPECT_EQ(stored(), std::string(415, 'a') + "\n");
    EXPECT_EQ(description->toPlainText(), QString(415, u'a') + u'\n');
    // An input method's commit of two-byte characters: cut at a character.
    replaceWith(QString(413, u'a'));
    test::typeText(description, QStringLiteral("あいう"));
    EXPECT_EQ(stored(), std::string(413, 'a') + test::sjis("あ"));
    EXPECT_EQ(description->toPlainText(), QString(413, u'a') + QStringLiteral("あ"));
    // A paste.
    replaceWith(QStringLiteral("x"));
    QApplication::clipboard()->setText(QString(500, u'p'));
    description->paste();
    EXPECT_EQ(stored().size(), 416u);
    EXPECT_EQ(description->toPlainText().size(), 416);
    // Moving the focus in and out of it is no edit.
    reload();
    h.clickLine(0);
    h.focus(kNameJa);
    h.focus(kDescription);
    listFocus();
    EXPECT_FALSE(dirtyTitle());
    EXPECT_FALSE(h.dialog().document().canUndo());
}

} // namespace
} // namespace zq
