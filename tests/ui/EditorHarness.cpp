/*
 * Drives an EditorDialog through simulated user input so tests exercise it as a person would. Each
 * constructor builds the dialog, either wired to the scripted `prompts` member or left with its
 * own message boxes. It then shows and activates the dialog before any test step. Controls are
 * looked up through the dialog by numeric id, and every typing helper first moves the focus with
 * focus(), which settles queued activation events. Free helpers build train data file bytes and
 * code-page-932 strings for fixtures.
 */
#include "EditorHarness.h"

#include "Fixtures.h"
#include "formats/Cp932.h"
#include "formats/TrainDataFile.h"
#include "ui/toolkit/UpDownControl.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace zq::test {

namespace {
// QTest key events reach only the focused widget of the active window, so the dialog is shown,
// activated and then waited on. The expectation fails the test if activation never arrives on the
// offscreen platform.
void showActive(EditorDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}
} // namespace

EditorHarness::EditorHarness(RealPrompts) : dialog_(std::make_unique<EditorDialog>()) {
    showActive(*dialog_);
}

// `prompts` is declared before `dialog_` in the class, so it is constructed first and can be
// handed to the dialog here.
EditorHarness::EditorHarness() : dialog_(std::make_unique<EditorDialog>(prompts)) {
    showActive(*dialog_);
}

EditorHarness::~EditorHarness() {
    dialog_->hide();
}

QListWidget* EditorHarness::list() const {
    return dialog_->controlAs<QListWidget>(1001);
}

QComboBox* EditorHarness::combo(int id) const {
    return dialog_->controlAs<QComboBox>(id);
}

void EditorHarness::click(int id) {
    QWidget* w = control(id);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Scrolls first because visualItemRect of a row outside the viewport gives a point the click would
// miss. The click goes to the viewport, which is where a QListWidget takes item clicks.
void EditorHarness::clickLine(int row) {
    QListWidget* l = list();
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

// Each step is a real mouse click on the up arrow, so range clamping and change handlers run as
// they do for a person.
void EditorHarness::stepUp(int upDownId, int times) {
    auto* u = dialog_->controlAs<ui::UpDownControl>(upDownId);
    for (int i = 0; i < times; ++i)
        clickArrow(*u, ui::UpDownControl::Arrow::Up);
}

void EditorHarness::stepDown(int upDownId, int times) {
    auto* u = dialog_->controlAs<ui::UpDownControl>(upDownId);
    for (int i = 0; i < times; ++i)
        clickArrow(*u, ui::UpDownControl::Arrow::Down);
}

void EditorHarness::focus(int id) {
    // A click on the window activates it, as a window manager does after a modal box closed;
    // offscreen, the box's own deactivation may still be queued, so it is taken first.
    QCoreApplication::processEvents();
    if (!dialog_->isActiveWindow())
        QApplication::setActiveWindow(dialog_.get());
    QWidget* w = control(id);
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w))
        w->setFocus(Qt::TabFocusReason); // a click would open the list or select a line
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, w->height() / 2));
}

// Moves one entry per arrow key until currentIndex equals index. From index 0 to 3 that is three
// Down presses, each firing the combo's change handling in turn.
void EditorHarness::pick(int comboId, int index) {
    QComboBox* c = combo(comboId);
    focus(comboId);
    while (c->currentIndex() < index)
        QTest::keyClick(c, Qt::Key_Down);
    while (c->currentIndex() > index)
        QTest::keyClick(c, Qt::Key_Up);
}

void EditorHarness::key(int id, int k, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(control(id), Qt::Key(k), modifiers);
}

// Ctrl+A selects the whole content so the new text replaces it. An empty string types nothing that
// would overwrite the selection, so Delete removes it instead.
void EditorHarness::replaceText(int id, const QString& text) {
    focus(id);
    QTest::keyClick(control(id), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(control(id), Qt::Key_Delete);
    else
        typeText(control(id), text);
}

// End puts the caret after the existing text, so `text` is appended wherever the click in focus()
// left the caret.
void EditorHarness::type(int id, const QString& text) {
    focus(id);
    QTest::keyClick(control(id), Qt::Key_End);
    typeText(control(id), text);
}

QString EditorHarness::writeTrainData(const QString& name, const TrainList& trains) const {
    const QString file = path(name);
    writeAll(file, trainDataFileBytes(trains));
    return file;
}

// The expected answer is queued before the click, because the click is what raises the open-file
// prompt that consumes it.
void EditorHarness::load(const QString& file) {
    prompts.expectOpenFile(file);
    click(1002);
}

void clickArrow(ui::UpDownControl& upDown, ui::UpDownControl::Arrow arrow) {
    QTest::mouseClick(&upDown, Qt::LeftButton, {}, upDown.arrowRect(arrow).center());
}

// Characters below 0x80 go through QTest::keyClicks as key presses. If any other character is
// present, such as kana, which has no key to send, the whole string is delivered in one
// input-method commit instead.
void typeText(QWidget* widget, const QString& text) {
    bool latin1 = true;
    for (QChar c : text)
        latin1 = latin1 && c.unicode() < 0x80;
    if (latin1) {
        QTest::keyClicks(widget, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(widget, &commit);
}

// Concatenates the block of each train from index 0 to count()-1, then hands the count and the
// blocks to trainDataBytes to form the whole file.
QByteArray trainDataFileBytes(const TrainList& trains) {
    QByteArray blocks;
    for (std::int32_t i = 0; i < trains.count(); ++i)
        blocks += blockBytes(*trains.find(i));
    return trainDataBytes(trains.count(), blocks);
}

// The result of cp932::encode is dereferenced directly, so the literal has to be representable in
// code page 932.
std::string sjis(const char* utf8) {
    return *cp932::encode(QString::fromUtf8(utf8));
}

} // namespace zq::test
