// The editor window as it opens: every control of the template in place with its kind, the
// drop-down entries, the up-down controls on their edits, names for assistive tools, the tab
// order, and the state after the initialization.
#include "EditorHarness.h"
#include "res/EditorTemplate.h"
#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/GroupFrame.h"
#include "ui/toolkit/UpDownControl.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace zq {
namespace {

using res::ControlKind;

// Maps a template kind to the widget class that renders it. Push buttons are split by isDefault, a
// drop-down list must be a non-editable combo box, and labels and icons are both QLabel.
bool hasKind(QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return qobject_cast<QPushButton*>(w) && !static_cast<QPushButton*>(w)->isDefault();
    case ControlKind::DefaultPushButton:
        return qobject_cast<QPushButton*>(w) && static_cast<QPushButton*>(w)->isDefault();
    case ControlKind::Edit:
        return qobject_cast<QLineEdit*>(w);
    case ControlKind::RichEdit:
        return qobject_cast<QPlainTextEdit*>(w);
    case ControlKind::ListBox:
        return qobject_cast<QListWidget*>(w);
    case ControlKind::DropDownList:
        return qobject_cast<QComboBox*>(w) && !static_cast<QComboBox*>(w)->isEditable();
    case ControlKind::UpDown:
        return qobject_cast<ui::UpDownControl*>(w);
    case ControlKind::CheckBox:
        return qobject_cast<QCheckBox*>(w);
    case ControlKind::Label:
        return qobject_cast<QLabel*>(w);
    case ControlKind::GroupBox:
        return qobject_cast<ui::GroupFrame*>(w);
    case ControlKind::Icon:
        return qobject_cast<QLabel*>(w);
    }
    // Reached only for a kind value outside the listed enumerators.
    return false;
}

class EditorLayoutTest : public ::testing::Test {
  protected:
    test::EditorHarness ui;
};

// Walks the template table, skipping rows without an id. Each remaining control must carry the
// object name ctl_<id>, match its kind, be visible and lie within the dialog's client rect.
TEST_F(EditorLayoutTest, EveryControlWithAnIdExistsWithItsKindInsideTheWindow) {
    const QRect client = ui.dialog().rect();
    int withId = 0;
    for (const res::ControlRow& row : res::kEditorControls) {
        if (row.id == res::kNoId)
            continue;
        ++withId;
        SCOPED_TRACE(row.id);
        QWidget* w = ui.control(row.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QStringLiteral("ctl_%1").arg(row.id));
        EXPECT_TRUE(hasKind(w, row.kind));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(client.contains(w->geometry()))
            << w->geometry().x() << "," << w->geometry().y();
        // Up-downs and their buddy edits are repositioned by the up-down, and a drop-down's
        // template height covers its open list. Only the remaining controls are compared against
        // the template rectangle converted from dialog units.
        bool moved = row.kind == ControlKind::UpDown; // up-downs and their buddies move
        for (auto* u : ui.dialog().findChildren<ui::UpDownControl*>())
            moved = moved || u->buddy() == w;
        if (!moved && row.kind != ControlKind::DropDownList) { // the closed list is one line
            EXPECT_EQ(w->geometry(), ui.dialog().units().rect(row.x, row.y, row.w, row.h));
        }
    }
    // Counts the rows with ids, so a row added to or removed from the template table fails here.
    EXPECT_EQ(withId, 59);
}

TEST_F(EditorLayoutTest, WindowHasTheTemplateSizeInDialogUnitsAndIsFixed) {
    const ui::DialogUnits& du = ui.dialog().units();
    EXPECT_GT(du.baseX(), 3);
    EXPECT_GT(du.baseY(), 8);
    // The client size is the template's 355 by 465 dialog units converted with the measured base
    // units. Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(ui.dialog().size(), QSize(du.x(355), du.y(465)));
    EXPECT_EQ(ui.dialog().minimumSize(), ui.dialog().maximumSize());
    EXPECT_FALSE(ui.dialog().windowFlags() & Qt::WindowMaximizeButtonHint);
    // Accepts the IPA family whether it is the requested name or the one QFontInfo resolves.
    EXPECT_TRUE(ui.dialog().font().family().startsWith(QStringLiteral("IPA")) ||
                QFontInfo(ui.dialog().font()).family().startsWith(QStringLiteral("IPA")));
}

TEST_F(EditorLayoutTest, EveryUpDownSitsAtTheLeftEdgeOfItsEditWhichNarrows) {
    const struct {
        int upDown, edit;
    } pairs[] = {{1061, 1057}, {1062, 1058}, {1063, 1059}, {1064, 1060},
                 {1047, 1043}, {1021, 1022}, {1024, 1025}, {1027, 1026}};
    const ui::DialogUnits& du = ui.dialog().units();
    for (const auto& [upDownId, editId] : pairs) {
        SCOPED_TRACE(upDownId);
        auto* upDown = ui.dialog().upDown(upDownId);
        QWidget* edit = ui.control(editId);
        ASSERT_EQ(static_cast<QWidget*>(upDown->buddy()), edit);
        // The edit's template row gives the rectangle both widgets share. The up-down takes its
        // left end and the edit keeps the right edge, so with a template left of 100 and an
        // up-down 12 pixels wide, the edit starts at 112.
        const auto row = *std::find_if(res::kEditorControls.begin(), res::kEditorControls.end(),
                                       [&](const res::ControlRow& r) { return r.id == editId; });
        const QRect templ = du.rect(row.x, row.y, row.w, row.h);
        EXPECT_EQ(upDown->geometry().left(), templ.left());
        EXPECT_EQ(upDown->geometry().top(), templ.top());
        EXPECT_EQ(upDown->height(), edit->height());
        EXPECT_EQ(edit->geometry().left(), templ.left() + upDown->width());
        EXPECT_EQ(edit->geometry().right(), templ.right());
    }
}

TEST_F(EditorLayoutTest, UpDownRangesAreSetByTheInitialization) {
    const struct {
        int upDown, edit, minimum, maximum;
    } ranges[] = {{1021, 1022, 1, 7}, {1024, 1025, 1, 7}, {1027, 1026, 1, 7}, {1047, 1043, 0, 19},
                  {1061, 1057, 0, 4}, {1062, 1058, 0, 4}, {1063, 1059, 0, 3}, {1064, 1060, 0, 4}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.upDown);
        // Twenty-five steps exceed every span in the table, the widest being 0 to 19, so the edit
        // ends clamped at the range limit.
        ui.stepDown(r.upDown, 25);
        EXPECT_EQ(ui.text(r.edit), QString::number(r.minimum));
        ui.stepUp(r.upDown, 25);
        EXPECT_EQ(ui.text(r.edit), QString::number(r.maximum));
    }
    // No prompt may appear while stepping, so hitting a limit has to clamp silently.
    EXPECT_TRUE(ui.prompts.log().empty());
    // The record is read after all pairs ran, so a value set by one pair can have been moved again
    // by a later one.
    EXPECT_EQ(ui.current().hornSound, 3);
    // The counts pushed one another: the maximum stepped down took the minimum to 1 with it.
    EXPECT_EQ(ui.current().minCars, 1);
    EXPECT_EQ(ui.current().standardCars, 7);
    EXPECT_EQ(ui.current().maxCars, 7);
}

TEST_F(EditorLayoutTest, DropDownListsHoldTheirEntriesInOrder) {
    const struct {
        int id;
        std::vector<const char*> entries;
    } lists[] = {
        {1013, {res::kCarPositionEntries.begin(), res::kCarPositionEntries.end()}},
        {1042, {res::kFormationEntries.begin(), res::kFormationEntries.end()}},
        {1048, {res::kTrainTypeEntries.begin(), res::kTrainTypeEntries.end()}},
        {1049, {res::kCompanyEntries.begin(), res::kCompanyEntries.end()}},
    };
    for (const auto& l : lists) {
        QComboBox* c = ui.combo(l.id);
        ASSERT_EQ(c->count(), int(l.entries.size())) << l.id;
        for (int i = 0; i < c->count(); ++i)
            EXPECT_EQ(c->itemText(i), QString::fromUtf8(l.entries[std::size_t(i)])) << l.id;
    }
    // Spot checks pin a few entries to literal text, so a change to the resource tables themselves
    // does not pass unnoticed.
    EXPECT_EQ(ui.combo(1042)->itemText(0), QStringLiteral("２両編成"));
    EXPECT_EQ(ui.combo(1042)->itemText(5), QStringLiteral("７両編成"));
    EXPECT_EQ(ui.combo(1048)->itemText(6), QStringLiteral("貨物列車"));
    EXPECT_EQ(ui.combo(1049)->itemText(35), QStringLiteral("KALDERO"));
}

TEST_F(EditorLayoutTest, TabOrderFollowsTheCreationOrderOfTheTabStops) {
    std::vector<int> expected;
    // Labels, group boxes, up-downs and icons take no tab stop, so the remaining rows in template
    // order form the expected focus chain.
    for (const res::ControlRow& row : res::kEditorControls)
        if (row.kind != ControlKind::Label && row.kind != ControlKind::GroupBox &&
            row.kind != ControlKind::UpDown && row.kind != ControlKind::Icon)
            expected.push_back(row.id);
    // Walk the focus with Tab from the first tab stop; disabled car slots are skipped.
    std::vector<int> seen;
    // The walk starts wherever the dialog put the initial focus, which StateRightAfterStartUp pins
    // to control 1057.
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    QWidget* w = start;
    do {
        // mid(4) strips the ctl_ prefix of the object name, leaving the numeric id.
        seen.push_back(w->objectName().mid(4).toInt());
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
    } while (w && w != start && seen.size() < 100);
    // Disabled controls are dropped from the expectation because Tab passes over them.
    std::vector<int> enabled;
    for (int id : expected)
        if (ui.control(id)->isEnabled())
            enabled.push_back(id);
    EXPECT_EQ(seen, enabled);
}

TEST_F(EditorLayoutTest, EveryEditListAndDropDownHasAnAccessibleName) {
    const std::map<int, QString> own = {
        {1001, QStringLiteral("列車一覧")},     {1028, QStringLiteral("先 画像番号")},
        {1029, QStringLiteral("２ 画像番号")},  {1034, QStringLiteral("後 画像番号")},
        {1035, QStringLiteral("先 反転")},      {1041, QStringLiteral("後 反転")},
        {1003, QStringLiteral("日本語名")},     {1008, QStringLiteral("定員")},
        {1053, QStringLiteral("列車ID?")},      {1043, QStringLiteral("車両番号")},
        {1013, QStringLiteral("各号車の設定")}, {1042, QStringLiteral("編成の画像設定")},
        {1020, QStringLiteral("日本語説明")},   {1051, QStringLiteral("車両画像格納フォルダ↓")},
    };
    // A fixed set of controls is checked against exact names before the general rule below.
    for (const auto& [id, name] : own)
        EXPECT_EQ(ui.control(id)->accessibleName(), name) << id;
    QSet<QString> names;
    for (const res::ControlRow& row : res::kEditorControls) {
        // Every edit, rich edit, list, drop-down and check box needs a non-empty name, and names
        // must be unique so assistive tools can tell the controls apart.
        if (row.kind != ControlKind::Edit && row.kind != ControlKind::RichEdit &&
            row.kind != ControlKind::ListBox && row.kind != ControlKind::DropDownList &&
            row.kind != ControlKind::CheckBox)
            continue;
        const QString name = ui.control(row.id)->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << row.id;
        EXPECT_FALSE(names.contains(name)) << row.id << " " << name.toStdString();
        names.insert(name);
    }
    auto* minCars = ui.dialog().upDown(1021);
    // The up-down exposes its two arrows as separate accessible children: child 0 increases and
    // child 1 decreases.
    QAccessibleInterface* arrows = QAccessible::queryAccessibleInterface(minCars);
    ASSERT_EQ(arrows->childCount(), 2);
    EXPECT_EQ(arrows->child(0)->text(QAccessible::Name), QStringLiteral("最小両数 増やす"));
    EXPECT_EQ(arrows->child(1)->text(QAccessible::Name), QStringLiteral("最小両数 減らす"));
    // The labels name their edits for screen readers too.
    for (QLabel* label : ui.dialog().findChildren<QLabel*>())
        if (label->text() == QStringLiteral("速度")) {
            EXPECT_EQ(label->buddy(), ui.control(1006));
        }
}

// Pins the window right after construction. It checks the title, a clean document, one placeholder
// line with no selection, the default train's fields, and focus on control 1057, which the
// tab-order test uses as its start.
TEST_F(EditorLayoutTest, StateRightAfterStartUp) {
    EXPECT_EQ(ui.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - 新規 - "));
    EXPECT_FALSE(ui.dialog().document().dirty());
    ASSERT_EQ(ui.list()->count(), 1);
    EXPECT_EQ(ui.list()->item(0)->text(), QStringLiteral("-----新規列車-----"));
    EXPECT_EQ(ui.selectedLine(), -1);
    EXPECT_EQ(ui.text(1009), QStringLiteral("列車数1"));
    EXPECT_EQ(ui.combo(1042)->currentText(), QStringLiteral("２両編成"));
    EXPECT_EQ(ui.combo(1013)->currentText(), QStringLiteral("先頭車"));
    EXPECT_EQ(QApplication::focusWidget(), ui.control(1057));
    // The default train on screen.
    EXPECT_EQ(ui.text(1003), QStringLiteral("-----新規列車-----"));
    EXPECT_EQ(ui.text(1004), QStringLiteral("Unnamed"));
    EXPECT_EQ(ui.text(1020), QStringLiteral("説明文がありません"));
    EXPECT_EQ(ui.text(1022), QStringLiteral("2"));
    EXPECT_EQ(ui.text(1025), QStringLiteral("7"));
    EXPECT_EQ(ui.text(1026), QStringLiteral("5"));
    EXPECT_EQ(ui.text(1043), QStringLiteral("0"));
    EXPECT_EQ(ui.text(1052), QStringLiteral("定員"));
    EXPECT_EQ(ui.combo(1048)->currentIndex(), 0);
    EXPECT_EQ(ui.combo(1049)->currentIndex(), 0);
    // The middle image-number slots, found through imageNumberId, start disabled, while 1028 and
    // 1034 stay enabled.
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_FALSE(ui.control(res::editor::imageNumberId(slot))->isEnabled()) << slot;
    EXPECT_TRUE(ui.control(1028)->isEnabled());
    EXPECT_TRUE(ui.control(1034)->isEnabled());
    EXPECT_TRUE(static_cast<QCheckBox*>(ui.control(1041))->isChecked()); // tail drawn reversed
    // The application icon in both sizes, set by the window itself.
    EXPECT_TRUE(ui.dialog().windowIcon().availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(ui.dialog().windowIcon().availableSizes().contains(QSize(16, 16)));
    // The first read-back passes without a message.
    EXPECT_TRUE(ui.dialog().readBack());
    EXPECT_TRUE(ui.prompts.log().empty());
}

TEST_F(EditorLayoutTest, WindowMenuCarriesTheAboutItemOpeningTheHandler) {
    int opened = 0;
    // The handler counts its calls, so the test can tell the menu item reached it exactly once.
    ui.dialog().setAboutHandler([&] { ++opened; });
    QAction* about = ui.dialog().aboutAction();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("ZqTrain のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    EXPECT_EQ(about->data().toInt(), 16);
    // The context-menu key on a button opens the window menu; its item runs the handler.
    QWidget* button = ui.control(1054);
    button->setFocus();
    // A Keyboard-reason event stands in for the context-menu key rather than a right click.
    QContextMenuEvent keyMenu(QContextMenuEvent::Keyboard, QPoint(2, 2),
                              button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &keyMenu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(about));
    // One Down and then Return trigger whichever item a single step reaches. `opened` becoming 1
    // shows it was the about item.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    // Running the about handler must leave the document unmarked.
    EXPECT_FALSE(ui.dialog().document().dirty());
    // The edits keep their own menus and end them with the window menu; Alt+Space opens it
    // wherever the focus is, as a system menu would.
    for (int id : {1006, 1020}) {
        QWidget* edit = ui.control(id);
        edit->setFocus();
        QContextMenuEvent editMenu(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                   edit->mapToGlobal(QPoint(2, 2)));
        // A QPlainTextEdit takes context-menu events on its viewport, so the event for 1020 goes
        // there, while the line edit 1006 receives it directly.
        QApplication::sendEvent(
            id == 1020 ? static_cast<QAbstractScrollArea*>(edit)->viewport() : edit, &editMenu);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << id;
        EXPECT_GT(popup->actions().size(), 2) << id;
        // The edit's own menu has more than two actions, and the window menu's about item is
        // appended after them.
        EXPECT_EQ(popup->actions().constLast(), about) << id;
        popup->close();
    }
    // Alt+Space is sent to an edit rather than to the dialog, showing the window menu opens from a
    // focused child.
    QTest::keyClick(ui.control(1006), Qt::Key_Space, Qt::AltModifier);
    auto* windowMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_TRUE(windowMenu->actions().contains(about));
    windowMenu->close();
}

} // namespace
} // namespace zq
