// The collection commands, undo and redo, find and file drops in the real window: its context
// menus and keys, typing grouped into one step, and a drop answered in a real message box.
#include "EditorHarness.h"
#include "Fixtures.h"
#include "res/EditorTemplate.h"
#include "ui/CollectionActions.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace zq {
namespace {

using namespace res::editor;
using test::PromptKind;

TrainRecord namedTrain(const std::string& ja, const std::string& en, int speed) {
    TrainRecord t;
    writeText(t.nameJa, ja);
    writeText(t.nameEn, en);
    t.speed = speed;
    return t;
}

class CollectionWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        TrainList trains;
        trains.appendCopy(namedTrain(test::sjis("特急"), "Limited Express", 120));
        trains.appendCopy(namedTrain(test::sjis("普通"), "Local", 80));
        trains.appendCopy(namedTrain(test::sjis("急行"), "Express", 100));
        file = h.writeTrainData(QStringLiteral("TrainData.dat"), trains);
        loaded = test::readAll(file);
        h.load(file);
        h.prompts.clearLog();
    }
    bool dirtyTitle() const { return h.title().endsWith(QStringLiteral(" *")); }
    // Drops `path` onto a control, as a file manager does, and lets the window answer.
    void drop(int id, const QString& path) { drop(id, QStringList{path}); }
    void drop(int id, const QStringList& paths) {
        QWidget* target = h.control(id);
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QCoreApplication::processEvents(); // the file opens once the drop is answered
    }

    test::EditorHarness h;
    QString file;
    QByteArray loaded;
};

TEST_F(CollectionWindow, TheTrainListCarriesTheCommandsInItsContextMenuAndKeys) {
    QListWidget* list = h.list();
    EXPECT_EQ(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (QAction* a : list->actions())
        texts << a->text();
    // The overview's entry follows the collection commands.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("追加読込..."), QStringLiteral("削除"),
                                  QStringLiteral("上へ移動"), QStringLiteral("下へ移動"),
                                  QStringLiteral("一覧表示...")}));
    // Insert: add from files, the selection and the train shown as they were.
    h.clickLine(1);
    test::writeAll(h.path(QStringLiteral("one.zqt")), test::blockBytes(namedTrain("x", "X", 1)));
    h.prompts.expectOpenFiles({h.path(QStringLiteral("one.zqt"))});
    h.key(kTrainList, Qt::Key_Insert);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(h.text(kCount), QStringLiteral("列車数4"));
    EXPECT_EQ(h.selectedLine(), 1);
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("80"));
    EXPECT_TRUE(dirtyTitle());

    // Alt+Down in an edit is the edit's: nothing moves.
    h.focus(kFare);
    QTest::keyClick(h.control(kFare), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(h.selectedLine(), 1);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("普通"));
    // Alt+Down in the list: the selected train moves and stays shown.
    h.focus(kTrainList);
    h.key(kTrainList, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(h.selectedLine(), 2);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("普通"));
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("80"));

    // Delete on the list: the question, then the line that took its place is shown.
    h.prompts.expectQuestion(Answer::Yes, QStringLiteral("列車「普通」を削除しますか？"));
    h.focus(kTrainList);
    h.key(kTrainList, Qt::Key_Delete);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(h.selectedLine(), 2);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("x"));
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("1"));
    EXPECT_EQ(h.text(kCount), QStringLiteral("列車数3"));

    // Delete in an edit is the edit's own.
    h.type(kNameEn, QStringLiteral("ab"));
    QTest::keyClick(h.control(kNameEn), Qt::Key_Home);
    h.key(kNameEn, Qt::Key_Delete);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(h.text(kNameEn), QStringLiteral("Xab").mid(1));

    // The window's context menu takes the typing back in one step.
    QWidget* button = h.control(kNewTrain);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &menuKey);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* undo = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("元に戻す"))
            undo = a;
    ASSERT_NE(undo, nullptr);
    menu->setActiveAction(undo);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(h.text(kNameEn), QStringLiteral("X"));
    EXPECT_EQ(list->count(), 3);
}

// Ctrl+Z inside an edit takes back what was stored, not only the text; typing in one field is
// one step until another control is turned to.
TEST_F(CollectionWindow, CtrlZInAnEditIsTheDocumentsUndoAndTypingIsOneStep) {
    h.type(kSpeed, QStringLiteral("55")); // 12055: one step
    h.type(kFare, QStringLiteral("1"));   // another field
    h.focus(kSpeed);                      // back to the speed, turned to anew
    h.type(kSpeed, QStringLiteral("9"));
    EXPECT_EQ(h.current().speed, 120559);
    for (const int speed : {12055, 12055, 120}) {
        h.key(kSpeed, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(h.current().speed, speed);
        EXPECT_EQ(h.text(kSpeed), QString::number(speed));
    }
    EXPECT_EQ(h.current().fare, 0);
    EXPECT_FALSE(dirtyTitle());
    EXPECT_FALSE(h.dialog().document().canUndo());
    h.key(kSpeed, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(h.current().speed, 12055);
    EXPECT_TRUE(dirtyTitle());
    h.key(kFare, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo as well
    EXPECT_EQ(h.text(kFare), QStringLiteral("1"));

    // Undone to the loaded state, the document saves to the very bytes it came from.
    while (h.dialog().document().canUndo())
        QTest::keyClick(h.control(kDescription), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(dirtyTitle());
    h.prompts.expectSaveFile(h.path(QStringLiteral("again.dat")));
    h.click(kSave);
    EXPECT_EQ(test::readAll(h.path(QStringLiteral("again.dat"))), loaded);
}

TEST_F(CollectionWindow, ShowingTrainsMakesNoUndoStep) {
    for (int line : {2, 0, 1, 2})
        h.clickLine(line);
    h.pick(kFormation, 5);
    h.pick(kCarPosition, 6);
    h.stepUp(kPatternUpDown, 3);
    h.clickLine(0);
    EXPECT_FALSE(h.dialog().document().canUndo());
    EXPECT_FALSE(dirtyTitle());
}

TEST_F(CollectionWindow, FindSelectsTheNextMatchWrappingAroundOrSaysThereIsNone) {
    h.prompts.expectText(QStringLiteral("EXPRESS"));
    QTest::keyClick(h.control(kSpeed), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(h.selectedLine(), 0);
    EXPECT_EQ(h.text(kNameEn), QStringLiteral("Limited Express"));
    QTest::keyClick(h.control(kSpeed), Qt::Key_F3);
    EXPECT_EQ(h.selectedLine(), 2);
    QTest::keyClick(h.list(), Qt::Key_F3);
    EXPECT_EQ(h.selectedLine(), 0);
    h.prompts.expectText(QStringLiteral("新幹線")).expectMessage();
    QTest::keyClick(h.control(kSpeed), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(h.selectedLine(), 0);
    EXPECT_FALSE(dirtyTitle());
}

TEST_F(CollectionWindow, ADropOntoADirtyDocumentAsksFirst) {
    TrainList other;
    other.appendNew();
    other.appendNew();
    const QString otherFile = h.writeTrainData(QStringLiteral("Other.dat"), other);
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        h.type(kSpeed, QStringLiteral("1"));
        ASSERT_TRUE(dirtyTitle());
        h.prompts.expectQuestion(answer,
                                 QStringLiteral("データが変更されています。保存しますか？"));
        if (answer == Answer::Yes)
            h.prompts.expectSaveFile(h.path(QStringLiteral("kept.dat")));
        // Onto an edit, which would take the file's name as text, or anywhere else.
        drop(answer == Answer::No    ? kDescription
             : answer == Answer::Yes ? kCount
                                     : kSpeed,
             otherFile);
        EXPECT_TRUE(h.prompts.allConsumed());
        EXPECT_EQ(h.list()->count(), answer == Answer::Cancel ? 3 : 2);
        EXPECT_EQ(dirtyTitle(), answer == Answer::Cancel);
        if (answer != Answer::Cancel) {
            EXPECT_EQ(h.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - Other.dat - "));
            h.load(file); // back to the three trains for the next answer
        }
    }
    EXPECT_EQ(test::readAll(h.path(QStringLiteral("kept.dat"))).size(), 12 + 3 * 3660);

    // A file that cannot be read: the message naming it, and the old document stays.
    h.prompts.expectMessage(QStringLiteral("ファイルオープンエラー\n") +
                            h.path(QStringLiteral("missing.zqt")));
    drop(kTrainList, h.path(QStringLiteral("missing.zqt")));
    EXPECT_EQ(h.list()->count(), 3);

    // Several files: the first is opened and the message says so; none is dropped silently.
    h.prompts.expectMessage(
        QStringLiteral("一度に開けるファイルは1つです。「TrainData.dat」だけを開きました。"));
    drop(kTrainList, QStringList{file, h.path(QStringLiteral("missing.zqt"))});
    EXPECT_TRUE(h.prompts.allConsumed());
    EXPECT_EQ(h.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - TrainData.dat - "));
}

// Waits for the real message box and presses `key` in it once it is shown.
void pressInMessageBox(Qt::Key key, QString* text) {
    QTimer::singleShot(10, [key, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            pressInMessageBox(key, text);
            return;
        }
        *text = box->text();
        QTest::keyClick(box, key);
    });
}

TEST(CollectionWindowRealPrompts, ADropAnsweredInTheRealQuestionBox) {
    QTemporaryDir folder;
    const QString otherFile = folder.filePath(QStringLiteral("Other.zqt"));
    test::writeAll(otherFile, test::blockBytes(namedTrain("z", "Z", 7)));
    EditorDialog editor; // the real message boxes
    editor.show();
    editor.activateWindow();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.document().setSpeed(5);
    for (const auto& [key, count] : {std::pair{Qt::Key_Escape, 1}, std::pair{Qt::Key_N, 1}}) {
        QString asked;
        pressInMessageBox(key, &asked);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(otherFile)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&editor, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&editor, &dropped);
        ASSERT_TRUE(dropped.isAccepted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, QStringLiteral("データが変更されています。保存しますか？"));
        EXPECT_EQ(editor.document().list()->count(), count);
        if (key == Qt::Key_Escape) { // Cancel: the edited new document stays
            EXPECT_EQ(editor.document().current()->speed, 5);
            EXPECT_TRUE(editor.windowTitle().endsWith(QStringLiteral(" *")));
        } else { // No: the file is imported
            EXPECT_EQ(editor.document().current()->speed, 7);
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - Other.zqt - "));
        }
    }

    // Find asks in the real text box; Delete asks Yes or No in the real question box.
    bool typed = false;
    QTimer::singleShot(10, [&typed] {
        QWidget* box = QApplication::activeModalWidget();
        auto* field = box ? box->findChild<QLineEdit*>() : nullptr;
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QStringLiteral("z"));
        QTest::keyClick(field, Qt::Key_Return);
        typed = true;
    });
    QApplication::setActiveWindow(&editor); // the message boxes had it
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    auto* list = editor.controlAs<QListWidget>(kTrainList);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(typed);
    EXPECT_EQ(editor.trainListBox().selectedLine(), 0);
    editor.session().newTrain();
    QString asked;
    pressInMessageBox(Qt::Key_Y, &asked);
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(asked, QStringLiteral("列車「z」を削除しますか？"));
    EXPECT_EQ(editor.document().list()->count(), 1);
    editor.document().markSaved();
    editor.hide();
}

} // namespace
} // namespace zq
