/*
 * Checks the model: the values a new TrainRecord starts with, how TrainList::find maps list box
 * indexes to records, that records keep their addresses as the list grows, how TextField writing
 * keeps or clears old bytes, and which train types isFreight counts.
 */
#include "model/TrainList.h"
#include "model/ValueRules.h"

#include <gtest/gtest.h>

using namespace zq;

TEST(TrainRecordTest, DefaultsAreThoseOfANewTrain) {
    const TrainRecord r;
    EXPECT_EQ(textOf(r.nameEn), "Unnamed");
    EXPECT_EQ(textOf(r.nameJa), "-----\x90\x56\x8b\x4b\x97\xf1\x8e\xd4-----");
    EXPECT_EQ(textOf(r.descriptionEn), "English");
    EXPECT_EQ(textOf(r.imageFolder), "");
    EXPECT_EQ((std::array{r.minCars, r.maxCars, r.standardCars}), (std::array{2, 7, 5}));
    for (int f = 0; f < kFormations; ++f)
        for (int c = 0; c < kCarPositions; ++c) {
            // Only car position 6 of each formation starts reversed.
            EXPECT_EQ(r.formationReversed[f][c], c == 6 ? 1 : 0) << f << "," << c;
            EXPECT_EQ(r.formationImage[f][c], 0);
        }
    EXPECT_EQ(r.carPatterns[19], CarImagePattern{});
}

TEST(TrainListTest, FindFollowsTheListBoxIndexRules) {
    TrainList list;
    EXPECT_EQ(list.find(0), nullptr);
    EXPECT_EQ(list.find(-1), nullptr);
    TrainRecord* a = &list.appendNew();
    TrainRecord* b = &list.appendNew();
    TrainRecord* c = &list.appendNew();
    // Any negative index gives the first record, as -7 shows, while an index at or past the count
    // gives nullptr.
    const struct {
        int index;
        TrainRecord* expected;
    } cases[] = {{-1, a}, {-7, a}, {0, a}, {1, b}, {2, c}, {3, nullptr}, {1000, nullptr}};
    for (const auto& k : cases)
        EXPECT_EQ(list.find(k.index), k.expected) << k.index;
    EXPECT_EQ(list.count(), 3);
}

TEST(TrainListTest, AppendCopyOfItsOwnLastRecordIsIndependent) {
    TrainList list;
    TrainRecord& first = list.appendNew();
    first.speed = 120;
    for (int i = 0; i < 100; ++i) // growth must not invalidate the source or earlier records
        list.appendCopy(*list.find(list.count() - 1));
    TrainRecord& copy = *list.find(100);
    EXPECT_EQ(copy, first);
    writeText(copy.nameJa, "x");
    EXPECT_NE(textOf(first.nameJa), "x");
    EXPECT_EQ(&first, list.find(0));
}

TEST(TextFieldTest, WriteKeepsTheTailAndReplaceClearsIt) {
    TextField<8> field{};
    writeText(field, "abcdef");
    writeText(field, "XY");
    // writeText puts the text and one terminator at the start and leaves the old bytes after them.
    EXPECT_EQ(std::string(field.data(), 8), std::string("XY\0def\0\0", 8));
    replaceText(field, "XY");
    EXPECT_EQ(std::string(field.data(), 8), std::string("XY\0\0\0\0\0\0", 8));
    // textOf stops at the field's size, so the ninth character is lost.
    writeText(field, "123456789"); // fills the field without a terminator
    EXPECT_EQ(textOf(field), "12345678");
}

// Freight (load capacity instead of passengers): "貨物列車" and "急行貨物列車" only; values
// outside the type list are no freight.
TEST(ValueRulesTest, FreightTrainsAreTheTwoFreightTypes) {
    // The array is indexed by type + 1, so its true entries at 7 and 8 are types 6 and 7, and -1
    // and 9 read as no freight.
    constexpr std::array<bool, 11> kFreight{false, false, false, false, false, false,
                                            false, true,  true,  false, false}; // types -1..9
    for (int type = -1; type <= 9; ++type)
        EXPECT_EQ(isFreight(type), kFreight[std::size_t(type + 1)]) << "type " << type;
}
