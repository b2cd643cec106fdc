// The editor at work: every control driving its session operation, the display of a train
// without a dirty mark, the view settings kept, the exit question, and the bytes of a train
// surviving every display.
#include "EditorHarness.h"
#include "Fixtures.h"
#include "formats/Cp932.h"
#include "formats/TrainDataFile.h"
#include "save/FileName.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace zq {
namespace {

using test::PromptKind;
using test::sjis;

// A train whose every value passes the window's checks, different for each seed.
TrainRecord plainTrain(int seed) {
    TrainRecord t;
    writeText(t.nameJa, sjis("列車") + std::to_string(seed));
    writeText(t.nameEn, "Train " + std::to_string(seed));
    writeText(t.descriptionJa, sjis("説明") + std::to_string(seed));
    writeText(t.imageFolder, "img" + std::to_string(seed));
    t.trainType = seed % 9;
    t.company = seed % 36;
    t.trainId = 100 + seed;
    t.speed = 80 + seed;
    t.fare = 10 * seed;
    t.minCars = 1 + seed % 3;
    t.maxCars = 7;
    t.standardCars = 4;
    t.startSound = seed % 5;
    t.driveSound = (seed + 1) % 5;
    t.hornSound = seed % 4;
    t.brakeSound = (seed + 2) % 5;
    for (int p = 0; p < kCarPositions; ++p) {
        t.capacity[std::size_t(p)] = 100 * seed + p;
        t.runningCost[std::size_t(p)] = 10 * seed + p;
        t.price[std::size_t(p)] = 1000 * seed + p;
    }
    for (int f = 0; f < kFormations; ++f)
        for (int c = 0; c < kCarPositions; ++c) {
            t.formationImage[std::size_t(f)][std::size_t(c)] = std::int8_t((seed + f + c) % 21);
            t.formationReversed[std::size_t(f)][std::size_t(c)] = std::int8_t((seed + f * c) % 2);
        }
    for (int n = 0; n < kPatterns; ++n) {
        CarImagePattern& p = t.carPatterns[std::size_t(n)];
        writeText(p.lighting, "in" + std::to_string(seed) + "_" + std::to_string(n));
        writeText(p.body, "body" + std::to_string(n));
        writeText(p.light, "lt" + std::to_string(n));
        p.reverseNumber = std::int8_t(19 - n);
    }
    return t;
}

std::unique_ptr<TrainList> plainTrains(int count) {
    auto trains = std::make_unique<TrainList>();
    for (int i = 0; i < count; ++i)
        trains->appendCopy(plainTrain(i));
    return trains;
}

class EditorEventsTest : public ::testing::Test {
  protected:
    void loadPlain(int count, const QString& name = QStringLiteral("TrainData.dat")) {
        file = ui.writeTrainData(name, *plainTrains(count));
        ui.load(file);
        ASSERT_TRUE(ui.prompts.allConsumed());
    }
    bool dirty() { return ui.dialog().document().dirty(); }
    bool checked(int id) { return static_cast<QCheckBox*>(ui.control(id))->isChecked(); }
    QString cleanTitle() { return QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - TrainData.dat - "); }

    test::EditorHarness ui;
    QString file;
};

TEST_F(EditorEventsTest, TypicalEditFromLoadToSave) {
    const auto trains = plainTrains(4);
    file = ui.writeTrainData(QStringLiteral("TrainData.dat"), *trains);
    ui.load(file);
    const auto open = ui.prompts.log(PromptKind::OpenFile);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].request.initialName, QStringLiteral("TrainData.dat"));
    EXPECT_EQ(open[0].request.filter, QStringLiteral("ZqTrainDataファイル(*.dat)|*.dat||"));
    ASSERT_EQ(ui.list()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ui.list()->item(i)->text(), QStringLiteral("列車%1").arg(i));
    EXPECT_EQ(ui.text(1009), QStringLiteral("列車数4"));
    EXPECT_EQ(ui.title(), cleanTitle());
    EXPECT_EQ(ui.selectedLine(), -1);
    EXPECT_EQ(ui.text(1003), QStringLiteral("列車0"));

    ui.clickLine(2);
    EXPECT_EQ(&ui.current(), ui.trains().find(2));
    EXPECT_EQ(ui.text(1006), QStringLiteral("82"));
    EXPECT_EQ(ui.title(), cleanTitle());
    ui.replaceText(1006, QStringLiteral("135"));
    EXPECT_EQ(ui.title(), cleanTitle() + QStringLiteral(" *"));

    ui.prompts.expectSaveFile(file);
    ui.click(1056);
    EXPECT_EQ(ui.prompts.log(PromptKind::SaveFile).at(0).request.initialName, file);
    EXPECT_EQ(ui.title(), cleanTitle());
    TrainList expected;
    for (int i = 0; i < 4; ++i)
        expected.appendCopy(*trains->find(i)).speed = i == 2 ? 135 : trains->find(i)->speed;
    EXPECT_EQ(test::readAll(file), test::trainDataFileBytes(expected));
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".orz")));
}

TEST_F(EditorEventsTest, ClickingThroughTrainsNeverMarksTheDocumentDirty) {
    loadPlain(5);
    for (int line : {3, 0, 4, 1, 2}) {
        ui.clickLine(line);
        EXPECT_EQ(ui.text(1003), QStringLiteral("列車%1").arg(line));
        EXPECT_EQ(ui.text(1006), QString::number(80 + line));
        EXPECT_EQ(ui.combo(1048)->currentIndex(), line % 9);
        EXPECT_EQ(ui.text(1057), QString::number(line % 5));
        EXPECT_FALSE(dirty());
        EXPECT_EQ(ui.title(), cleanTitle());
    }
    EXPECT_TRUE(ui.prompts.log(PromptKind::Message).empty());
}

TEST_F(EditorEventsTest, AfterLoadTheFirstTrainTakesTheEdits) {
    loadPlain(3);
    ui.replaceText(1007, QStringLiteral("999"));
    EXPECT_EQ(ui.trains().find(0)->fare, 999);
    EXPECT_TRUE(dirty());
}

TEST_F(EditorEventsTest, ViewSettingsStayAcrossSelectionLoadAndNewData) {
    loadPlain(3);
    ui.pick(1042, 3); // "５両編成"
    ui.pick(1013, 2); // "３号車"
    ui.replaceText(1043, QStringLiteral("7"));
    EXPECT_FALSE(dirty());
    ui.clickLine(1);
    const TrainRecord& t = *ui.trains().find(1);
    EXPECT_EQ(ui.combo(1042)->currentIndex(), 3);
    EXPECT_EQ(ui.combo(1013)->currentIndex(), 2);
    EXPECT_EQ(ui.text(1043), QStringLiteral("7"));
    EXPECT_EQ(ui.text(1008), QString::number(t.capacity[2]));
    EXPECT_EQ(ui.text(1014), QString::number(t.runningCost[2]));
    EXPECT_EQ(ui.text(1044), QStringLiteral("in1_7"));
    EXPECT_EQ(ui.text(1050), QStringLiteral("12"));
    for (int slot = 0; slot <= 3; ++slot)
        EXPECT_EQ(ui.text(1028 + slot),
                  QString::number(t.formationImage[3][std::size_t(slot + 2)]));
    // A new load and new data keep them too.
    loadPlain(2, QStringLiteral("other.dat"));
    ui.click(1067);
    EXPECT_EQ(ui.list()->count(), 1);
    EXPECT_EQ(ui.combo(1042)->currentIndex(), 3);
    EXPECT_EQ(ui.combo(1013)->currentIndex(), 2);
    EXPECT_EQ(ui.text(1043), QStringLiteral("7"));
}

TEST_F(EditorEventsTest, FormationSlotsMapRightAlignedAndDisabledSlotsKeepTheirTicks) {
    loadPlain(2);
    const TrainRecord& t = ui.current();
    // Two cars: slot 0 shows position 5, slot 6 position 6, slots 1..5 disabled showing 0.
    EXPECT_EQ(ui.text(1028), QString::number(t.formationImage[0][5]));
    EXPECT_EQ(ui.text(1034), QString::number(t.formationImage[0][6]));
    EXPECT_EQ(checked(1035), t.formationReversed[0][5] != 0);
    EXPECT_EQ(checked(1041), t.formationReversed[0][6] != 0);
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_FALSE(ui.control(1028 + slot)->isEnabled());
        EXPECT_FALSE(ui.control(1035 + slot)->isEnabled());
        EXPECT_EQ(ui.text(1028 + slot), QStringLiteral("0"));
    }
    // Seven cars: every slot enabled, slot s showing position s.
    ui.pick(1042, 5);
    for (int slot = 0; slot < 7; ++slot) {
        EXPECT_TRUE(ui.control(1028 + slot)->isEnabled());
        EXPECT_EQ(ui.text(1028 + slot), QString::number(t.formationImage[5][std::size_t(slot)]));
        EXPECT_EQ(checked(1035 + slot), t.formationReversed[5][std::size_t(slot)] != 0);
    }
    std::array<bool, 7> ticks{};
    for (int slot = 0; slot < 7; ++slot)
        ticks[std::size_t(slot)] = checked(1035 + slot);
    // Four cars: slots 3..5 disabled and 0, their boxes keeping the seven-car ticks.
    ui.pick(1042, 2);
    for (int slot = 3; slot <= 5; ++slot) {
        EXPECT_FALSE(ui.control(1028 + slot)->isEnabled());
        EXPECT_EQ(ui.text(1028 + slot), QStringLiteral("0"));
        EXPECT_EQ(checked(1035 + slot), ticks[std::size_t(slot)]);
    }
    EXPECT_FALSE(dirty());
    // A click on the lead box stores the whole four-car row from the boxes.
    const auto before = t.formationReversed;
    ui.click(1035);
    EXPECT_TRUE(dirty());
    EXPECT_EQ(t.formationReversed[2][3], checked(1035) ? 1 : 0);
    EXPECT_EQ(t.formationReversed[2][6], checked(1041) ? 1 : 0);
    EXPECT_EQ(t.formationReversed[5], before[5]);
    EXPECT_EQ(t.formationReversed[2][0], before[2][0]);
    // An image number typed into slot 1 lands at position 4 of row 2.
    ui.replaceText(1029, QStringLiteral("17"));
    EXPECT_EQ(t.formationImage[2][4], 17);
}

TEST_F(EditorEventsTest, CapacityLabelFollowsTheTypeOnlyOnTheNextDisplay) {
    loadPlain(2); // train 0 is a commuter, train 1 a rapid commuter
    EXPECT_EQ(ui.text(1052), QStringLiteral("定員"));
    ui.pick(1048, 6);
    EXPECT_EQ(ui.current().trainType, 6);
    EXPECT_TRUE(dirty());
    EXPECT_EQ(ui.text(1052), QStringLiteral("定員"));
    ui.clickLine(1);
    EXPECT_EQ(ui.text(1052), QStringLiteral("定員"));
    ui.clickLine(0);
    EXPECT_EQ(ui.text(1052), QStringLiteral("積載量"));
    EXPECT_EQ(ui.control(1008)->accessibleName(), QStringLiteral("積載量"));
}

TEST_F(EditorEventsTest, CarPositionAndPatternNumberOnlyShow) {
    loadPlain(2);
    ui.pick(1013, 6); // "後尾車"
    const TrainRecord& t = ui.current();
    EXPECT_EQ(ui.text(1008), QString::number(t.capacity[6]));
    EXPECT_EQ(ui.text(1014), QString::number(t.runningCost[6]));
    EXPECT_EQ(ui.text(1015), QString::number(t.price[6]));
    ui.replaceText(1043, QStringLiteral("3"));
    EXPECT_EQ(ui.text(1044), QStringLiteral("in0_3"));
    EXPECT_EQ(ui.text(1045), QStringLiteral("body3"));
    EXPECT_EQ(ui.text(1046), QStringLiteral("lt3"));
    EXPECT_EQ(ui.text(1050), QStringLiteral("16"));
    ui.stepUp(1047, 30); // the up-down stops at 19
    EXPECT_EQ(ui.text(1043), QStringLiteral("19"));
    EXPECT_EQ(ui.text(1044), QStringLiteral("in0_19"));
    EXPECT_FALSE(dirty());
    // Edits go to the car position and the pattern entry shown.
    ui.replaceText(1015, QStringLiteral("4321"));
    ui.replaceText(1045, QStringLiteral("newbody"));
    EXPECT_EQ(t.price[6], 4321);
    EXPECT_EQ(textOf(t.carPatterns[19].body), "newbody");
    EXPECT_TRUE(dirty());
}

TEST_F(EditorEventsTest, CarCountsFollowTheRuleAndShowTheResult) {
    loadPlain(1);         // minimum 1, maximum 7, standard 4
    ui.stepDown(1024, 4); // maximum 3 pushes the standard down
    EXPECT_EQ(ui.text(1025), QStringLiteral("3"));
    EXPECT_EQ(ui.text(1026), QStringLiteral("3"));
    ui.stepUp(1021, 3); // minimum 4 pushes both up
    EXPECT_EQ(ui.text(1022), QStringLiteral("4"));
    EXPECT_EQ(ui.text(1025), QStringLiteral("4"));
    EXPECT_EQ(ui.text(1026), QStringLiteral("4"));
    EXPECT_EQ(ui.current().minCars, 4);
    EXPECT_EQ(ui.current().maxCars, 4);
    EXPECT_EQ(ui.current().standardCars, 4);
    EXPECT_TRUE(dirty());
}

struct InvalidShown {
    const char* name;
    void (*spoil)(TrainRecord&);
    int control;
    const char* message;
};

class FailingReadBackTest : public EditorEventsTest,
                            public ::testing::WithParamInterface<InvalidShown> {};

// A shown train holding a value its control refuses: selecting another train reports it once
// (one message per user action), and nothing of the train shown before reaches the screen or
// the newly shown train.
TEST_P(FailingReadBackTest, IsReportedInTheOrderOfTheDisplay) {
    const InvalidShown& c = GetParam();
    auto trains = plainTrains(2);
    c.spoil(*trains->find(0));
    ui.load(ui.writeTrainData(QStringLiteral("TrainData.dat"), *trains));
    EXPECT_TRUE(ui.prompts.log(PromptKind::Message).empty()); // shown without complaint
    const TrainRecord loaded = *ui.trains().find(1);
    ui.prompts.expectMessage(QString::fromUtf8(c.message));
    ui.clickLine(1);
    EXPECT_TRUE(ui.prompts.allConsumed());
    const TrainRecord expected = plainTrain(1);
    EXPECT_EQ(*ui.trains().find(1), loaded);
    EXPECT_EQ(ui.text(c.control),
              QString::number(c.control == 1059 ? expected.hornSound : expected.minCars));
    EXPECT_EQ(ui.text(1003), QStringLiteral("列車1"));
    EXPECT_EQ(ui.text(1004), QStringLiteral("Train 1"));
    EXPECT_EQ(ui.text(1006), QString::number(expected.speed));
    EXPECT_EQ(ui.text(1051), QStringLiteral("img1"));
    EXPECT_EQ(ui.text(1044), QStringLiteral("in1_0"));
    EXPECT_EQ(ui.text(1008), QString::number(expected.capacity[0]));
    EXPECT_EQ(ui.text(1028), QString::number(expected.formationImage[0][5]));
    EXPECT_EQ(ui.combo(1048)->currentIndex(), expected.trainType);
    EXPECT_FALSE(dirty());
    EXPECT_TRUE(ui.dialog().readBack());
}

INSTANTIATE_TEST_SUITE_P(
    FirstAndLateRow, FailingReadBackTest,
    ::testing::Values(InvalidShown{"MinimumCarsZero", [](TrainRecord& t) { t.minCars = 0; }, 1022,
                                   "1 から 7 までの整数を入力してください。"},
                      InvalidShown{"HornNine", [](TrainRecord& t) { t.hornSound = 9; }, 1059,
                                   "0 から 3 までの整数を入力してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaterDisplay {
    const char* name;
    void (*spoil)(TrainRecord&); // an exchanged value its control refuses, early in the order
    const char* message;
    void (*run)(test::EditorHarness&); // a user action whose display fills other controls
};

class TypedWhileAnEarlierRowFailsTest : public EditorEventsTest,
                                        public ::testing::WithParamInterface<LaterDisplay> {};

// A value typed while an earlier control fails its check stays on screen through a later
// display of other controls, and the next key adds to it, not to what the train held before.
TEST_P(TypedWhileAnEarlierRowFailsTest, StaysShownAndTheNextKeyAddsToIt) {
    const LaterDisplay& c = GetParam();
    auto trains = plainTrains(2);
    c.spoil(*trains->find(0));
    ui.load(ui.writeTrainData(QStringLiteral("TrainData.dat"), *trains));
    const struct {
        int control;
        QString typed;
        std::string (*held)(const TrainRecord&);
    } fields[] = {
        {1053, QStringLiteral("55"),
         [](const TrainRecord& t) { return std::to_string(t.trainId); }},
        {1051, QStringLiteral("dir"), [](const TrainRecord& t) { return textOf(t.imageFolder); }},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.control);
        ui.replaceText(field.control, field.typed); // its own value, stored without a check
        ui.prompts.expectMessage(QString::fromUtf8(c.message));
        c.run(ui);
        EXPECT_TRUE(ui.prompts.allConsumed());
        EXPECT_EQ(ui.text(field.control), field.typed);
        ui.type(field.control, QStringLiteral("1"));
        EXPECT_EQ(ui.text(field.control), field.typed + QStringLiteral("1"));
        EXPECT_EQ(field.held(ui.current()), (field.typed + QStringLiteral("1")).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormationCountsPattern, TypedWhileAnEarlierRowFailsTest,
    ::testing::Values(LaterDisplay{"Formation", [](TrainRecord& t) { t.minCars = 0; },
                                   "1 から 7 までの整数を入力してください。",
                                   [](test::EditorHarness& ui) {
                                       ui.pick(1042, ui.combo(1042)->currentIndex() + 1);
                                   }},
                      LaterDisplay{"CarCounts", [](TrainRecord& t) { t.formationImage[0][5] = 25; },
                                   "0 から 20 までの整数を入力してください。",
                                   [](test::EditorHarness& ui) { ui.stepUp(1027); }},
                      LaterDisplay{"Pattern", [](TrainRecord& t) { t.minCars = 0; },
                                   "1 から 7 までの整数を入力してください。",
                                   [](test::EditorHarness& ui) {
                                       ui.replaceText(1043,
                                                      QString::number(ui.text(1043).toInt() + 1));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

class PatternNumberWithoutEntryTest : public EditorEventsTest,
                                      public ::testing::WithParamInterface<const char*> {};

// The pattern number is the user's view setting: selecting another train while it names no
// entry keeps it as typed, and a pattern text typed then stores nothing into the new train.
TEST_P(PatternNumberWithoutEntryTest, StaysAsTypedAndTakesNothingAcrossSelection) {
    const QString shown = QString::fromUtf8(GetParam());
    loadPlain(2);
    ui.replaceText(1043, QStringLiteral("1"));
    ui.prompts.expectMessage();
    ui.replaceText(1043, shown);
    ui.prompts.expectMessage(); // the click's one report
    ui.clickLine(1);
    EXPECT_TRUE(ui.prompts.allConsumed());
    EXPECT_EQ(ui.text(1043), shown);
    const TrainRecord before = *ui.trains().find(1);
    ui.prompts.expectMessage();
    ui.type(1044, QStringLiteral("x"));
    EXPECT_TRUE(ui.prompts.allConsumed());
    EXPECT_EQ(*ui.trains().find(1), before);
    EXPECT_FALSE(dirty());
}

INSTANTIATE_TEST_SUITE_P(EmptyAndOutOfRange, PatternNumberWithoutEntryTest,
                         ::testing::Values("", "25"), [](const auto& info) {
                             return std::string(*info.param ? "OutOfRange" : "Empty");
                         });

TEST_F(EditorEventsTest, NewTrainAndCopyLeaveSelectionDisplayAndDirtyAlone) {
    loadPlain(3);
    ui.clickLine(1);
    ui.click(1054);
    ASSERT_EQ(ui.list()->count(), 4);
    EXPECT_EQ(ui.list()->item(3)->text(), QStringLiteral("-----新規列車-----"));
    EXPECT_EQ(ui.text(1009), QStringLiteral("列車数4"));
    EXPECT_EQ(ui.selectedLine(), 1);
    EXPECT_EQ(&ui.current(), ui.trains().find(1));
    EXPECT_EQ(ui.text(1003), QStringLiteral("列車1"));
    EXPECT_FALSE(dirty());
    ui.click(1055);
    ASSERT_EQ(ui.list()->count(), 5);
    EXPECT_EQ(ui.list()->item(4)->text(), QStringLiteral("列車1"));
    EXPECT_EQ(ui.selectedLine(), 1);
    EXPECT_FALSE(dirty());
    ui.click(1067); // new data on a clean document asks nothing
    ui.prompts.expectMessage(QStringLiteral("コピー元列車を選択してください"));
    ui.click(1055);
    EXPECT_EQ(ui.list()->count(), 1);
    EXPECT_EQ(ui.text(1009), QStringLiteral("列車数1"));
}

TEST_F(EditorEventsTest, DocumentWithoutTrainsTouchesNoRecord) {
    const QString empty = ui.path(QStringLiteral("empty.dat"));
    test::writeAll(empty, test::trainDataBytes(0, {}));
    ui.load(empty);
    EXPECT_EQ(ui.list()->count(), 0);
    EXPECT_EQ(ui.text(1009), QStringLiteral("列車数0"));
    EXPECT_EQ(ui.dialog().document().current(), nullptr);
    ui.replaceText(1006, QStringLiteral("5"));
    ui.stepUp(1061);
    ui.pick(1042, 3);
    ui.click(1054); // a new train makes the list usable again
    EXPECT_FALSE(dirty());
    ASSERT_EQ(ui.list()->count(), 1);
    ui.clickLine(0);
    EXPECT_EQ(ui.text(1003), QStringLiteral("-----新規列車-----"));
    EXPECT_EQ(&ui.current(), ui.trains().find(0));
}

TEST_F(EditorEventsTest, TypingANameRenamesTheSelectedLine) {
    loadPlain(3);
    ui.clickLine(2);
    ui.replaceText(1003, QStringLiteral("新しい名前"));
    EXPECT_EQ(ui.list()->item(2)->text(), QStringLiteral("新しい名前"));
    EXPECT_EQ(ui.selectedLine(), 2);
    EXPECT_EQ(textOf(ui.trains().find(2)->nameJa), sjis("新しい名前"));
    EXPECT_TRUE(dirty());
    ui.clickLine(0);
    EXPECT_EQ(ui.text(1003), QStringLiteral("列車0"));
    EXPECT_EQ(ui.list()->item(2)->text(), QStringLiteral("新しい名前"));
}

struct OneWayRow {
    const char* name;
    const char16_t* typed;  // what the input method commits
    const char16_t* stored; // what the control shows at once, and what is stored and read back
};

class OneWayTypingTest : public EditorEventsTest,
                         public ::testing::WithParamInterface<OneWayRow> {};

// A character that code page 932 keeps in one form of two is typed as that form, in the name
// edit and in the description: what the window shows is what is stored and what a later read
// shows, as the tool's build takes it.
TEST_P(OneWayTypingTest, IsTypedAsItIsStored) {
    const QString typed = QStringView(GetParam().typed).toString();
    const QString stored = QStringView(GetParam().stored).toString();
    loadPlain(2);
    ui.clickLine(1);
    ui.replaceText(1003, QStringLiteral("名") + typed);
    EXPECT_EQ(ui.text(1003), QStringLiteral("名") + stored);
    EXPECT_EQ(textOf(ui.trains().find(1)->nameJa), *cp932::encode(QStringLiteral("名") + stored));
    EXPECT_EQ(cp932::decode(textOf(ui.trains().find(1)->nameJa)), QStringLiteral("名") + stored);
    ui.replaceText(1020, QStringLiteral("説") + typed);
    EXPECT_EQ(cp932::decode(textOf(ui.trains().find(1)->descriptionJa)),
              QStringLiteral("説") + stored);
}

INSTANTIATE_TEST_SUITE_P(CodePage932, OneWayTypingTest,
                         ::testing::Values(OneWayRow{"Yen", u"¥", u"\\"},
                                           OneWayRow{"Overline", u"‾", u"~"},
                                           OneWayRow{"EmDash", u"\u2014", u"\u2015"},
                                           OneWayRow{"DoubleBar", u"\u2016", u"\u2225"},
                                           OneWayRow{"Minus", u"\u2212", u"\uFF0D"},
                                           OneWayRow{"WaveDash", u"\u301C", u"\uFF5E"},
                                           OneWayRow{"Cent", u"\u00A2", u"\uFFE0"},
                                           OneWayRow{"Pound", u"\u00A3", u"\uFFE1"},
                                           OneWayRow{"Not", u"\u00AC", u"\uFFE2"},
                                           OneWayRow{"ByteOrderMark", u"\uFEFF", u""},
                                           OneWayRow{"KeptAsItIs", u"\uFF5E", u"\uFF5E"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name written by a display (the edit without focus) is no rename: the window decides.
// The window writes the name under its lockout: showing a train while the name edit has the
// focus renames nothing.
TEST_F(EditorEventsTest, NameShownWhileTheNameEditHasTheFocusRenamesNothing) {
    loadPlain(3);
    ui.clickLine(1);
    const TrainRecord before = ui.current();
    ui.control(1003)->setFocus();
    ui.dialog().document().select(2);
    EXPECT_EQ(ui.text(1003), QStringLiteral("列車2"));
    ui.dialog().document().select(1);
    EXPECT_EQ(ui.current(), before);
    EXPECT_EQ(ui.list()->item(1)->text(), QStringLiteral("列車1"));
    EXPECT_FALSE(dirty());
}

struct InvalidRow {
    const char* name;
    void (*spoil)(TrainRecord&);
    int messagesOnLoadAndSelection; // one per user action: none for the load, one for the click
};

class RenameWhileInvalidTest : public EditorEventsTest,
                               public ::testing::WithParamInterface<InvalidRow> {};

// A name typed while another exchanged value fails its check is stored at once, whichever row
// fails, before or after the name's: the read-back's message moves the focus to the failing
// control, but the rename was decided when the change arrived.
TEST_P(RenameWhileInvalidTest, TypedNameIsStoredListedAndMarkedDirty) {
    auto trains = plainTrains(2);
    GetParam().spoil(*trains->find(0));
    ui.prompts.expectOpenFile(ui.writeTrainData(QStringLiteral("TrainData.dat"), *trains));
    for (int i = 0; i < GetParam().messagesOnLoadAndSelection; ++i)
        ui.prompts.expectMessage();
    ui.click(1002);
    ui.clickLine(0);
    ASSERT_TRUE(ui.prompts.allConsumed());
    ui.prompts.clearLog();
    ui.prompts.expectMessage();
    ui.type(1003, QStringLiteral("X"));
    EXPECT_EQ(ui.prompts.log(PromptKind::Message).size(), 1u);
    EXPECT_EQ(textOf(ui.trains().find(0)->nameJa), sjis("列車0X"));
    EXPECT_EQ(ui.list()->item(0)->text(), QStringLiteral("列車0X"));
    EXPECT_EQ(ui.selectedLine(), 0);
    EXPECT_TRUE(dirty());
    EXPECT_EQ(ui.title(), cleanTitle() + QStringLiteral(" *"));
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAndAfterTheNamesRow, RenameWhileInvalidTest,
    ::testing::Values(InvalidRow{"ImageNumberBefore",
                                 [](TrainRecord& t) { t.formationImage[0][5] = 25; }, 1},
                      InvalidRow{"HornAfter", [](TrainRecord& t) { t.hornSound = 9; }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorEventsTest, ExportNeedsASelectedLine) {
    loadPlain(2);
    ui.prompts.expectMessage(QStringLiteral("列車が選択されていません"));
    ui.click(1065);
    ui.clickLine(1);
    const QString zqt = ui.path(QStringLiteral("one.zqt"));
    ui.prompts.expectSaveFile(zqt);
    ui.click(1065);
    EXPECT_EQ(test::readAll(zqt), test::blockBytes(*ui.trains().find(1)));
    ui.prompts.expectOpenFile(zqt);
    ui.click(1068);
    EXPECT_EQ(ui.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - one.zqt - "));
    EXPECT_EQ(ui.text(1009), QStringLiteral("列車数1"));
    EXPECT_EQ(ui.text(1003), QStringLiteral("列車1"));
}

enum class Close { OkButton, ReturnKey, EscapeKey, CloseBox };

struct ExitCase {
    Close how;
    Answer answer;
    bool closes;
    bool saved;
};

class ExitQuestionTest : public EditorEventsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitQuestionTest, DirtyDocumentAsksBeforeClosing) {
    const ExitCase c = GetParam();
    loadPlain(2);
    ui.replaceText(1006, QStringLiteral("1"));
    ui.prompts.expectQuestion(c.answer,
                              QStringLiteral("データが変更されています。終了前に保存しますか？"));
    if (c.answer == Answer::Yes)
        ui.prompts.expectSaveFile(file);
    switch (c.how) {
    case Close::OkButton:
        ui.click(1);
        break;
    case Close::ReturnKey:
        ui.key(1006, Qt::Key_Return);
        break;
    case Close::EscapeKey:
        ui.key(1006, Qt::Key_Escape);
        break;
    case Close::CloseBox:
        ui.dialog().close();
        break;
    }
    EXPECT_TRUE(ui.prompts.allConsumed());
    EXPECT_EQ(ui.prompts.log(PromptKind::Question).at(0).caption,
              QStringLiteral("データの保存確認"));
    EXPECT_EQ(ui.dialog().isVisible(), !c.closes);
    EXPECT_EQ(ui.dialog().document().list() == nullptr, c.closes);
    EXPECT_EQ(QFile::exists(file + QStringLiteral(".orz")), c.saved);
    if (!c.closes) {
        EXPECT_TRUE(dirty());
        EXPECT_EQ(ui.title(), cleanTitle() + QStringLiteral(" *"));
        EXPECT_EQ(ui.current().speed, 1);
    }
    if (c.closes) {
        EXPECT_EQ(ui.dialog().result(), c.how == Close::OkButton || c.how == Close::ReturnKey
                                            ? QDialog::Accepted
                                            : QDialog::Rejected);
    }
}

std::string exitCaseName(const ::testing::TestParamInfo<ExitCase>& info) {
    const char* how[] = {"OkButton", "ReturnKey", "EscapeKey", "CloseBox"};
    const char* answer[] = {"Yes", "No", "Cancel"};
    return std::string(how[int(info.param.how)]) + answer[int(info.param.answer)];
}

INSTANTIATE_TEST_SUITE_P(EachWayAndAnswer, ExitQuestionTest,
                         ::testing::Values(ExitCase{Close::OkButton, Answer::Yes, true, true},
                                           ExitCase{Close::OkButton, Answer::No, true, false},
                                           ExitCase{Close::OkButton, Answer::Cancel, false, false},
                                           ExitCase{Close::ReturnKey, Answer::No, true, false},
                                           ExitCase{Close::ReturnKey, Answer::Cancel, false, false},
                                           ExitCase{Close::EscapeKey, Answer::Yes, true, true},
                                           ExitCase{Close::EscapeKey, Answer::No, true, false},
                                           ExitCase{Close::EscapeKey, Answer::Cancel, false, false},
                                           ExitCase{Close::CloseBox, Answer::No, true, false},
                                           ExitCase{Close::CloseBox, Answer::Cancel, false, false}),
                         exitCaseName);

TEST_F(EditorEventsTest, CleanDocumentClosesWithoutAQuestion) {
    ui.key(1006, Qt::Key_Return);
    EXPECT_FALSE(ui.dialog().isVisible());
    EXPECT_TRUE(ui.prompts.log().empty());
}

// Names with characters that have two byte forms, and bytes that are no text at all, in every
// text field: a display stores back exactly what the file held.
TEST_F(EditorEventsTest, ShowingEveryTrainAndPatternChangesNoByte) {
    const std::string twoForms[] = {
        "\xed\x40",         // NEC-selected IBM extension; the IBM row writes FA 5C
        "\x87\x90\x87\x9a", // NEC row 13 "≒∵", which JIS writes 81 E0 81 E6
        "\xee\xef\xfa\x58", // "ⅰ" and "㈱" in their other forms
        "\x80\xa0\xfd",     // single bytes that decode to nothing
        "A\x81",            // a lead byte without its trail
    };
    TrainList trains;
    for (int i = 0; i < 5; ++i) {
        TrainRecord t = plainTrain(i);
        const std::string odd = twoForms[std::size_t(i)];
        writeText(t.nameJa, odd + sjis("名"));
        writeText(t.nameEn, "E" + odd);
        writeText(t.descriptionJa, odd + "\n" + odd);
        writeText(t.imageFolder, odd);
        for (CarImagePattern& p : t.carPatterns) {
            // Bytes after the terminator too: a pattern handler, if the display's write-out
            // set one off, would clear them.
            for (auto* field : {&p.lighting, &p.body, &p.light})
                field->fill(char(0xa5));
            writeText(p.lighting, odd);
            writeText(p.body, "b" + odd);
            writeText(p.light, odd + "l");
        }
        trains.appendCopy(t);
    }
    file = ui.writeTrainData(QStringLiteral("TrainData.dat"), trains);
    const QByteArray original = test::readAll(file);
    ui.load(file);
    for (int line = 0; line < 5; ++line) {
        ui.clickLine(line);
        for (int f = 0; f < 6; ++f)
            ui.pick(1042, f);
        for (int p = 0; p < 7; ++p)
            ui.pick(1013, p);
        ui.stepUp(1047, 19);
        ui.stepDown(1047, 19);
    }
    EXPECT_TRUE(ui.prompts.log(PromptKind::Message).empty());
    EXPECT_FALSE(dirty());
    const QString saved = ui.path(QStringLiteral("saved.dat"));
    ui.prompts.expectSaveFile(saved);
    ui.click(1056);
    EXPECT_EQ(test::readAll(saved), original);
    // A text the user changed is encoded anew; typing it back restores the bytes.
    ui.clickLine(0);
    ui.type(1004, QStringLiteral("x"));
    EXPECT_EQ(textOf(ui.trains().find(0)->nameEn), "E" + *cp932::encode(u"\u7e8ax"));
    EXPECT_NE(textOf(ui.trains().find(0)->nameEn), "E\xed\x40x"); // the other form
    QTest::keyClick(ui.control(1004), Qt::Key_Backspace);
    EXPECT_EQ(textOf(ui.trains().find(0)->nameEn), "E\xed\x40");
}

// A file whose name is not UTF-8 (code page 932), dropped onto the window from a file manager:
// the percent-encoded bytes of its URL are the name, and the title shows them readably.
TEST_F(EditorEventsTest, ADroppedFileIsOpenedByTheBytesOfItsName) {
    const QString folder = QFileInfo(ui.path(QStringLiteral("x"))).path();
    const QByteArray name = QFile::encodeName(folder) + "/\x93\xFA\x96\x7B.dat";
    const test::RemovedByBytes cleanup{QFile::encodeName(folder)};
    ASSERT_EQ(saveTrainDataFile(fileNameFromBytes(name), *plainTrains(2)), FileStatus::Ok);
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), "file://" + name.toPercentEncoding("/") + "\r\n");
    const QPoint at = ui.dialog().rect().center();
    for (QEvent::Type type : {QEvent::DragEnter, QEvent::Drop}) {
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, type);
        QApplication::sendEvent(&ui.dialog(), &event);
        EXPECT_TRUE(event.isAccepted());
    }
    QTest::qWait(50); // the file is opened once the drop has been answered
    EXPECT_TRUE(ui.prompts.allConsumed());
    EXPECT_EQ(ui.trains().count(), 2);
    EXPECT_EQ(ui.title(), QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ - \\x93\\xfa\\x96{.dat - "));
}

} // namespace
} // namespace zq
