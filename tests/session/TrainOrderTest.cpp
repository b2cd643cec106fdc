// Which trains a view of many trains shows, and in what order: the filter on both names (folded)
// and the sort by each column, both directions, ties in list order.
#include "session/TrainOrder.h"
#include "formats/Cp932.h"

#include <gtest/gtest.h>
#include <vector>

namespace zq::test {
namespace {

struct Train {
    const char16_t* nameJa;
    const char* nameEn;
    std::int32_t type, company, speed, fare, minCars, maxCars, standardCars, trainId;
};

// clang-format off
const Train kTrains[] = {
    {u"ｻﾝﾗｲｽﾞ出雲", "Sunrise Izumo",  4, 6,  130, 900, 2, 7, 7, 10},
    {u"はやて",     "HAYATE",         5, 2,  275, 1200, 5, 7, 7, 3},
    {u"ＥＦ６６",   "EF66 freight",   6, 12, 110, 0,   3, 7, 4, 10},
    {u"サンライズ瀬戸", "Sunrise Seto", 4, 8, 130, 800, 2, 7, 7, 1},
    {u"通勤電車",   "commuter",       0, 17, 100, 150, 3, 7, 6, -2},
};
// clang-format on

class TrainOrderTest : public ::testing::Test {
  protected:
    TrainList list;
    TrainListRows rows{list};
    TrainOrder order;

    void SetUp() override {
        for (const Train& t : kTrains) {
            TrainRecord& r = list.appendNew();
            writeText(r.nameJa, *cp932::encode(QString::fromUtf16(t.nameJa)));
            writeText(r.nameEn, t.nameEn);
            r.trainType = t.type;
            r.company = t.company;
            r.speed = t.speed;
            r.fare = t.fare;
            r.minCars = t.minCars;
            r.maxCars = t.maxCars;
            r.standardCars = t.standardCars;
            r.trainId = t.trainId;
        }
    }
    std::vector<std::int32_t> shown() {
        order.rebuild(rows);
        std::vector<std::int32_t> lines;
        for (std::int32_t row = 0; row < order.rowCount(); ++row)
            lines.push_back(order.lineAt(row));
        return lines;
    }
};

TEST_F(TrainOrderTest, SortsByEachColumnBothWaysWithTiesInListOrder) {
    using C = OverviewColumn;
    const struct {
        OverviewColumn column;
        std::vector<std::int32_t> ascending, descending;
    } cases[] = {
        {C::Number, {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}},
        // Folded names: ef66, はやて, then ｻﾝﾗｲｽﾞ出雲 beside サンライズ瀬戸 (出 U+51FA before
        // 瀬 U+702C), 通勤電車.
        {C::NameJa, {2, 1, 0, 3, 4}, {4, 3, 0, 1, 2}},
        {C::NameEn, {4, 2, 1, 0, 3}, {3, 0, 1, 2, 4}}, // case folded: commuter < ef66 < hayate
        {C::Type, {4, 0, 3, 1, 2}, {2, 1, 0, 3, 4}},
        {C::Company, {1, 0, 3, 2, 4}, {4, 2, 3, 0, 1}},
        {C::Speed, {4, 2, 0, 3, 1}, {1, 0, 3, 2, 4}},
        {C::Fare, {2, 4, 3, 0, 1}, {1, 0, 3, 4, 2}},
        {C::MinCars, {0, 3, 2, 4, 1}, {1, 2, 4, 0, 3}},
        {C::MaxCars, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {C::StandardCars, {2, 4, 0, 1, 3}, {0, 1, 3, 4, 2}},
        {C::TrainId, {4, 3, 1, 0, 2}, {0, 2, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        order.setSort(c.column, false);
        EXPECT_EQ(shown(), c.ascending) << "column " << int(c.column);
        order.setSort(c.column, true);
        EXPECT_EQ(shown(), c.descending) << "column " << int(c.column) << " descending";
    }
}

TEST_F(TrainOrderTest, FiltersOnEitherNameFoldedAndCombinesWithTheSort) {
    const struct {
        const char16_t* filter;
        std::vector<std::int32_t> lines;
    } cases[] = {
        {u"", {0, 1, 2, 3, 4}},
        {u"サンライズ", {0, 3}},
        {u"ｻﾝﾗｲｽﾞ", {0, 3}},
        {u"sunrise", {0, 3}},
        {u"ＳＵＮＲＩＳＥ　ＳＥＴＯ", {3}},
        {u"ef66", {2}},
        {u"ＥＦ６", {2}},
        {u"e", {0, 1, 2, 3, 4}}, // every English name has an e
        {u"はやて", {1}},
        {u"ハヤテ", {}}, // katakana is not hiragana
        {u"hayate", {1}},
        {u"特急", {}},
    };
    for (const auto& c : cases) {
        order.setFilter(QString::fromUtf16(c.filter));
        EXPECT_EQ(shown(), c.lines) << order.filter().toStdString();
    }
    order.setFilter(QStringLiteral("sunrise"));
    order.setSort(OverviewColumn::Fare, false);
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(order.rowOf(3), 0);
    EXPECT_EQ(order.rowOf(0), 1);
    EXPECT_EQ(order.rowOf(1), -1); // hidden by the filter
    EXPECT_EQ(order.rowOf(5), -1);
    EXPECT_FALSE(order.isListOrder());
    order.setFilter({});
    order.setSort(OverviewColumn::Number, false);
    EXPECT_TRUE(order.isListOrder());
}

TEST_F(TrainOrderTest, KeepsRowsUntilRebuiltAndFollowsTheListThen) {
    order.setSort(OverviewColumn::Speed, false);
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{4, 2, 0, 3, 1}));
    list.find(4)->speed = 500; // an edit does not move its row behind the view's back
    EXPECT_EQ(order.lineAt(0), 4);
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{2, 0, 3, 1, 4}));
    list.move(4, 0); // speeds by line: 500 130 275 110 130
    list.detach(1);  // 500 275 110 130
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{2, 3, 1, 0}));
    EXPECT_EQ(order.rowOf(0), 3);
}

// Line changes are followed without sorting again: the result equals a fresh rebuild where the
// order is by line, and keeps the other rows in place otherwise.
TEST_F(TrainOrderTest, FollowsInsertedRemovedAndMovedLines) {
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        TrainList local;
        for (int i = 0; i < 5; ++i)
            local.appendCopy(*list.find(i));
        TrainListRows localRows{local};
        TrainOrder byLine, rebuilt;
        for (TrainOrder* o : {&byLine, &rebuilt}) {
            o->setFilter(QStringLiteral("e")); // every train has an e in its English name
            o->setSort(OverviewColumn::Number, descending);
        }
        byLine.rebuild(localRows);
        const auto lines = [](const TrainOrder& o) {
            std::vector<std::int32_t> v;
            for (std::int32_t row = 0; row < o.rowCount(); ++row)
                v.push_back(o.lineAt(row));
            return v;
        };
        const auto expectAsRebuilt = [&](const char* what) {
            rebuilt.rebuild(localRows);
            EXPECT_EQ(lines(byLine), lines(rebuilt)) << what;
            for (std::int32_t line = 0; line < local.count(); ++line)
                EXPECT_EQ(byLine.rowOf(line), rebuilt.rowOf(line)) << what << " line " << line;
        };
        // Two trains put in at line 1, one of which the filter hides.
        TrainRecord& shownCopy = local.appendCopy(*list.find(2));
        TrainRecord& hiddenCopy = local.appendNew(); // no names
        local.detach(6);
        local.detach(5);
        local.attach(1, &shownCopy);
        local.attach(2, &hiddenCopy);
        byLine.linesInserted(localRows, 1, 2);
        expectAsRebuilt("inserted");
        local.move(0, 5);
        byLine.lineMoved(0, 5);
        expectAsRebuilt("moved down");
        local.move(4, 1);
        byLine.lineMoved(4, 1);
        expectAsRebuilt("moved up");
        local.detach(1);
        local.detach(1);
        byLine.linesRemoved(1, 2);
        expectAsRebuilt("removed");
    }
}

TEST_F(TrainOrderTest, KeepsSortedRowsInPlaceAndAppendsInsertedLines) {
    order.setSort(OverviewColumn::Speed, false);
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{4, 2, 0, 3, 1}));
    list.appendCopy(*list.find(1));
    list.attach(0, list.detach(5));
    order.linesInserted(rows, 0, 1); // the new line 0 is a copy of line 1
    const auto rowsNow = [&] {
        std::vector<std::int32_t> v;
        for (std::int32_t row = 0; row < order.rowCount(); ++row)
            v.push_back(order.lineAt(row));
        return v;
    };
    EXPECT_EQ(rowsNow(), (std::vector<std::int32_t>{5, 3, 1, 4, 2, 0}));
    EXPECT_EQ(order.lineMoved(5, 0), std::make_pair(0, 6)); // sorted by speed: every row
    EXPECT_EQ(rowsNow(), (std::vector<std::int32_t>{0, 4, 2, 5, 3, 1}));
    order.linesRemoved(2, 1);
    EXPECT_EQ(rowsNow(), (std::vector<std::int32_t>{0, 3, 4, 2, 1}));
    EXPECT_EQ(order.rowOf(4), 2);
    EXPECT_EQ(order.rowOf(5), -1);
}

// In line order a move touches only the rows between its two places, either way round.
TEST_F(TrainOrderTest, AMoveInLineOrderChangesOnlyTheRowsBetween) {
    shown();
    list.move(1, 3);
    EXPECT_EQ(order.lineMoved(1, 3), std::make_pair(1, 4));
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    order.setSort(OverviewColumn::Number, true);
    shown();
    list.move(4, 2);
    EXPECT_EQ(order.lineMoved(4, 2), std::make_pair(0, 3)); // rows of lines 4, 3, 2
    order.setFilter(QStringLiteral("sunrise"));             // lines 0 and 3 now
    EXPECT_EQ(shown(), (std::vector<std::int32_t>{3, 0}));
    list.move(2, 0); // hidden line 2 to the top: the sunrises are lines 1 and 3
    EXPECT_EQ(order.lineMoved(2, 0), std::make_pair(1, 2)); // only the row of line 0
    TrainOrder fresh;
    fresh.setFilter(QStringLiteral("sunrise"));
    fresh.setSort(OverviewColumn::Number, true);
    fresh.rebuild(rows);
    for (std::int32_t line = 0; line < 5; ++line)
        EXPECT_EQ(order.rowOf(line), fresh.rowOf(line)) << line;
}

} // namespace
} // namespace zq::test
