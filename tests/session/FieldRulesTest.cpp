// The rules by which each field of the current train is edited.
#include "SessionHarness.h"

#include "Fixtures.h"
#include "model/ValueRules.h"
#include "session/CarCountRule.h"

#include <functional>

namespace zq::test {
namespace {

// ---- car counts ------------------------------------------------------------------------------

enum class Edited { Standard, Max, Min };
struct CountCase {
    const char* name;
    Edited edited;
    CarCounts shown; // min, max, standard: the edited one already holds its new value
    CarCounts expected;
};

const CountCase kCountCases[] = {
    {"StandardAboveSevenClampsToSeven", Edited::Standard, {2, 7, 9}, {2, 7, 7}},
    {"StandardZeroBecomesOneAndPushesMin", Edited::Standard, {2, 7, 0}, {1, 7, 1}},
    {"MaxBelowStandardPullsIt", Edited::Max, {2, 3, 5}, {2, 3, 3}},
    {"MinAboveStandardPushesIt", Edited::Min, {6, 7, 5}, {6, 7, 6}},
    {"MinEightMakesAllSeven", Edited::Min, {8, 7, 5}, {7, 7, 7}},
    {"MinNineStoredAsSeven", Edited::Min, {9, 7, 7}, {7, 7, 7}},
    {"MaxZeroPullsBoth", Edited::Max, {2, 0, 5}, {1, 1, 1}},
    {"HugeStandardIsUnsignedAndClamped", Edited::Standard, {2, 7, -1}, {2, 7, 7}},
    // Loaded out of order (min 5, max 3, standard 4): only one push, never a repair.
    {"OutOfOrderStandardUpPushesMaxOnly", Edited::Standard, {5, 3, 6}, {5, 6, 6}},
    {"OutOfOrderStandardDownPushesMinOnly", Edited::Standard, {5, 3, 2}, {2, 3, 2}},
    {"OutOfOrderMaxEditKeepsMinAbove", Edited::Max, {5, 7, 4}, {5, 7, 4}},
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class CarCountRule : public ::testing::TestWithParam<CountCase> {};

TEST_P(CarCountRule, StoresAndReturnsTheCounts) {
    const CountCase& c = GetParam();
    Editor ed;
    const auto op = c.edited == Edited::Standard ? &EditorSession::setStandardCars
                    : c.edited == Edited::Max    ? &EditorSession::setMaxCars
                                                 : &EditorSession::setMinCars;
    const auto shown = (ed.session.*op)(c.shown);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, c.expected);
    const TrainRecord& r = *ed.session.current();
    EXPECT_EQ(CarCounts(r.minCars, r.maxCars, r.standardCars), c.expected);
    EXPECT_TRUE(ed.session.dirty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CarCountRule, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- formations --------------------------------------------------------------------------------

// Position of each slot for each formation; -1 where the slot belongs to no car.
constexpr int kSlotPosition[6][7] = {
    {5, -1, -1, -1, -1, -1, 6}, {4, 5, -1, -1, -1, -1, 6}, {3, 4, 5, -1, -1, -1, 6},
    {2, 3, 4, 5, -1, -1, 6},    {1, 2, 3, 4, 5, -1, 6},    {0, 1, 2, 3, 4, 5, 6},
};

TEST(FormationSlots, MapForAllSixFormations) {
    for (int f = 0; f < 6; ++f)
        for (int s = 0; s < 7; ++s) {
            const int expected = kSlotPosition[f][s];
            EXPECT_EQ(formationPosition(f, s),
                      expected < 0 ? std::nullopt : std::optional<int>(expected))
                << "formation " << f << " slot " << s;
        }
    for (const auto& [f, s] :
         {std::pair{-1, 6}, std::pair{6, 0}, std::pair{2, 7}, std::pair{2, -1}})
        EXPECT_EQ(formationPosition(f, s), std::nullopt) << f << "/" << s;
}

// Each write changes exactly the one byte of the map, as its low 8 bits.
TEST(FormationSlots, ImageNumberWritesOneByte) {
    Editor ed;
    ed.hold(richRecord(1));
    for (int f = 0; f < 6; ++f)
        for (int s = 0; s < 7; ++s) {
            SCOPED_TRACE(testing::Message() << "formation " << f << " slot " << s);
            TrainRecord expected = *ed.session.current();
            if (kSlotPosition[f][s] >= 0)
                expected.formationImage[f][kSlotPosition[f][s]] = 44;
            ed.session.setFormationImage(f, s, 300);
            EXPECT_EQ(*ed.session.current(), expected);
        }
}

TEST(FormationSlots, ReversalFlagsOfTheFormationOnly) {
    Editor ed;
    ed.hold(richRecord(2)); // flags of 1 and -1 everywhere, to see every change
    // The boxes of slots outside the formation are checked too: they must not be read.
    const std::array<std::array<bool, 7>, 3> patterns = {{
        {true, true, true, true, true, true, false},
        {false, true, false, true, false, true, true},
        {true, false, true, false, true, false, true},
    }};
    for (int f = 0; f < 6; ++f)
        for (const auto& checked : patterns) {
            SCOPED_TRACE(f);
            TrainRecord expected = *ed.session.current();
            for (int s = 0; s < 7; ++s)
                if (kSlotPosition[f][s] >= 0)
                    expected.formationReversed[f][kSlotPosition[f][s]] = checked[s] ? 1 : 0;
            ed.session.setFormationReversed(f, checked);
            EXPECT_EQ(*ed.session.current(), expected);
        }
    // Two cars, lead checked, tail clear: position 5 is 1, position 6 is 0.
    ed.session.setFormationReversed(0, {true, true, true, true, true, true, false});
    EXPECT_EQ(ed.session.current()->formationReversed[0][5], 1);
    EXPECT_EQ(ed.session.current()->formationReversed[0][6], 0);
}

// ---- texts -------------------------------------------------------------------------------------

TEST(TextRules, DescriptionTurnsCrLfIntoLfAndIsCutInBytes) {
    Editor ed;
    ed.session.setDescriptionJa("a\r\nb\rc\nd\r\r\ne\r");
    EXPECT_EQ(textOf(ed.session.current()->descriptionJa), "a\nb\rc\nd\r\ne\r");

    const TrainRecord before = *ed.session.current();
    const std::string text = std::string(415, 'x') + "\r\n" + std::string(84, 'y');
    ed.session.setDescriptionJa(text); // 500 bytes after the pair became LF
    TrainRecord expected = before;
    const std::string kept = std::string(415, 'x') + "\n";
    std::copy(kept.begin(), kept.end(), expected.descriptionJa.begin());
    EXPECT_EQ(*ed.session.current(), expected); // full, no terminator, descriptionEn untouched
}

// A cut counts bytes: a double-byte character whose lead byte is the last one kept loses its
// second byte.
TEST(TextRules, CutsCountBytesAndMaySplitACharacter) {
    Editor ed;
    std::string text = "a";
    for (int i = 0; i < 12; ++i)
        text += "\x82\xa0"; // あ
    ed.session.setImageFolder(text);
    EXPECT_EQ(textOf(ed.session.current()->imageFolder), text.substr(0, 24));
    EXPECT_EQ(ed.session.current()->imageFolder.back(), '\x82');
    ed.session.setPatternLight(19, text);
    EXPECT_EQ(textOf(ed.session.current()->carPatterns[19].light), text.substr(0, 24));
}

// The folder, English name and description are written over; the three pattern names are
// cleared first.
struct TextField24Case {
    const char* name;
    std::function<void(EditorSession&, std::string_view)> set;
    std::function<std::string(const TrainRecord&)> bytes; // the whole field
    bool cleared;
};

template <std::size_t N> std::string bytesOf(const TextField<N>& f) {
    return std::string(f.begin(), f.end());
}

TEST(TextRules, WrittenOverVersusCleared) {
    const TextField24Case cases[] = {
        {"imageFolder", [](EditorSession& s, std::string_view t) { s.setImageFolder(t); },
         [](const TrainRecord& r) { return bytesOf(r.imageFolder); }, false},
        {"nameEn", [](EditorSession& s, std::string_view t) { s.setNameEn(t); },
         [](const TrainRecord& r) { return bytesOf(r.nameEn); }, false},
        {"descriptionJa", [](EditorSession& s, std::string_view t) { s.setDescriptionJa(t); },
         [](const TrainRecord& r) { return bytesOf(r.descriptionJa); }, false},
        {"lighting", [](EditorSession& s, std::string_view t) { s.setPatternLighting(3, t); },
         [](const TrainRecord& r) { return bytesOf(r.carPatterns[3].lighting); }, true},
        {"body", [](EditorSession& s, std::string_view t) { s.setPatternBody(3, t); },
         [](const TrainRecord& r) { return bytesOf(r.carPatterns[3].body); }, true},
        {"light", [](EditorSession& s, std::string_view t) { s.setPatternLight(3, t); },
         [](const TrainRecord& r) { return bytesOf(r.carPatterns[3].light); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        ed.hold(richRecord(3)); // garbage after every terminator
        c.set(ed.session, "abcdef");
        const std::string old = c.bytes(*ed.session.current());
        c.set(ed.session, "xy");
        const std::string now = c.bytes(*ed.session.current());
        EXPECT_EQ(now.substr(0, 3), std::string("xy\0", 3));
        const std::string rest = c.cleared ? std::string(old.size() - 3, '\0') : old.substr(3);
        EXPECT_EQ(now.substr(3), rest);
    }
}

TEST(TextRules, TextsAsWideAsTheFieldHaveNoTerminator) {
    Editor ed;
    ed.session.setNameEn(std::string(40, 'e')); // longer than the dialog allows: cut
    ed.session.setPatternBody(0, std::string(24, 'b'));
    const TrainRecord& r = *ed.session.current();
    EXPECT_EQ(textOf(r.nameEn), std::string(32, 'e'));
    EXPECT_EQ(textOf(r.carPatterns[0].body), std::string(24, 'b'));
    EXPECT_EQ(textOf(r.nameJa), kNewTrainName); // the neighbours are untouched
    EXPECT_EQ(textOf(r.carPatterns[0].light), "");
}

// ---- numbers -----------------------------------------------------------------------------------

// Each number edit writes its own field and no other.
TEST(NumberEdits, EachWritesItsOwnField) {
    using Set = void (EditorSession::*)(std::int32_t);
    struct Case {
        const char* name;
        Set set;
        std::int32_t TrainRecord::*field;
    };
    const Case cases[] = {
        {"trainType", &EditorSession::setTrainType, &TrainRecord::trainType},
        {"company", &EditorSession::setCompany, &TrainRecord::company},
        {"trainId", &EditorSession::setTrainId, &TrainRecord::trainId},
        {"speed", &EditorSession::setSpeed, &TrainRecord::speed},
        {"fare", &EditorSession::setFare, &TrainRecord::fare},
        {"startSound", &EditorSession::setStartSound, &TrainRecord::startSound},
        {"driveSound", &EditorSession::setDriveSound, &TrainRecord::driveSound},
        {"hornSound", &EditorSession::setHornSound, &TrainRecord::hornSound},
        {"brakeSound", &EditorSession::setBrakeSound, &TrainRecord::brakeSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        TrainRecord expected = *ed.session.current();
        expected.*c.field = -123456789; // no range check
        (ed.session.*c.set)(-123456789);
        EXPECT_EQ(*ed.session.current(), expected);
        EXPECT_TRUE(ed.session.dirty());
    }
}

TEST(NumberEdits, PerCarValuesGoToTheChosenPosition) {
    using Set = void (EditorSession::*)(int, std::int32_t);
    const std::pair<Set, PerCar TrainRecord::*> cases[] = {
        {&EditorSession::setCapacity, &TrainRecord::capacity},
        {&EditorSession::setRunningCost, &TrainRecord::runningCost},
        {&EditorSession::setPrice, &TrainRecord::price},
    };
    for (const auto& [set, field] : cases)
        for (int p = 0; p < 7; ++p) {
            Editor ed;
            TrainRecord expected = *ed.session.current();
            (expected.*field)[p] = 1000 + p;
            (ed.session.*set)(p, 1000 + p);
            EXPECT_EQ(*ed.session.current(), expected) << "position " << p;
        }
}

TEST(NumberEdits, ReverseNumberKeepsItsLowEightBits) {
    Editor ed;
    for (const auto& [value, stored] :
         {std::pair{25, 25}, std::pair{300, 44}, std::pair{-1, -1}, std::pair{200, -56}}) {
        ed.session.setReverseNumber(7, value);
        EXPECT_EQ(ed.session.current()->carPatterns[7].reverseNumber, stored) << value;
    }
}

// ---- nothing written outside the record --------------------------------------------------------

TEST(FieldEdits, IndexesOutOfRangeAreIgnored) {
    Editor ed;
    const TrainRecord before = *ed.session.current();
    for (const int n : {-1, 20, 1000}) {
        ed.session.setPatternLighting(n, "x");
        ed.session.setPatternBody(n, "x");
        ed.session.setPatternLight(n, "x");
        ed.session.setReverseNumber(n, 1);
    }
    for (const int p : {-1, 7}) {
        ed.session.setCapacity(p, 1);
        ed.session.setRunningCost(p, 1);
        ed.session.setPrice(p, 1);
    }
    ed.session.setFormationImage(6, 0, 1);
    ed.session.setFormationImage(-1, 6, 1);
    ed.session.setFormationReversed(6, {true, true, true, true, true, true, true});
    EXPECT_EQ(*ed.session.current(), before);
    EXPECT_FALSE(ed.session.dirty());
}

// Before the first document there is no train: no edit does anything.
TEST(FieldEdits, WithoutADocumentNothingHappens) {
    Editor ed(false);
    EXPECT_EQ(ed.session.setStandardCars({1, 2, 3}), std::nullopt);
    EXPECT_EQ(ed.session.setMaxCars({1, 2, 3}), std::nullopt);
    EXPECT_EQ(ed.session.setMinCars({1, 2, 3}), std::nullopt);
    ed.session.setHornSound(1);
    ed.session.setSpeed(1);
    ed.session.setNameEn("x");
    ed.session.setFormationImage(0, 0, 1);
    ed.session.newTrain();
    ed.session.selectTrain(0);
    EXPECT_EQ(ed.session.current(), nullptr);
    EXPECT_FALSE(ed.session.dirty());
    EXPECT_EQ(ed.window.titleWrites, 0);
    EXPECT_TRUE(ed.window.countLabel.isEmpty());
}

} // namespace
} // namespace zq::test
