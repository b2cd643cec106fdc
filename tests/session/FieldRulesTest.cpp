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
// One row of the car-count table: which count the dialog changed, the three counts as the dialog
// shows them (min, max, standard) with the edited one already at its new value, and the triple the
// rule must store and hand back.
struct CountCase {
    const char* name;
    Edited edited;
    CarCounts shown; // min, max, standard: the edited one already holds its new value
    CarCounts expected;
};

// Each row is traced through the rule. For MaxZeroPullsBoth, max 0 is raised to 1. Standard 5 then
// lies above max, so it is pulled to 1, and min 2 follows it to 1. For MinEightMakesAllSeven, min
// is clamped to 7 and pushes standard 5 and max up to 7. The row with standard -1 expects that
// value to be taken as above seven and clamped to 7. The last three rows start with min above max
// and show that only the single needed push happens.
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

// Lets GoogleTest print a failing parameter by its case name instead of dumping the struct's
// bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class CarCountRule : public ::testing::TestWithParam<CountCase> {};

// Each case runs on a fresh editor. The check covers the returned triple, the stored record fields
// and the dirty flag, so a setter that returns the right counts but stores others still fails.
TEST_P(CarCountRule, StoresAndReturnsTheCounts) {
    const CountCase& c = GetParam();
    Editor ed;
    // The three setters share one signature, so one pointer-to-member can hold any of them; the
    // chained conditional would not compile otherwise.
    const auto op = c.edited == Edited::Standard ? &TrainDocument::setStandardCars
                    : c.edited == Edited::Max    ? &TrainDocument::setMaxCars
                                                 : &TrainDocument::setMinCars;
    // The setters return an optional triple; nullopt is what they give when there is no current
    // train (see WithoutADocumentNothingHappens), so a value is required here.
    const auto shown = (ed.doc.*op)(c.shown);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, c.expected);
    const TrainRecord& r = *ed.doc.current();
    // The record's fields are packed in the same min, max, standard order as the table rows.
    EXPECT_EQ(CarCounts(r.minCars, r.maxCars, r.standardCars), c.expected);
    EXPECT_TRUE(ed.doc.dirty());
}

// Each instantiated test is named after its case, so the names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CarCountRule, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- formations --------------------------------------------------------------------------------

// Position of each slot for each formation; -1 where the slot belongs to no car.
constexpr int kSlotPosition[6][7] = {
    {5, -1, -1, -1, -1, -1, 6}, {4, 5, -1, -1, -1, -1, 6}, {3, 4, 5, -1, -1, -1, 6},
    {2, 3, 4, 5, -1, -1, 6},    {1, 2, 3, 4, 5, -1, 6},    {0, 1, 2, 3, 4, 5, 6},
};

// Formation f holds f+2 cars. Its first f+1 slots go to positions 5-f through 5, and slot 6 always
// goes to position 6. For example, formation 2 sends slot 1 to position 4 and has no car in slots
// 3 to 5.
TEST(FormationSlots, MapForAllSixFormations) {
    for (int f = 0; f < 6; ++f)
        for (int s = 0; s < 7; ++s) {
            const int expected = kSlotPosition[f][s];
            EXPECT_EQ(formationPosition(f, s),
                      expected < 0 ? std::nullopt : std::optional<int>(expected))
                << "formation " << f << " slot " << s;
        }
    // A formation outside 0 to 5 or a slot outside 0 to 6 must yield nullopt and must not index
    // past the table.
    for (const auto& [f, s] :
         {std::pair{-1, 6}, std::pair{6, 0}, std::pair{2, 7}, std::pair{2, -1}})
        EXPECT_EQ(formationPosition(f, s), std::nullopt) << f << "/" << s;
}

// Each write changes exactly the one byte of the map, as its low 8 bits.
TEST(FormationSlots, ImageNumberWritesOneByte) {
    Editor ed;
    ed.hold(richRecord(1));
    // The expected record is copied from the current one before every write, so each step checks a
    // single change on top of all the earlier ones.
    for (int f = 0; f < 6; ++f)
        for (int s = 0; s < 7; ++s) {
            SCOPED_TRACE(testing::Message() << "formation " << f << " slot " << s);
            TrainRecord expected = *ed.doc.current();
            if (kSlotPosition[f][s] >= 0)
                expected.formationImage[f][kSlotPosition[f][s]] = 44;
            // 300 does not fit in a byte; its low 8 bits give 300 - 256 = 44. For a slot with no
            // position the whole record must stay the same.
            ed.doc.setFormationImage(f, s, 300);
            EXPECT_EQ(*ed.doc.current(), expected);
        }
}

// The document maps seven slot checkboxes through the formation's slot table and stores 1 or 0 at
// each mapped position only.
TEST(FormationSlots, ReversalFlagsOfTheFormationOnly) {
    Editor ed;
    ed.hold(richRecord(2)); // flags of 1 and -1 everywhere, to see every change
    // The boxes of slots outside the formation are checked too: they must not be read.
    const std::array<std::array<bool, 7>, 3> patterns = {{
        {true, true, true, true, true, true, false},
        {false, true, false, true, false, true, true},
        {true, false, true, false, true, false, true},
    }};
    // Three patterns times six formations. Each pattern differs from the one before in every slot,
    // so a stale position would show up.
    for (int f = 0; f < 6; ++f)
        for (const auto& checked : patterns) {
            SCOPED_TRACE(f);
            TrainRecord expected = *ed.doc.current();
            for (int s = 0; s < 7; ++s)
                if (kSlotPosition[f][s] >= 0)
                    expected.formationReversed[f][kSlotPosition[f][s]] = checked[s] ? 1 : 0;
            ed.doc.setFormationReversed(f, checked);
            EXPECT_EQ(*ed.doc.current(), expected);
        }
    // Two cars, lead checked, tail clear: position 5 is 1, position 6 is 0.
    ed.doc.setFormationReversed(0, {true, true, true, true, true, true, false});
    EXPECT_EQ(ed.doc.current()->formationReversed[0][5], 1);
    EXPECT_EQ(ed.doc.current()->formationReversed[0][6], 0);
}

// ---- texts -------------------------------------------------------------------------------------

TEST(TextRules, DescriptionTurnsCrLfIntoLfAndIsCutInBytes) {
    // "\r\n" becomes "\n" while a lone "\r" stays. So "d\r\r\ne\r" becomes "d\r\ne\r": the first
    // CR has no LF after it, and the trailing CR is kept.
    Editor ed;
    ed.doc.setDescriptionJa("a\r\nb\rc\nd\r\r\ne\r");
    EXPECT_EQ(textOf(ed.doc.current()->descriptionJa), "a\nb\rc\nd\r\ne\r");

    // The CR/LF is converted first, giving 415 + 1 + 84 = 500 bytes. Only the first 416 bytes (the
    // 415 x and the LF) are expected in the field, and every byte after them must match the
    // earlier record.
    const TrainRecord before = *ed.doc.current();
    const std::string text = std::string(415, 'x') + "\r\n" + std::string(84, 'y');
    ed.doc.setDescriptionJa(text); // 500 bytes after the pair became LF
    TrainRecord expected = before;
    const std::string kept = std::string(415, 'x') + "\n";
    std::copy(kept.begin(), kept.end(), expected.descriptionJa.begin());
    EXPECT_EQ(*ed.doc.current(), expected); // full, no terminator, descriptionEn untouched
}

// A cut counts bytes: a double-byte character whose lead byte is the last one kept loses its
// second byte.
TEST(TextRules, CutsCountBytesAndMaySplitACharacter) {
    // One ASCII byte plus twelve two-byte characters makes 25 bytes. A 24-byte field keeps "a",
    // eleven whole characters and the lead byte of the twelfth.
    Editor ed;
    std::string text = "a";
    for (int i = 0; i < 12; ++i)
        text += "\x82\xa0"; // あ
    ed.doc.setImageFolder(text);
    EXPECT_EQ(textOf(ed.doc.current()->imageFolder), text.substr(0, 24));
    EXPECT_EQ(ed.doc.current()->imageFolder.back(), '\x82');
    // Pattern 19 is the last valid index; index 20 is ignored in IndexesOutOfRangeAreIgnored.
    ed.doc.setPatternLight(19, text);
    EXPECT_EQ(textOf(ed.doc.current()->carPatterns[19].light), text.substr(0, 24));
}

// The folder, English name and description are written over; the three pattern names are
// cleared first.
struct TextField24Case {
    // Label used by SCOPED_TRACE.
    const char* name;
    // Setter under test, wrapped so that setters with and without a pattern index fit one type.
    std::function<void(TrainDocument&, std::string_view)> set;
    // Returns every byte of the fixed field, including what lies past the terminator.
    std::function<std::string(const TrainRecord&)> bytes; // the whole field
    // True for fields that are zeroed before the new text is written.
    bool cleared;
};

// Copies the whole fixed-size array, not just up to the first NUL, so leftover bytes can be
// compared.
template <std::size_t N> std::string bytesOf(const TextField<N>& f) {
    return std::string(f.begin(), f.end());
}

// "abcdef" is written first, then "xy" plus its NUL. A written-over field keeps "def" and
// everything after it from the earlier content. A cleared field must hold only zeros after the
// NUL.
TEST(TextRules, WrittenOverVersusCleared) {
    const TextField24Case cases[] = {
        {"imageFolder", [](TrainDocument& s, std::string_view t) { s.setImageFolder(t); },
         [](const TrainRecord& r) { return bytesOf(r.imageFolder); }, false},
        {"nameEn", [](TrainDocument& s, std::string_view t) { s.setNameEn(t); },
         [](const TrainRecord& r) { return bytesOf(r.nameEn); }, false},
        {"descriptionJa", [](TrainDocument& s, std::string_view t) { s.setDescriptionJa(t); },
         [](const TrainRecord& r) { return bytesOf(r.descriptionJa); }, false},
        {"lighting", [](TrainDocument& s, std::string_view t) { s.setPatternLighting(3, t); },
         [](const TrainRecord& r) { return bytesOf(r.carPatterns[3].lighting); }, true},
        {"body", [](TrainDocument& s, std::string_view t) { s.setPatternBody(3, t); },
         [](const TrainRecord& r) { return bytesOf(r.carPatterns[3].body); }, true},
        {"light", [](TrainDocument& s, std::string_view t) { s.setPatternLight(3, t); },
         [](const TrainRecord& r) { return bytesOf(r.carPatterns[3].light); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        ed.hold(richRecord(3)); // garbage after every terminator
        c.set(ed.doc, "abcdef");
        const std::string old = c.bytes(*ed.doc.current());
        c.set(ed.doc, "xy");
        const std::string now = c.bytes(*ed.doc.current());
        EXPECT_EQ(now.substr(0, 3), std::string("xy\0", 3));
        // old.size() - 3 relies on every field here being at least 3 bytes wide.
        const std::string rest = c.cleared ? std::string(old.size() - 3, '\0') : old.substr(3);
        EXPECT_EQ(now.substr(3), rest);
    }
}

// The English name field takes 32 bytes and a pattern body 24. A text that fills the field leaves
// no room for a NUL, so textOf must stop at the field width.
TEST(TextRules, TextsAsWideAsTheFieldHaveNoTerminator) {
    Editor ed;
    ed.doc.setNameEn(std::string(40, 'e')); // longer than the dialog allows: cut
    ed.doc.setPatternBody(0, std::string(24, 'b'));
    const TrainRecord& r = *ed.doc.current();
    EXPECT_EQ(textOf(r.nameEn), std::string(32, 'e'));
    EXPECT_EQ(textOf(r.carPatterns[0].body), std::string(24, 'b'));
    EXPECT_EQ(textOf(r.nameJa), kNewTrainName); // the neighbours are untouched
    // The light name of pattern 0 is checked to be empty after the body next to it was filled.
    EXPECT_EQ(textOf(r.carPatterns[0].light), "");
}

// ---- numbers -----------------------------------------------------------------------------------

// Each number edit writes its own field and no other.
TEST(NumberEdits, EachWritesItsOwnField) {
    using Set = void (TrainDocument::*)(std::int32_t);
    // Pairs each setter with a pointer to the record field it must change, so the expected record
    // can be built independently of the setter.
    struct Case {
        const char* name;
        Set set;
        std::int32_t TrainRecord::*field;
    };
    const Case cases[] = {
        {"trainType", &TrainDocument::setTrainType, &TrainRecord::trainType},
        {"company", &TrainDocument::setCompany, &TrainRecord::company},
        {"trainId", &TrainDocument::setTrainId, &TrainRecord::trainId},
        {"speed", &TrainDocument::setSpeed, &TrainRecord::speed},
        {"fare", &TrainDocument::setFare, &TrainRecord::fare},
        {"startSound", &TrainDocument::setStartSound, &TrainRecord::startSound},
        {"driveSound", &TrainDocument::setDriveSound, &TrainRecord::driveSound},
        {"hornSound", &TrainDocument::setHornSound, &TrainRecord::hornSound},
        {"brakeSound", &TrainDocument::setBrakeSound, &TrainRecord::brakeSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        // A fresh editor per case keeps earlier cases from showing up as changes in later ones.
        TrainRecord expected = *ed.doc.current();
        expected.*c.field = -123456789; // no range check
        (ed.doc.*c.set)(-123456789);
        EXPECT_EQ(*ed.doc.current(), expected);
        EXPECT_TRUE(ed.doc.dirty());
    }
}

TEST(NumberEdits, PerCarValuesGoToTheChosenPosition) {
    using Set = void (TrainDocument::*)(int, std::int32_t);
    // Capacity, running cost and price are per-car arrays indexed by position 0 to 6; each pairing
    // is checked at every position.
    const std::pair<Set, PerCar TrainRecord::*> cases[] = {
        {&TrainDocument::setCapacity, &TrainRecord::capacity},
        {&TrainDocument::setRunningCost, &TrainRecord::runningCost},
        {&TrainDocument::setPrice, &TrainRecord::price},
    };
    for (const auto& [set, field] : cases)
        for (int p = 0; p < 7; ++p) {
            Editor ed;
            TrainRecord expected = *ed.doc.current();
            (expected.*field)[p] = 1000 + p;
            (ed.doc.*set)(p, 1000 + p);
            // A distinct value per position (1000 + p) shows a write that lands on a neighbouring
            // position.
            EXPECT_EQ(*ed.doc.current(), expected) << "position " << p;
        }
}

// Only the low byte is kept, read back as a signed 8-bit value. So 300 gives 44 (300 - 256), 200
// gives -56 (200 - 256), and -1 stays -1.
TEST(NumberEdits, ReverseNumberKeepsItsLowEightBits) {
    Editor ed;
    for (const auto& [value, stored] :
         {std::pair{25, 25}, std::pair{300, 44}, std::pair{-1, -1}, std::pair{200, -56}}) {
        ed.doc.setReverseNumber(7, value);
        EXPECT_EQ(ed.doc.current()->carPatterns[7].reverseNumber, stored) << value;
    }
}

// ---- nothing written outside the record --------------------------------------------------------

TEST(FieldEdits, IndexesOutOfRangeAreIgnored) {
    Editor ed;
    const TrainRecord before = *ed.doc.current();
    // Valid pattern indexes are 0 to 19; these probe just below, just above and far beyond.
    for (const int n : {-1, 20, 1000}) {
        ed.doc.setPatternLighting(n, "x");
        ed.doc.setPatternBody(n, "x");
        ed.doc.setPatternLight(n, "x");
        ed.doc.setReverseNumber(n, 1);
    }
    // Valid car positions are 0 to 6.
    for (const int p : {-1, 7}) {
        ed.doc.setCapacity(p, 1);
        ed.doc.setRunningCost(p, 1);
        ed.doc.setPrice(p, 1);
    }
    // Valid formations are 0 to 5; each call has one index just out of range.
    ed.doc.setFormationImage(6, 0, 1);
    ed.doc.setFormationImage(-1, 6, 1);
    ed.doc.setFormationReversed(6, {true, true, true, true, true, true, true});
    EXPECT_EQ(*ed.doc.current(), before);
    // Ignored edits must also leave the dirty flag clear.
    EXPECT_FALSE(ed.doc.dirty());
}

// Before the first document there is no train: no edit does anything.
TEST(FieldEdits, WithoutADocumentNothingHappens) {
    // The false argument builds the editor without its first document, so no train list exists.
    Editor ed(false);
    EXPECT_EQ(ed.doc.setStandardCars({1, 2, 3}), std::nullopt);
    EXPECT_EQ(ed.doc.setMaxCars({1, 2, 3}), std::nullopt);
    EXPECT_EQ(ed.doc.setMinCars({1, 2, 3}), std::nullopt);
    ed.doc.setHornSound(1);
    ed.doc.setSpeed(1);
    ed.doc.setNameEn("x");
    ed.doc.setFormationImage(0, 0, 1);
    // newTrain and select need a document too; they must not create one.
    ed.session.newTrain();
    ed.doc.select(0);
    EXPECT_EQ(ed.doc.current(), nullptr);
    EXPECT_FALSE(ed.doc.dirty());
    // No title write and an empty count label show that nothing reached the window.
    EXPECT_EQ(ed.window.titleWrites, 0);
    EXPECT_TRUE(ed.window.countLabel.isEmpty());
}

} // namespace
} // namespace zq::test
