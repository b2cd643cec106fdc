// The dialog toolkit on its own: dialog units, number reading, file-dialog filters, the
// notifications and their lockout, up-down controls and the edit behaviours, on a small
// template of its own.
#include "EditorHarness.h"
#include "ui/DialogPrompts.h"
#include "ui/ListBoxLines.h"
#include "ui/toolkit/DialogUnits.h"
#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/GroupFrame.h"
#include "ui/toolkit/NumberText.h"
#include "ui/toolkit/RichEditControl.h"
#include "ui/toolkit/TemplateDialog.h"
#include "ui/toolkit/UpDownControl.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace zq::ui {
namespace {

// Exercises the dialog toolkit piece by piece: first the pure conversions (dialog units, the two
// number readers, file-dialog filter strings), then the real prompts on the offscreen platform,
// then a TemplateDialog built from kTemplate. The prompt tests arm a zero-delay timer through
// whenUp before making the blocking call, so the answer runs inside the modal dialog's own event
// loop. ToolkitTest counts every notification per control id in count and clears that map once
// setup is done, so each test sees only what its own actions cause. Controls are driven with QTest
// clicks, keys and hand-built events. Results are read back through controlText, the count map and
// the widgets' own state.
TEST(DialogUnitsTest, ConvertsAsTheDialogFontMeasures) {
    const DialogUnits du(6, 13);
    const struct {
        int units, x, y;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {4, 6, 7}, {8, 12, 13}, {355, 533, 577}, {465, 698, 756}};
    for (const auto& c : cases) {
        // The expected values are units×6/4 and units×13/8 rounded to nearest with halves going
        // up: 1 gives 1.5 → 2 across and 1.625 → 2 down, and 355 gives 532.5 → 533 and 576.875 →
        // 577.
        EXPECT_EQ(du.x(c.units), c.x) << c.units;
        EXPECT_EQ(du.y(c.units), c.y) << c.units;
    }
    // Each of the four numbers is converted on its own, so the last two are sizes, not right and
    // bottom edges: 5 → 7.5 → 8, 55 → 89.375 → 89, 130 → 195, 405 → 658.125 → 658.
    EXPECT_EQ(du.rect(5, 55, 130, 405), QRect(8, 89, 195, 658));
}

TEST(NumberTextTest, OwnNumberReadsASignedPrefixAndNeverFails) {
    // Leading blanks and tabs are skipped and a minus sign is read, but a plus is not, so "+5"
    // yields 0. Reading stops at the first non-digit, so "12 34" gives 12. A value outside int32,
    // such as 2147483648, yields 0 rather than being clamped, while -2147483648 itself is still in
    // range.
    const std::map<QString, std::int32_t> cases = {
        {"123", 123},
        {"  -45x", -45},
        {"abc", 0},
        {"", 0},
        {"+5", 0},
        {"\t7", 7},
        {"007", 7},
        {"-", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"99999999999", 0},
        {"12 34", 12},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ownNumber(text), value) << text.toStdString();
}

TEST(NumberTextTest, ExchangeNumberAcceptsOnlyAnUnsignedWholeNumber) {
    // Blanks are allowed on both sides of the number, and so is one leading plus. Anything else
    // left over, a minus sign or an empty string gives nullopt. A number too big for uint32, from
    // 4294967296 upward, is clamped to 4294967295 rather than refused.
    const std::map<QString, std::optional<std::uint32_t>> cases = {
        {"7", 7u},
        {" +7 ", 7u},
        {"\t12\t", 12u},
        {"0", 0u},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"7a", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999", 4294967295u},
        {"4294967296", 4294967295u},
        {"4294967295", 4294967295u},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(exchangeNumber(text), value) << text.toStdString();
}

TEST(DialogPromptsTest, FiltersBecomeQtNameFilters) {
    // Each filter is pairs of description and pattern list separated by '|' and ended by '||'. In
    // the first two cases the description already ends in its pattern and comes through unchanged.
    // In the third, the ';'-separated patterns are appended in parentheses with spaces between
    // them.
    const std::map<QString, QStringList> cases = {
        {QStringLiteral("ZqTrainDataファイル(*.dat)|*.dat||"),
         {QStringLiteral("ZqTrainDataファイル(*.dat)")}},
        {QStringLiteral("zqtファイル(*.zqt)|*.zqt||"), {QStringLiteral("zqtファイル(*.zqt)")}},
        {QStringLiteral("Text|*.txt;*.md|All|*.*||"),
         {QStringLiteral("Text (*.txt *.md)"), QStringLiteral("All (*.*)")}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(DialogPrompts::nameFilters(filter), expected) << filter.toStdString();
}

// The real prompts, answered on the offscreen platform as a person would answer them.
class RealPromptsTest : public ::testing::Test {
  protected:
    // Runs `answer` on the modal dialog as soon as it is up.
    template <typename Dialog> void whenUp(std::function<void(Dialog*)> answer) {
        // The prompt call that follows whenUp blocks in the dialog's own event loop, and this
        // zero-delay timer fires inside that loop once the dialog is the active modal widget;
        // armed after the call, it would come too late.
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // ASSERT inside a void lambda returns from the lambda alone, so the checks after it
            // are skipped but the test goes on.
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
            // Dialogs the answer failed to close would block the test for good.
            QTimer::singleShot(1000, [] {
                // Rejecting each still-open modal dialog in turn hands control back to the blocked
                // prompt call, so the test can finish and report the failure.
                while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    ADD_FAILURE() << "a dialog stayed open: " << open->metaObject()->className();
                    open->done(QDialog::Rejected);
                }
            });
        });
    }
    // owner is declared before prompts, so it exists when prompts is built with its address, and
    // it is destroyed after prompts.
    QWidget owner;
    DialogPrompts prompts{&owner};
    // A fresh temporary folder per test gives the file dialogs a known directory to start in.
    QTemporaryDir folder;
};

TEST_F(RealPromptsTest, MessageBoxIsAWarningWithOkAndTheApplicationsName) {
    QString caption;
    whenUp<QMessageBox>([&](QMessageBox* box) {
        // The title is copied out because the box no longer exists once showMessage returns.
        caption = box->windowTitle();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->text(), QStringLiteral("ファイルオープンエラー"));
        // Return presses Ok, the only button, which closes the box and lets showMessage return.
        QTest::keyClick(box, Qt::Key_Return);
    });
    prompts.showMessage(QStringLiteral("ファイルオープンエラー"));
    EXPECT_EQ(caption, QCoreApplication::applicationName());
}

TEST_F(RealPromptsTest, QuestionBoxDefaultsToYesAndEscapeCancels) {
    const struct {
        Qt::Key key;
        Answer answer;
    } cases[] = {
        {Qt::Key_Return, Answer::Yes}, {Qt::Key_Escape, Answer::Cancel}, {Qt::Key_N, Answer::No}};
    for (const auto& c : cases) {
        // The lambda captures c by reference, which holds because askYesNoCancel blocks until the
        // lambda has run within this same iteration.
        whenUp<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("データの保存確認"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            // Yes being the default is what lets Return in the first case answer Yes; Escape maps
            // to Cancel.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
            if (c.key == Qt::Key_N)
                box->button(QMessageBox::No)->click();
            else
                QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(prompts.askYesNoCancel(QStringLiteral("データの保存確認"), QStringLiteral("q")),
                  c.answer);
    }
}

TEST_F(RealPromptsTest, FileDialogsCarryFilterSuffixInitialNameAndOptions) {
    // An existing file is given as the initial name, and the dialog is expected to open in that
    // file's folder.
    const QString existing = folder.filePath(QStringLiteral("TrainData.dat"));
    // Opening for writing creates an empty file at that path.
    QFile(existing).open(QIODevice::WriteOnly);
    FileDialogRequest save;
    save.kind = FileDialogRequest::Kind::Save;
    save.filter = QStringLiteral("ZqTrainDataファイル(*.dat)|*.dat||");
    save.defaultExtension = QStringLiteral("dat");
    save.initialName = existing;
    save.overwritePrompt = true;
    whenUp<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("ZqTrainDataファイル(*.dat)")});
        EXPECT_EQ(d->defaultSuffix(), QStringLiteral("dat"));
        // overwritePrompt set to true means Qt's DontConfirmOverwrite option stays off.
        EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(QDir(d->directory()).absolutePath(), QDir(folder.path()).absolutePath());
        // A name chosen without extension gets the default one.
        d->selectFile(QStringLiteral("new"));
        // accept is queued so that it runs from the dialog's event loop after this lambda has
        // returned, with the selection already made.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    const auto saved = prompts.chooseFile(save);
    ASSERT_TRUE(saved);
    // The bare name "new" came back with the default suffix "dat" added, in the folder the dialog
    // started in.
    EXPECT_EQ(saved->fileName, QStringLiteral("new.dat"));
    EXPECT_EQ(saved->path, QDir(folder.path()).absoluteFilePath(QStringLiteral("new.dat")));

    // The open request reuses the save request's filter, extension and initial name, changing only
    // kind, must-exist and overwrite prompt.
    FileDialogRequest open = save;
    open.kind = FileDialogRequest::Kind::Open;
    open.fileMustExist = true;
    open.overwritePrompt = false;
    whenUp<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        // Rejecting makes chooseFile return an empty optional, which tests false.
        d->reject();
    });
    EXPECT_FALSE(prompts.chooseFile(open));
    // The dialogs kept their history in a temporary folder, not in the user's settings.
    const QString settings =
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    // This holds only if the QtProject user-scope settings file resolves somewhere under
    // QDir::tempPath, so any history the dialogs saved went there.
    EXPECT_TRUE(settings.startsWith(QDir::tempPath() + QLatin1Char('/'))) << settings.toStdString();
}

using enum res::ControlKind;
// The tests address controls by the second number of each row: 10 to 21, and 1 for the default
// push button. The flags mark 12 as digits-only, 13 as read-only and 20 as sorted. Up-down row 11
// comes right after edit 10, which the tests expect to be its buddy.
constexpr std::array kRows{
    res::ControlRow{0, 10, Edit, "", 5, 5, 60, 12},
    res::ControlRow{1, 11, UpDown, "", 0, 0, 10, 12},
    res::ControlRow{2, 12, Edit, "", 5, 20, 60, 12, res::kDigits},
    res::ControlRow{3, 13, Edit, "", 5, 35, 60, 12, res::kReadOnly},
    res::ControlRow{4, 14, CheckBox, "box", 5, 50, 40, 10},
    res::ControlRow{5, 15, DropDownList, "", 5, 65, 60, 60},
    res::ControlRow{6, 16, ListBox, "", 70, 5, 60, 60},
    res::ControlRow{7, 17, PushButton, "push", 70, 70, 40, 14},
    res::ControlRow{8, 18, RichEdit, "", 5, 90, 100, 30},
    res::ControlRow{9, 19, Label, "label", 5, 125, 40, 8},
    res::ControlRow{10, 1, DefaultPushButton, "OK", 70, 125, 40, 14},
    res::ControlRow{11, 20, DropDownList, "", 110, 70, 40, 60, res::kSorted},
    res::ControlRow{12, 21, GroupBox, "group", 110, 90, 45, 30},
};
constexpr res::DialogTemplate kTemplate{1, "test", 160, 140, "ＭＳ ゴシック", 9, kRows};

class ToolkitTest : public ::testing::Test {
  public:
    // lines is bound to list 16 in the initializer list, which works only because dialog is
    // declared before lines and so is built first.
    ToolkitTest() : lines(dialog.controlAs<QListWidget>(16)) {
        // Only these ids get a counter; notifications from other controls, such as label 19 or
        // sorted list 20, never show up in count.
        for (int id : {1, 10, 12, 13, 14, 15, 16, 17, 18})
            dialog.onNotify(id, [this, id] { ++count[id]; });
        // Drop-down 15 gets entries a, b and c, and list 16 gets three lines, before the window is
        // shown.
        dialog.addEntries(15, {"a", "b", "c"});
        lines.insertLines(0, {"one", "two", "three"});
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // The window must be active before the tests send keys or expect the focus to move.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Clearing after setup drops whatever the filling and showing notified, so every test
        // starts from an empty map.
        count.clear();
    }
    TemplateDialog dialog{kTemplate};
    ListBoxLines lines;
    std::map<int, int> count;
};

TEST_F(ToolkitTest, NotificationsComeFromUserEditsAndDirectWritesOnly) {
    // The cases run in order on one dialog, so a case may rely on what the previous one left. The
    // key case starts from entry "c" only because the case before it selected index 2.
    const struct {
        const char* what;
        std::function<void(ToolkitTest&)> act;
        int id;
        int notifications;
    } cases[] = {
        {"direct write to an edit", [](ToolkitTest& t) { t.dialog.setControlText(10, "5"); }, 10,
         1},
        {"typing", [](ToolkitTest& t) { QTest::keyClicks(t.dialog.control(10), "ab"); }, 10, 2},
        {"check state set by the program", [](ToolkitTest& t) { t.dialog.setChecked(14, true); },
         14, 0},
        {"check box clicked",
         [](ToolkitTest& t) { QTest::mouseClick(t.dialog.control(14), Qt::LeftButton); }, 14, 1},
        {"enabling", [](ToolkitTest& t) { t.dialog.enableControl(10, false); }, 10, 0},
        {"label text", [](ToolkitTest& t) { t.dialog.setControlText(19, "x"); }, 19, 0},
        {"drop-down selection by the program",
         [](ToolkitTest& t) { t.dialog.controlAs<QComboBox>(15)->setCurrentIndex(2); }, 15, 0},
        {"drop-down entry picked by key",
         [](ToolkitTest& t) {
             t.dialog.control(15)->setFocus();
             QTest::keyClick(t.dialog.control(15), Qt::Key_Up); // from "c" to "b"
         },
         15, 1},
        {"list line clicked",
         [](ToolkitTest& t) {
             auto* l = t.dialog.controlAs<QListWidget>(16);
             // Clicks go to the viewport, where item views take mouse input; the point is the
             // centre of the third line, "three".
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                               l->visualItemRect(l->item(2)).center());
         },
         16, 1},
        {"list lines and selection by the program",
         [](ToolkitTest& t) {
             // None of these program-side changes to the lines or the selection may notify, even
             // though they change the list's contents and selected line.
             t.lines.selectLine(1);
             t.lines.insertLines(0, {"zero"});
             t.lines.setLine(1, "one again");
             t.lines.removeLines(0, 1);
             t.lines.clear();
         },
         16, 0},
        {"button clicked",
         [](ToolkitTest& t) { QTest::mouseClick(t.dialog.control(17), Qt::LeftButton); }, 17, 1},
        {"description set by the program",
         [](ToolkitTest& t) { t.dialog.setControlText(18, "a\nb"); }, 18, 1},
    };
    // count is cleared before each case so only that case's notifications are counted; count[id]
    // reads 0 for an id that never notified.
    for (const auto& c : cases) {
        count.clear();
        c.act(*this);
        EXPECT_EQ(count[c.id], c.notifications) << c.what;
    }
}

TEST_F(ToolkitTest, LockoutDiscardsEveryNotificationAndNests) {
    {
        // Lockouts nest: when the inner one ends, the outer one must still hold, as the writes
        // after it show.
        TemplateDialog::Lockout outer(dialog);
        {
            TemplateDialog::Lockout inner(dialog);
            dialog.setControlText(10, "1");
        }
        dialog.setControlText(12, "2");
        QTest::mouseClick(dialog.control(17), Qt::LeftButton);
        dialog.setControlText(18, "text");
        // Still locked here because the outer lockout is alive.
        EXPECT_TRUE(dialog.notificationsLocked());
    }
    // Nothing was counted, not even the mouse click on the button, so a lockout drops user actions
    // as well as program writes, and they are not delivered later either.
    EXPECT_TRUE(count.empty());
    EXPECT_FALSE(dialog.notificationsLocked());
    // Once the last lockout has ended, a direct write notifies again, exactly once.
    dialog.setControlText(10, "3");
    EXPECT_EQ(count[10], 1);
}

TEST_F(ToolkitTest, UpDownStepsTheBuddysNumberAndStopsAtTheEnds) {
    UpDownControl* u = dialog.upDown(11);
    // The up-down's buddy is edit 10, whose text it reads and writes.
    ASSERT_EQ(u->buddy(), dialog.edit(10));
    u->setRange(0, 3);
    dialog.setControlText(10, "0");
    // Drops the notification from writing "0".
    count.clear();
    const struct {
        const char* start;
        int steps; // positive: up
        const char* end;
        int notifications;
    } cases[] = {
        {"0", 2, "2", 2}, {"2", 5, "3", 1},  {"3", 1, "3", 0},   {"0", -1, "0", 0},
        {"9", 1, "3", 1}, {"9", -1, "2", 1}, {"abc", 1, "1", 1}, {"-5", -1, "0", 1},
    };
    // Worked through the range 0..3: text outside the range is first brought into it, so "9" up
    // gives 3 and "9" down gives 3 − 1 = 2. Unreadable "abc" counts as 0 and steps to 1, and "-5"
    // down becomes 0. A step that would leave the text as it was writes nothing. That is why "3"
    // up and "0" down notify 0 times, and five steps up from "2" notify only once.
    for (const auto& c : cases) {
        // The start text is written before count is cleared, so only the steps are counted.
        dialog.setControlText(10, QString::fromLatin1(c.start));
        count.clear();
        for (int i = 0; i < std::abs(c.steps); ++i)
            test::clickArrow(*u,
                             c.steps > 0 ? UpDownControl::Arrow::Up : UpDownControl::Arrow::Down);
        EXPECT_EQ(dialog.controlText(10), QString::fromLatin1(c.end)) << c.start << " " << c.steps;
        EXPECT_EQ(count[10], c.notifications) << c.start << " " << c.steps;
    }
    // The arrow keys step while the buddy has the focus; the buttons never take it.
    dialog.setControlText(10, "1");
    // A click gives the edit the focus, and the arrow keys step only while the buddy has it. From
    // 1, up, up and down leave 2.
    QTest::mouseClick(dialog.control(10), Qt::LeftButton);
    QTest::keyClick(dialog.control(10), Qt::Key_Up);
    QTest::keyClick(dialog.control(10), Qt::Key_Up);
    QTest::keyClick(dialog.control(10), Qt::Key_Down);
    EXPECT_EQ(dialog.controlText(10), "2");
    // Alt with an arrow is a system key: it steps nothing.
    QTest::keyClick(dialog.control(10), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(dialog.control(10), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(dialog.control(10), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(dialog.controlText(10), "2");
    // NoFocus on the up-down is why the focus is still in the edit after all the arrow work.
    EXPECT_EQ(u->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(10));
}

TEST_F(ToolkitTest, UpDownArrowsStepOnThePressAndRepeatWhileHeld) {
    UpDownControl* u = dialog.upDown(11);
    // A wide range, so that no end stops the steps and repeats below.
    u->setRange(0, 100);
    const QPoint up = u->arrowRect(UpDownControl::Arrow::Up).center();
    const QPoint down = u->arrowRect(UpDownControl::Arrow::Down).center();
    // The press steps at once and puts the focus into the buddy; dragged off the arrow, it
    // shows released and the release steps no more.
    dialog.setControlText(10, "5");
    // The focus goes to edit 12 first, so that the press can be seen moving it to the buddy.
    QTest::mouseClick(dialog.control(12), Qt::LeftButton);
    QTest::mousePress(u, Qt::LeftButton, {}, up);
    EXPECT_EQ(dialog.controlText(10), "6");
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(10));
    EXPECT_EQ(u->heldArrow(), UpDownControl::Arrow::Up);
    // A move to the other arrow's centre with the left button still held, sent straight to the
    // widget.
    QMouseEvent away(QEvent::MouseMove, QPointF(down), u->mapToGlobal(QPointF(down)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(u, &away);
    EXPECT_EQ(u->heldArrow(), UpDownControl::Arrow::None);
    // Released over the down arrow after leaving the up one, neither arrow steps, so the text
    // stays 6.
    QTest::mouseRelease(u, Qt::LeftButton, {}, down);
    EXPECT_EQ(dialog.controlText(10), "6");
    // The arrow keys go on from the buddy.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(dialog.controlText(10), "7");
    // Kept down, it steps again and again (two repeats are awaited, however slow the machine),
    // and not once more when let go.
    dialog.setControlText(10, "6");
    QTest::mousePress(u, Qt::LeftButton, {}, down);
    EXPECT_EQ(dialog.controlText(10), "5");
    // From 6 the press gives 5, and reaching 3 takes two repeats; the long timeout only bounds a
    // slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.controlText(10).toInt() <= 3; }, 10000));
    QTest::mouseRelease(u, Qt::LeftButton, {}, down);
    // The value at release is whatever the repeats had reached by then, so it is read here rather
    // than fixed in advance.
    const int released = dialog.controlText(10).toInt();
    EXPECT_EQ(u->heldArrow(), UpDownControl::Arrow::None);
    // 450 ms after the release the value must not have moved, which shows the repeating stopped
    // with the release.
    QTest::qWait(450);
    EXPECT_EQ(dialog.controlText(10).toInt(), released);
}

// Whatever takes the mouse or the window away from a held arrow ends the hold: no step the user
// did not make, and the next press is a press again.
TEST_F(ToolkitTest, UpDownHoldEndsWhenTheArrowCanNoLongerSeeTheButton) {
    UpDownControl* u = dialog.upDown(11);
    u->setRange(0, 100);
    const QPoint up = u->arrowRect(UpDownControl::Arrow::Up).center();
    // A second top-level widget serves as the other window, as the release target and as the modal
    // window.
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    const struct {
        const char* name;
        std::function<void()> interrupt;
        std::function<void()> undo;
    } cases[] = {
        {"disabled", [&] { u->setEnabled(false); }, [&] { u->setEnabled(true); }},
        {"released over another window",
         [&] { QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5)); }, [] {}},
        {"window deactivated",
         [&] {
             elsewhere.show();
             QApplication::setActiveWindow(&elsewhere);
         },
         [&] {
             elsewhere.hide();
             // Reactivating the dialog puts it back in the state the other cases start from.
             QApplication::setActiveWindow(&dialog);
         }},
        {"menu opened", [&] { menu.popup(QPoint(0, 0)); }, [&] { menu.close(); }},
        {"modal window opened",
         [&] {
             // Made application-modal before it is shown, so the dialog behind it is blocked.
             elsewhere.setWindowModality(Qt::ApplicationModal);
             elsewhere.show();
         },
         [&] {
             elsewhere.hide();
             // Back to non-modal so that the next case and the next press are not blocked.
             elsewhere.setWindowModality(Qt::NonModal);
         }},
    };
    // Each case presses up (5 → 6), interrupts the hold, and waits long enough that a live hold
    // would have repeated. It then checks that no hold remains and no repeat happened. After undo
    // restores things, a fresh press and release must step once more, to 7.
    for (const auto& c : cases) {
        dialog.setControlText(10, "5");
        QTest::mousePress(u, Qt::LeftButton, {}, up);
        c.interrupt();
        QTest::qWait(450);
        EXPECT_EQ(u->heldArrow(), UpDownControl::Arrow::None) << c.name;
        EXPECT_EQ(dialog.controlText(10), "6") << c.name;
        c.undo();
        QTest::mousePress(u, Qt::LeftButton, {}, up);
        QTest::mouseRelease(u, Qt::LeftButton, {}, up);
        EXPECT_EQ(dialog.controlText(10), "7") << c.name;
    }
}

TEST_F(ToolkitTest, UpDownHalvesLookLikeToolButtonsWithArrows) {
    UpDownControl* u = dialog.upDown(11);
    // Builds a QToolButton set up like one half: same style, arrow, 5×5 icon, no focus, same
    // enabled and down state, same size. Its image is compared with that half grabbed from the
    // control.
    const auto looksLikeButton = [u](UpDownControl::Arrow arrow, bool down) {
        QToolButton button;
        button.setStyle(u->style());
        button.setArrowType(arrow == UpDownControl::Arrow::Up ? Qt::UpArrow : Qt::DownArrow);
        button.setIconSize(QSize(5, 5));
        button.setFocusPolicy(Qt::NoFocus);
        button.setEnabled(u->isEnabled());
        button.setDown(down);
        button.resize(u->arrowRect(arrow).size());
        const QImage half = u->grab(u->arrowRect(arrow)).toImage();
        // The button's image is converted to the grabbed half's format so that the comparison
        // looks at pixels, not at storage formats.
        return half == button.grab().toImage().convertToFormat(half.format());
    };
    // In the program's own style, and in Qt's generic one, which a user may choose.
    std::unique_ptr<QStyle> generic(QStyleFactory::create(QStringLiteral("fusion")));
    for (QStyle* style : {QApplication::style(), generic.get()}) {
        SCOPED_TRACE(style->name().toStdString());
        u->setStyle(style);
        EXPECT_TRUE(looksLikeButton(UpDownControl::Arrow::Up, false));
        EXPECT_TRUE(looksLikeButton(UpDownControl::Arrow::Down, false));
        const QPoint down = u->arrowRect(UpDownControl::Arrow::Down).center();
        // While the down half is held, only that half looks pressed.
        QTest::mousePress(u, Qt::LeftButton, {}, down);
        EXPECT_TRUE(looksLikeButton(UpDownControl::Arrow::Down, true));
        EXPECT_TRUE(looksLikeButton(UpDownControl::Arrow::Up, false));
        QTest::mouseRelease(u, Qt::LeftButton, {}, down);
        // When disabled, the halves must match a disabled button.
        u->setEnabled(false);
        EXPECT_TRUE(looksLikeButton(UpDownControl::Arrow::Up, false));
        u->setEnabled(true);
    }
    // Passing nullptr returns u to the application's style; doing so before generic is destroyed
    // keeps u from holding a deleted style.
    u->setStyle(nullptr);
}

// Records the state each tool-button half is painted in, by the half's top edge.
class PaintedStates : public QProxyStyle {
  public:
    // The proxy wraps a fresh "windows" style and records each tool-button draw before passing it
    // on.
    PaintedStates() : QProxyStyle(QStyleFactory::create(QStringLiteral("windows"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ToolButton)
            states[option->rect.top()] = option->state;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // mutable because drawComplexControl is const.
    mutable std::map<int, State> states;
};

TEST_F(ToolkitTest, UpDownHighlightsTheArrowUnderTheMouseForStylesThatDoSo) {
    UpDownControl* u = dialog.upDown(11);
    PaintedStates style;
    u->setStyle(&style);
    // Sends a hover event at the centre of an arrow, or at (-1,-1) for none. It then grabs the
    // control to force a paint that PaintedStates records.
    const auto hover = [u](QEvent::Type type, UpDownControl::Arrow over) {
        const QPointF at = over == UpDownControl::Arrow::None
                               ? QPointF(-1, -1)
                               : QPointF(u->arrowRect(over).center());
        QHoverEvent event(type, at, u->mapToGlobal(at), QPointF(-1, -1));
        QApplication::sendEvent(u, &event);
        u->grab();
    };
    // The halves are identified by the tops of their arrow rectangles, matching the keys
    // PaintedStates uses; a half that was never painted reads as an empty state.
    const int up = u->arrowRect(UpDownControl::Arrow::Up).top();
    const int down = u->arrowRect(UpDownControl::Arrow::Down).top();
    hover(QEvent::HoverEnter, UpDownControl::Arrow::Down);
    EXPECT_FALSE(style.states[up] & QStyle::State_MouseOver);
    EXPECT_TRUE(style.states[down] & QStyle::State_MouseOver);
    hover(QEvent::HoverMove, UpDownControl::Arrow::Up);
    EXPECT_TRUE(style.states[up] & QStyle::State_MouseOver);
    EXPECT_FALSE(style.states[down] & QStyle::State_MouseOver);
    hover(QEvent::HoverLeave, UpDownControl::Arrow::None);
    EXPECT_FALSE(style.states[up] & QStyle::State_MouseOver);
    EXPECT_FALSE(style.states[down] & QStyle::State_MouseOver);
    // u goes back to the application style before style, a local, is destroyed.
    u->setStyle(nullptr);
}

TEST_F(ToolkitTest, ScreenReadersPressTheUpDownArrowsAsButtons) {
    UpDownControl* u = dialog.upDown(11);
    u->setRange(0, 9);
    u->setAccessibleNames(QStringLiteral("数 増やす"), QStringLiteral("数 減らす"));
    dialog.setControlText(10, "4");
    // The control's accessible interface exposes its two arrows as child buttons, up first and
    // down second.
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(u);
    ASSERT_EQ(pane->childCount(), 2);
    QAccessibleInterface* up = pane->child(0);
    QAccessibleInterface* down = pane->child(1);
    EXPECT_EQ(up->role(), QAccessible::Button);
    EXPECT_EQ(up->text(QAccessible::Name), QStringLiteral("数 増やす"));
    EXPECT_EQ(down->text(QAccessible::Name), QStringLiteral("数 減らす"));
    EXPECT_EQ(up->parent(), pane);
    EXPECT_EQ(pane->indexOfChild(down), 1);
    const QPoint downCentre = down->rect().center();
    // Hit-testing at the down button's centre must find the down child.
    EXPECT_EQ(pane->childAt(downCentre.x(), downCentre.y()), down);
    // A press through the action interface steps as a click would: from 4, up gives 5, and two
    // downs then give 3.
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dialog.controlText(10), "5");
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    down->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dialog.controlText(10), "3");
    // A disabled control says so and ignores the press.
    u->setEnabled(false);
    EXPECT_TRUE(up->state().disabled);
    // The press is ignored while the control is disabled, so the text stays 3.
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dialog.controlText(10), "3");
    u->setEnabled(true);
}

TEST_F(ToolkitTest, DigitsOnlyAndReadOnlyEdits) {
    // Edit 12 has the digits flag, so letters and the minus sign are refused key by key, and
    // "1a2-3" leaves "123".
    QTest::mouseClick(dialog.control(12), Qt::LeftButton);
    QTest::keyClicks(dialog.control(12), "1a2-3");
    EXPECT_EQ(dialog.controlText(12), "123");
    // The refusal is shown next to the caret, as the platform's number-only edit does.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("ここには数字だけを入力できます。"));
    QToolTip::hideText();
    // A refused key over a selection leaves the selected text alone.
    QTest::keyClick(dialog.control(12), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.control(12), "x");
    EXPECT_EQ(dialog.controlText(12), "123");
    dialog.setControlText(12, "x9"); // the program may write anything
    EXPECT_EQ(dialog.controlText(12), "x9");
    QTest::mouseClick(dialog.control(13), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(13)); // read-only still takes focus
    QTest::keyClicks(dialog.control(13), "12");
    // In the read-only edit, typed keys change nothing.
    EXPECT_EQ(dialog.controlText(13), "");
}

TEST_F(ToolkitTest, OverLongTextSetByTheProgramCanBeShortenedNotLengthened) {
    EditControl* e = dialog.edit(10);
    // The byte limit is set to 4 and the program then writes 6 characters, which the limit does
    // not stop.
    e->setByteLimit(4);
    dialog.setControlText(10, "abcdef");
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_End);
    // At the end of the over-long text, a typed key is refused because the text is already past
    // the limit.
    QTest::keyClicks(e, "g");
    EXPECT_EQ(e->text(), "abcdef");
    // Deleting is still allowed, taking the text from 6 characters to 5, even though that is still
    // past the limit.
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), "abcde");
}

// What a byte limit cuts off, from a key, a paste or an input method's commit, is said next to the
// caret, in the one-line edit and in the description alike; what fits says nothing.
TEST_F(ToolkitTest, ACutAtTheByteLimitShowsAHint) {
    const QString hint =
        QStringLiteral("ここには 4 文字までしか入力できません（全角文字は 2 文字分）。");
    dialog.edit(10)->setByteLimit(4);
    dialog.controlAs<RichEditControl>(18)->setByteLimit(4);
    // Sends an input method commit, the way a composed string reaches the widget all at once.
    const auto commit = [](QWidget* w, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(w, &event);
    };
    const struct {
        const char* what;
        std::function<void(QWidget*)> act;
        QString shown;
        bool hinted;
    } cases[] = {
        {"keys that fit", [](QWidget* w) { QTest::keyClicks(w, "abcd"); }, "abcd", false},
        {"a key past the limit", [](QWidget* w) { QTest::keyClicks(w, "abcde"); }, "abcd", true},
        {"a commit that fits", [&](QWidget* w) { commit(w, QStringLiteral("ab道")); },
         QStringLiteral("ab道"), false},
        {"a commit cut at a character", [&](QWidget* w) { commit(w, QStringLiteral("a道路")); },
         QStringLiteral("a道"), true},
        {"a paste past the limit",
         [](QWidget* w) {
             QApplication::clipboard()->setText(QStringLiteral("道路x"));
             QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("道路"), true},
    };
    // Worked through the limit of 4, where the cases count each wide character as two. "ab道" is 1
    // + 1 + 2 = 4 and fits. "a道路" would be 5, so the cut keeps "a道" at 3 rather than splitting a
    // character. The paste "道路x" keeps "道路" at 4, and keys stop at "abcd".
    for (int id : {10, 18}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (id == 10 ? " (line edit)" : " (description)"));
            QWidget* w = dialog.control(id);
            // Each case starts from an empty control that has the focus and shows no tooltip.
            dialog.setControlText(id, QString());
            QTest::mouseClick(w, Qt::LeftButton);
            QToolTip::hideText();
            // The test waits until no tip is visible before acting, so a tip left over from the
            // previous case cannot pass for a new hint.
            ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
            c.act(w);
            EXPECT_EQ(dialog.controlText(id), c.shown);
            // Cases that fit expect no tip at all, not merely a different one.
            EXPECT_EQ(QToolTip::isVisible(), c.hinted);
            if (c.hinted) {
                EXPECT_EQ(QToolTip::text(), hint);
            }
        }
    }
}

TEST_F(ToolkitTest, ReturnInTheDescriptionBreaksTheLineElsewhereItPressesTheDefaultButton) {
    QWidget* description = dialog.control(18);
    // The click gives the description the focus; the text is then written, and End puts the caret
    // after "a".
    QTest::mouseClick(description, Qt::LeftButton);
    dialog.setControlText(18, "a");
    QTest::keyClick(description, Qt::Key_End);
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, "b");
    EXPECT_EQ(dialog.controlText(18), "a\nb");
    // Return in the description inserted a line break and did not press default button 1.
    EXPECT_EQ(count[1], 0);
    QTest::mouseClick(dialog.control(10), Qt::LeftButton);
    // In one-line edit 10, Return presses the default button, whose notification is counted under
    // id 1.
    QTest::keyClick(dialog.control(10), Qt::Key_Return);
    EXPECT_EQ(count[1], 1);
}

// A wheel notch changes a drop-down list only while it has the keyboard focus; over an unfocused
// one the wheel is left to the window.
TEST_F(ToolkitTest, WheelChangesADropDownListOnlyWithTheFocus) {
    auto* combo = dialog.controlAs<QComboBox>(15);
    // Starts at entry "b", index 1, so a step either way would show.
    combo->setCurrentIndex(1);
    // Through the window, as the window system delivers it: the widget under the mouse gets it.
    const auto notch = [this, combo] {
        // The combo's centre in dialog coordinates, since the event goes to the dialog's window
        // and Qt finds the widget under that point.
        const QPointF at = combo->mapTo(&dialog, combo->rect().center());
        // An angle delta of −120 on y is one notch turned down, which moves the combo to its next
        // entry once it has the focus.
        QWheelEvent wheel(at, dialog.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dialog.windowHandle(), &wheel);
    };
    QTest::mouseClick(dialog.control(10), Qt::LeftButton);
    // A wheel turned over a widget that takes wheel focus gives it the focus first (Qt does so
    // for window-system events only, which offscreen tests cannot send; the black-box test on
    // a real X server turns a real wheel).
    EXPECT_NE(combo->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
    // Without the focus, the notch leaves index 1 selected, keeps the focus in edit 10 and
    // notifies nothing.
    notch();
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(10));
    EXPECT_EQ(count[15], 0);
    // Once the combo has the focus, the same notch moves it to index 2 and notifies once.
    combo->setFocus(Qt::TabFocusReason);
    notch();
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(count[15], 1);
}

// A single-selection list box keeps its selected line: Ctrl with a click or the space bar does
// not empty the selection. Lines wider than the box are clipped, not shortened with "…".
TEST_F(ToolkitTest, ListBoxKeepsItsSelectedLineAndClipsLongLines) {
    auto* list = dialog.controlAs<QListWidget>(16);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(lines.selectedLine(), 1);
    count.clear();
    // Ctrl-click on the selected line, and then Ctrl+Space, must both leave it selected and notify
    // nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(lines.selectedLine(), 1);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(lines.selectedLine(), 1);
    EXPECT_EQ(count[16], 0);
    // Ctrl with a click on another line still moves the selection there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(lines.selectedLine(), 2);
    EXPECT_EQ(count[16], 1);
    // A click below the last line, with or without Ctrl, leaves the selection alone.
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ControlModifier})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          QPoint(5, list->viewport()->height() - 3));
    EXPECT_EQ(lines.selectedLine(), 2);
    EXPECT_EQ(count[16], 1);
    // ElideNone is what makes long lines clip rather than end in an ellipsis.
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
}

TEST_F(ToolkitTest, SortedDropDownListPutsEntriesInOrder) {
    // Id 20 has the sorted flag, so entries given as c, a, b end up as a, b, c.
    dialog.addEntries(20, {"c", "a", "b"});
    auto* c = dialog.controlAs<QComboBox>(20);
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->itemText(0), "a");
    EXPECT_EQ(c->itemText(2), "c");
    dialog.addEntries(15, {"0"}); // an unsorted list appends
    // Drop-down 15 already held a, b and c from the fixture, so the appended "0" lands at index 3.
    EXPECT_EQ(dialog.controlAs<QComboBox>(15)->itemText(3), "0");
}

TEST_F(ToolkitTest, GroupBoxIsAFrameNamedByItsCaptionThatTakesNoFocus) {
    // The GroupBox row, id 21, must come out as a GroupFrame.
    auto* group = dialog.controlAs<GroupFrame>(21);
    ASSERT_NE(group, nullptr);
    // The caption from the template is its control text, and writing the control text sets the
    // frame's title.
    EXPECT_EQ(dialog.controlText(21), QStringLiteral("group"));
    dialog.setControlText(21, QStringLiteral("効果音"));
    EXPECT_EQ(group->title(), QStringLiteral("効果音"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(group);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Grouping);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("効果音"));
    // Behind the controls it surrounds, and a click on its frame leaves the focus where it was.
    EXPECT_EQ(dialog.children().first(), group);
    QWidget* focused = QApplication::focusWidget();
    // The click lands on the frame's bottom-left edge, away from any control inside it.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(1, group->height() - 2));
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

} // namespace
} // namespace zq::ui
