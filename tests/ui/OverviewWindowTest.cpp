// The overview of trains in the real windows (offscreen): opened from the train list's menu and
// by Ctrl+L, sorted by a header click, filtered by a typed part of a name, cells edited with the
// keyboard and the mouse, several rows chosen with Shift, Ctrl and Ctrl+A and deleted, moved or
// changed at once, and the main window and the overview following each other.
#include "ui/overview/OverviewWindow.h"
#include "EditorHarness.h"
#include "Fixtures.h"
#include "formats/TrainDataFile.h"
#include "res/EditorTemplate.h"
#include "ui/DialogPrompts.h"
#include "ui/overview/CellRules.h"
#include "ui/overview/OverviewLauncher.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace zq {
namespace {

using namespace res::editor;
using test::PromptKind;

TrainRecord namedTrain(const char* ja, const std::string& en, int speed) {
    TrainRecord t;
    writeText(t.nameJa, test::sjis(ja));
    writeText(t.nameEn, en);
    t.speed = speed;
    t.fare = 100 + speed;
    return t;
}

class OverviewWindowTest : public ::testing::Test {
  protected:
    test::EditorHarness h;
    QString file;
    ui::OverviewWindow* w = nullptr;
    QTableView* table = nullptr;

    void SetUp() override {
        TrainList trains;
        trains.appendCopy(namedTrain("ｻﾝﾗｲｽﾞ出雲", "Sunrise Izumo", 130));
        trains.appendCopy(namedTrain("はやて", "Hayate", 275));
        trains.appendCopy(namedTrain("ＥＦ６６", "EF66", 110));
        trains.appendCopy(namedTrain("サンライズ瀬戸", "Sunrise Seto", 120));
        file = h.writeTrainData(QStringLiteral("TrainData.dat"), trains);
        h.load(file);
        h.prompts.clearLog();
        h.dialog().show();
        QTest::keyClick(h.list(), Qt::Key_L, Qt::ControlModifier);
        w = h.dialog().overview().window();
        ASSERT_NE(w, nullptr);
        table = w->table();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QString cell(int row, OverviewColumn column) const {
        return table->model()->index(row, int(column)).data().toString();
    }
    std::vector<std::int32_t> rowLines() const {
        std::vector<std::int32_t> lines;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            lines.push_back(w->model().lineAt(row));
        return lines;
    }
    QPoint cellCentre(int row, OverviewColumn column) const {
        return table->visualRect(table->model()->index(row, int(column))).center();
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        activate();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          cellCentre(row, OverviewColumn::NameEn));
    }
    void clickHeader(OverviewColumn column) {
        QHeaderView* header = table->horizontalHeader();
        const int x =
            header->sectionViewportPosition(int(column)) + header->sectionSize(int(column)) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // The overview becomes the active window, as after a click into it.
    void activate() {
        QApplication::setActiveWindow(w);
        table->setFocus();
    }
    void keyInTable(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        activate();
        QTest::keyClick(table, key, modifiers);
    }
    // A key to whatever has the focus now (an open cell editor).
    static void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents(); // the view commits an edit when its events run
    }
    bool dirtyTitle() const { return h.title().endsWith(QStringLiteral(" *")); }
};

TEST_F(OverviewWindowTest, OpensFromTheMenuAndCtrlLWithTheMainTitleAndCaptions) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("列車一覧 - ") + h.title());
    EXPECT_FALSE(w->isModal());
    const auto* label = w->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("絞り込み"));
    EXPECT_EQ(label->buddy(), w->filterEdit()); // its name for assistive tools
    const QStringList captions{"番号", "日本語名", "英語名",   "タイプ",   "会社",   "速度",
                               "運賃", "最小両数", "最大両数", "規定両数", "列車ID?"};
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(table->model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
    ASSERT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(cell(0, OverviewColumn::Number), QStringLiteral("0"));
    EXPECT_EQ(cell(0, OverviewColumn::NameJa), QStringLiteral("ｻﾝﾗｲｽﾞ出雲"));
    EXPECT_EQ(cell(2, OverviewColumn::Type), QStringLiteral("通勤型"));
    EXPECT_EQ(cell(2, OverviewColumn::Company), QStringLiteral("JR北海道"));
    EXPECT_EQ(cell(1, OverviewColumn::Speed), QStringLiteral("275"));
    // The list's context menu holds the entry; closed and opened again, it is the same window.
    QAction* entry = h.dialog().overview().openAction();
    EXPECT_EQ(entry->text(), QStringLiteral("一覧表示..."));
    EXPECT_TRUE(h.list()->actions().contains(entry));
    w->close();
    entry->trigger();
    EXPECT_TRUE(w->isVisible());
    w->close(); // Ctrl+L from an edit of the main window
    QApplication::setActiveWindow(&h.dialog());
    h.focus(kSpeed);
    QTest::keyClick(h.control(kSpeed), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(h.dialog().overview().window(), w);
    // A change of the title (dirty mark) shows in the overview's title.
    h.replaceText(kSpeed, QStringLiteral("99"));
    EXPECT_TRUE(dirtyTitle());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("列車一覧 - ") + h.title());
}

TEST_F(OverviewWindowTest, HeaderClicksSortBothWaysAndTheFilterFoldsWidthAndCase) {
    clickHeader(OverviewColumn::Speed);
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{2, 3, 0, 1}));
    clickHeader(OverviewColumn::Speed);
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{1, 0, 3, 2}));
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    clickRow(1); // line 0 stays chosen across sorting and filtering
    QTest::keyClicks(w->filterEdit(), "sunrise");
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{0, 3}));
    w->filterEdit()->clear();
    test::typeText(w->filterEdit(), QStringLiteral("サンライズ"));
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{0, 3}));
    clickHeader(OverviewColumn::Number);
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(table->currentIndex().row(), 0); // the current cell stays where it was
    EXPECT_EQ(table->currentIndex().column(), int(OverviewColumn::NameEn));
    // A row the filter hides is no longer chosen: a command never reaches a train not shown.
    w->filterEdit()->clear();
    test::typeText(w->filterEdit(), QStringLiteral("ef６６"));
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(w->selectedLines().empty());
    w->filterEdit()->clear();
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(OverviewWindowTest, CellEditsAreStepsAndBothWindowsShowThemAtOnce) {
    h.clickLine(2);
    // F2 on a speed cell, a new value, Enter.
    activate();
    table->setCurrentIndex(table->model()->index(2, int(OverviewColumn::Speed)));
    keyInTable(Qt::Key_F2);
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "321");
    keyToFocus(Qt::Key_Return);
    EXPECT_EQ(h.trains().find(2)->speed, 321);
    EXPECT_EQ(h.text(kSpeed), QStringLiteral("321")); // the main window shows it
    EXPECT_TRUE(dirtyTitle());
    // Typing starts an edit too; Escape cancels it.
    table->setCurrentIndex(table->model()->index(2, int(OverviewColumn::Fare)));
    keyInTable(Qt::Key_5);
    keyToFocus(Qt::Key_Escape);
    EXPECT_EQ(h.trains().find(2)->fare, 210);
    // A value out of range is refused with the main window's message.
    h.prompts.expectMessage(QStringLiteral("1 から 7 までの整数を入力してください。"));
    table->setCurrentIndex(table->model()->index(2, int(OverviewColumn::MaxCars)));
    keyInTable(Qt::Key_9);
    keyToFocus(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.prompts.allConsumed());
    EXPECT_EQ(h.trains().find(2)->maxCars, 7);
    EXPECT_EQ(cell(2, OverviewColumn::MaxCars), QStringLiteral("7"));
    // A double click on 会社 offers its entries.
    const QPoint at = cellCentre(2, OverviewColumn::Company);
    activate();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 36);
    QTest::keyClick(box, Qt::Key_Down);
    keyToFocus(Qt::Key_Return);
    EXPECT_EQ(h.trains().find(2)->company, 1);
    EXPECT_EQ(h.combo(kCompany)->currentIndex(), 1);
    // Each edit is one step of the document, undone from the main window.
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.trains().find(2)->company, 0);
    EXPECT_EQ(cell(2, OverviewColumn::Company), QStringLiteral("JR北海道"));
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.trains().find(2)->speed, 110);
    EXPECT_EQ(cell(2, OverviewColumn::Speed), QStringLiteral("110"));
    EXPECT_FALSE(dirtyTitle());
    // An edit in the main window shows in the table at once.
    h.replaceText(kFare, QStringLiteral("777"));
    EXPECT_EQ(cell(2, OverviewColumn::Fare), QStringLiteral("777"));
}

TEST_F(OverviewWindowTest, ShiftCtrlAndCtrlASelectRowsForOneDeleteQuestion) {
    clickRow(0);
    clickRow(2, Qt::ShiftModifier);
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0, 1, 2}));
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0, 2}));
    h.prompts.expectQuestion(Answer::No, QStringLiteral("選択した 2 本の列車を削除しますか？"));
    keyInTable(Qt::Key_Delete);
    EXPECT_EQ(h.trains().count(), 4);
    h.prompts.expectQuestion(Answer::Yes, QStringLiteral("選択した 2 本の列車を削除しますか？"));
    keyInTable(Qt::Key_Delete);
    ASSERT_EQ(h.trains().count(), 2);
    EXPECT_EQ(h.list()->count(), 2);
    EXPECT_EQ(rowLines(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(cell(0, OverviewColumn::NameEn), QStringLiteral("Hayate"));
    // Ctrl+A chooses every row; the last train of the document stays.
    keyInTable(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0, 1}));
    h.prompts.expectQuestion(Answer::Yes, QStringLiteral("選択した 1 本の列車を削除しますか？"));
    keyInTable(Qt::Key_Delete);
    EXPECT_EQ(h.trains().count(), 1);
    // One Ctrl+Z per delete brings the trains back, in their places.
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.trains().count(), 4);
    EXPECT_EQ(cell(3, OverviewColumn::NameEn), QStringLiteral("Sunrise Seto"));
    EXPECT_TRUE(h.prompts.allConsumed());
}

TEST_F(OverviewWindowTest, AltArrowsMoveTheChosenRowsTogetherWhenSortedByNumber) {
    clickRow(1);
    clickRow(3, Qt::ControlModifier);
    keyInTable(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(cell(0, OverviewColumn::NameEn), QStringLiteral("Hayate"));
    EXPECT_EQ(cell(2, OverviewColumn::NameEn), QStringLiteral("Sunrise Seto"));
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(h.list()->item(0)->text(), QStringLiteral("はやて"));
    keyInTable(Qt::Key_Up, Qt::AltModifier); // the block touches the top
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0, 2}));
    // Sorted by another column, the keys move nothing.
    clickHeader(OverviewColumn::Speed);
    keyInTable(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(h.trains().find(0)->speed, 275);
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier); // one step for the move of both
    EXPECT_EQ(h.list()->item(1)->text(), QStringLiteral("はやて"));
    EXPECT_FALSE(dirtyTitle());
}

TEST_F(OverviewWindowTest, EnterShowsTheTrainInTheMainWindowWhichSelectsItsRow) {
    clickRow(3);
    keyInTable(Qt::Key_Return);
    EXPECT_EQ(h.selectedLine(), 3);
    EXPECT_EQ(h.text(kNameEn), QStringLiteral("Sunrise Seto"));
    activate();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(1, OverviewColumn::Number));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                       cellCentre(1, OverviewColumn::Number));
    EXPECT_EQ(h.selectedLine(), 1);
    h.clickLine(2);
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{2}));
}

TEST_F(OverviewWindowTest, CopyAndBulkChangeFromTheMenuAreOneStepEach) {
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    w->copyAction()->trigger();
    ASSERT_EQ(h.trains().count(), 6);
    EXPECT_EQ(cell(4, OverviewColumn::NameEn), QStringLiteral("Sunrise Izumo"));
    EXPECT_EQ(cell(5, OverviewColumn::NameEn), QStringLiteral("EF66"));
    EXPECT_TRUE(dirtyTitle());
    clickRow(1);
    clickRow(3, Qt::ShiftModifier);
    h.prompts.expectChoice(5).expectText(QStringLiteral("250")); // 運賃, then its value
    w->bulkAction()->trigger();
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(h.trains().find(line)->fare, 250) << line;
    EXPECT_EQ(h.prompts.log(PromptKind::Choice).front().items.size(), 10);
    h.prompts.expectChoice(2).expectChoice(8); // タイプ: 地下鉄
    w->bulkAction()->trigger();
    EXPECT_EQ(h.trains().find(2)->trainType, 8);
    h.prompts.expectChoice(6)
        .expectText(QStringLiteral("0"))
        .expectMessage(QStringLiteral("1 から 7 までの整数を入力してください。"));
    w->bulkAction()->trigger(); // 最小両数 0: refused, nothing changes
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.trains().find(2)->trainType, 0);
    EXPECT_EQ(h.trains().find(2)->fare, 250);
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h.trains().find(2)->fare, 210);
    EXPECT_EQ(h.trains().find(1)->fare, 375);
    EXPECT_TRUE(h.prompts.allConsumed());
}

// Byte checks: a name typed through an input method into a cell is saved in code page 932, and
// the file saved after undoing it is the file that was loaded.
TEST_F(OverviewWindowTest, ANameTypedIntoACellIsSavedAndItsUndoSavesTheLoadedBytes) {
    const QByteArray loaded = test::readAll(file);
    activate();
    table->setCurrentIndex(table->model()->index(1, int(OverviewColumn::NameJa)));
    keyInTable(Qt::Key_F2);
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    test::typeText(QApplication::focusWidget(), QStringLiteral("ﾄﾞｸﾀｰｲｴﾛｰ"));
    keyToFocus(Qt::Key_Return);
    EXPECT_EQ(h.list()->item(1)->text(), QStringLiteral("ﾄﾞｸﾀｰｲｴﾛｰ"));
    const QString saved = h.path(QStringLiteral("saved.dat"));
    h.prompts.expectSaveFile(saved);
    h.click(kSave);
    TrainList edited;
    {
        auto original = loadTrainDataFile(file);
        ASSERT_TRUE(original.list);
        for (std::int32_t line = 0; line < original.list->count(); ++line)
            edited.appendCopy(*original.list->find(line));
    }
    writeText(edited.find(1)->nameJa, test::sjis("ﾄﾞｸﾀｰｲｴﾛｰ"));
    EXPECT_EQ(test::readAll(saved), test::trainDataFileBytes(edited));
    h.key(kTrainList, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(1, OverviewColumn::NameJa), QStringLiteral("はやて"));
    h.prompts.expectSaveFile(saved);
    h.click(kSave);
    EXPECT_EQ(test::readAll(saved), loaded);
    EXPECT_TRUE(h.prompts.allConsumed());
}

TEST_F(OverviewWindowTest, ClosingTheMainWindowClosesTheOverview) {
    EXPECT_TRUE(w->isVisible());
    h.dialog().reject(); // clean: no question
    EXPECT_FALSE(h.dialog().isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 0); // the document was released
}

// Ctrl+F and F3 in the main window fold width and case too; the overview follows the train found.
TEST_F(OverviewWindowTest, MainWindowFindFoldsNamesAndTheOverviewFollows) {
    QApplication::setActiveWindow(&h.dialog());
    h.clickLine(1);
    h.prompts.expectText(QStringLiteral("サンライズ"));
    h.key(kTrainList, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(h.selectedLine(), 3);
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{3}));
    h.key(kTrainList, Qt::Key_F3);
    EXPECT_EQ(h.selectedLine(), 0); // ｻﾝﾗｲｽﾞ出雲, wrapping around
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{0}));
    h.prompts.expectText(QStringLiteral("Ｅｆ66"));
    h.key(kTrainList, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(h.selectedLine(), 2);
    EXPECT_TRUE(h.prompts.allConsumed());
}

TEST_F(OverviewWindowTest, TabLeadsFromTheFilterIntoTheTableAndOut) {
    QApplication::setActiveWindow(w);
    w->filterEdit()->setFocus();
    QTest::keyClick(w->filterEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), table);
    keyInTable(Qt::Key_Down);
    keyInTable(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w->selectedLines(), (std::vector<std::int32_t>{1, 2}));
    QTest::keyClick(table, Qt::Key_Tab); // Tab leaves the table instead of walking its cells
    EXPECT_NE(QApplication::focusWidget(), table);
}

// The rules of a value entered into a cell, as the main window's for the same field.
TEST(CellRules, RefuseWhatTheMainWindowRefusesAndStoreTheRest) {
    using C = OverviewColumn;
    const QString notWhole = QStringLiteral("0 以上の整数を入力してください。");
    const QString cars = QStringLiteral("1 から 7 までの整数を入力してください。");
    const struct {
        OverviewColumn column;
        QVariant value;
        QString refused;                                // empty: accepted
        std::function<bool(const TrainRecord&)> stored; // checked when accepted
    } cases[] = {
        {C::Speed, QStringLiteral("320"), {}, [](const TrainRecord& t) { return t.speed == 320; }},
        {C::Speed, QStringLiteral(" +12 "), {}, [](const TrainRecord& t) { return t.speed == 12; }},
        {C::Speed, QStringLiteral("-5"), notWhole, {}},
        {C::Fare, QStringLiteral("12a"), notWhole, {}},
        {C::Fare, QStringLiteral(""), notWhole, {}},
        {C::TrainId,
         QStringLiteral("4294967295"),
         QStringLiteral("0 から 2147483647 までの整数を入力してください。"),
         {}},
        {C::TrainId,
         QStringLiteral("2147483647"),
         {},
         [](const TrainRecord& t) { return t.trainId == 2147483647; }},
        {C::MinCars, QStringLiteral("0"), cars, {}},
        {C::MaxCars, QStringLiteral("8"), cars, {}},
        // The other counts follow as in the main window: a larger minimum pushes the others.
        {C::MinCars,
         QStringLiteral("6"),
         {},
         [](const TrainRecord& t) {
             return t.minCars == 6 && t.maxCars == 7 && t.standardCars == 6;
         }},
        {C::MaxCars,
         QStringLiteral("3"),
         {},
         [](const TrainRecord& t) {
             return t.maxCars == 3 && t.minCars == 2 && t.standardCars == 3;
         }},
        {C::Type, 8, {}, [](const TrainRecord& t) { return t.trainType == 8; }},
        {C::Company, 36, QStringLiteral("0 から 35 までの整数を入力してください。"), {}},
        {C::NameJa,
         QStringLiteral("ｻﾝﾗｲｽﾞ"),
         {},
         [](const TrainRecord& t) { return textOf(t.nameJa) == test::sjis("ｻﾝﾗｲｽﾞ"); }},
        {C::NameEn,
         QStringLiteral("A").repeated(32),
         {},
         [](const TrainRecord& t) {
             return std::string(t.nameEn.data(), 32) == std::string(32, 'A');
         }},
        {C::NameEn,
         QStringLiteral("A").repeated(33),
         QStringLiteral("32 文字以内で入力してください（全角文字は 2 文字分）。"),
         {}},
        {C::NameJa, QStringLiteral("新幹線😀"), QStringLiteral("「😀」は使用できない文字です。"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        TrainRecord train; // counts 2, 7, 5
        const auto change = ui::cellChange(c.column, c.value);
        if (!c.refused.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<QString>(change));
            EXPECT_EQ(std::get<QString>(change), c.refused);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ui::CellChange>(change));
        std::get<ui::CellChange>(change).store(train);
        EXPECT_TRUE(c.stored(train));
    }
}

// The real dialogs behind the two new prompts, answered by keys once they are up.
TEST(OverviewDialogs, TheDropDownQuestionAndTheFolderDialogAnswer) {
    ui::DialogPrompts prompts(nullptr);
    QStringList seen;
    const auto answer = [&seen](const std::function<void(QWidget*)>& act) {
        QTimer::singleShot(0, [&seen, act] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            seen << modal->windowTitle();
            act(modal);
        });
    };
    const QStringList items{QStringLiteral("速度"), QStringLiteral("運賃"), QStringLiteral("会社")};
    answer([](QWidget* modal) {
        auto* box = modal->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentIndex(), 1); // the proposed entry
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(prompts.askChoice(QStringLiteral("一括変更"), QStringLiteral("項目:"), items, 1),
              std::optional<int>(2));
    answer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(prompts.askChoice(QStringLiteral("一括変更"), QStringLiteral("項目:"), items, 0),
              std::nullopt);
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("出力"));
    ASSERT_TRUE(QDir().mkpath(sub));
    answer([&sub](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->selectFile(sub);
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    EXPECT_EQ(prompts.chooseFolder(QStringLiteral("zqt出力先のフォルダ"), dir.path()),
              std::optional<QString>(QFileInfo(sub).absoluteFilePath()));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("一括変更"), QStringLiteral("一括変更"),
                                 QStringLiteral("zqt出力先のフォルダ")}));
}

} // namespace
} // namespace zq
