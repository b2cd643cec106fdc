// The train layout against the design's table of offsets, written out here by hand: a field
// set to bytes unlike its default lands exactly at its offset in the written block, and nowhere
// else.
#include "formats/TrainLayout.h"
#include "formats/TrainBlock.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zq;

namespace {

// The byte written into a marked field; it must differ from each tested field's default bytes in
// every place.
constexpr unsigned char kMark = 0x5A;

// A half-open byte range in the block, from offset up to offset + size.
struct Range {
    std::size_t offset;
    std::size_t size;
};

struct GoldenField {
    std::string name; // as the layout names it; "carPatterns[e].body" for an entry's field
    std::vector<Range> ranges;
};

// Fills the bytes of the named member of a record with kMark.
class Marker {
  public:
    // A visitor for visitTrainLayout. word and zero entries hold no record member and are skipped,
    // and each member callback goes to mark, which fills the member named name_.
    Marker(TrainRecord& record, std::string name) : record_(record), name_(std::move(name)) {}
    // Set when some callback matched the name, so a misspelt table entry fails the test instead of
    // passing unmarked.
    bool found = false;

    void word(std::size_t, std::int32_t) {}
    void zero(std::size_t, std::size_t) {}
    template <class M> void number(const char* n, std::size_t, M TrainRecord::*m) { mark(n, m); }
    template <class M> void perCar(const char* n, std::size_t, M TrainRecord::*m) { mark(n, m); }
    template <class M> void text(const char* n, std::size_t, M TrainRecord::*m) { mark(n, m); }
    template <class M> void table(const char* n, std::size_t, M TrainRecord::*m) { mark(n, m); }
    // Each entry of the pattern array is visited with visitPatternLayout under the prefix
    // name[e]., giving names such as carPatterns[3].body.
    template <class M> void patterns(const char* n, std::size_t, M TrainRecord::*m) {
        for (std::size_t e = 0; e < kPatterns; ++e) {
            EntryMarker entry{(record_.*m)[e], name_,
                              std::string(n) + "[" + std::to_string(e) + "]."};
            visitPatternLayout(entry);
            // Any entry's match counts; only one entry can match, since the prefix carries the
            // index.
            found = found || entry.found;
        }
    }

  private:
    // The visitor for one entry's layout. wanted refers to Marker's name_, so an EntryMarker must
    // not outlive its Marker.
    struct EntryMarker {
        CarImagePattern& pattern;
        const std::string& wanted;
        std::string prefix;
        bool found = false;
        void zero(std::size_t, std::size_t) {}
        template <class M> void small(const char* n, std::size_t, M CarImagePattern::*m) {
            mark(n, m);
        }
        template <class M> void text(const char* n, std::size_t, M CarImagePattern::*m) {
            mark(n, m);
        }
        template <class M> void mark(const char* n, M CarImagePattern::*m) {
            if (prefix + n == wanted) {
                // sizeof(M) covers the whole member, so an array such as a 24-byte text is filled
                // end to end.
                std::memset(&(pattern.*m), kMark, sizeof(M));
                found = true;
            }
        }
    };

    template <class M> void mark(const char* n, M TrainRecord::*m) {
        if (name_ == n) {
            std::memset(&(record_.*m), kMark, sizeof(M));
            found = true;
        }
    }

    TrainRecord& record_;
    std::string name_;
};

// The offsets written out by hand: single words from 8, per-car arrays of seven words, names,
// descriptions and folder, six formation rows, and twenty 76-byte pattern entries from 1226.
std::vector<GoldenField> goldenTable() {
    std::vector<GoldenField> table = {
        {"trainType", {{8, 4}}},
        {"company", {{12, 4}}},
        {"trainId", {{16, 4}}},
        {"startSound", {{20, 4}}},
        {"driveSound", {{24, 4}}},
        {"hornSound", {{28, 4}}},
        {"brakeSound", {{32, 4}}},
        {"minCars", {{36, 4}}},
        {"maxCars", {{40, 4}}},
        {"standardCars", {{44, 4}}},
        {"speed", {{48, 4}}},
        {"fare", {{52, 4}}},
        {"capacity", {{56, 28}}},
        {"runningCost", {{84, 28}}},
        {"price", {{112, 28}}},
        {"nameJa", {{140, 32}}},
        {"nameEn", {{172, 32}}},
        {"descriptionJa", {{268, 416}}},
        {"descriptionEn", {{684, 416}}},
        {"imageFolder", {{1100, 24}}},
    };
    GoldenField image{"formationImage", {}}, reversed{"formationReversed", {}};
    for (std::size_t r = 0; r < 6; ++r) {
        // Row r starts at 1136 + 15r. Its first byte is left out, then come seven image bytes and
        // seven reversal bytes; row 2's images lie at 1167 to 1173.
        image.ranges.push_back({1136 + 15 * r + 1, 7});
        reversed.ranges.push_back({1136 + 15 * r + 8, 7});
    }
    table.push_back(image);
    table.push_back(reversed);
    for (std::size_t e = 0; e < 20; ++e) {
        // Entry 3 starts at 1226 + 228 = 1454: reverseNumber at 1454, lighting at 1455 to 1478,
        // body at 1479 to 1502, light at 1503 to 1526.
        const std::size_t at = 1226 + 76 * e;
        const std::string entry = "carPatterns[" + std::to_string(e) + "].";
        table.push_back({entry + "reverseNumber", {{at, 1}}});
        table.push_back({entry + "lighting", {{at + 1, 24}}});
        table.push_back({entry + "body", {{at + 25, 24}}});
        table.push_back({entry + "light", {{at + 49, 24}}});
    }
    return table;
}

bool inRanges(std::size_t i, const std::vector<Range>& ranges) {
    for (const Range& r : ranges)
        if (i >= r.offset && i < r.offset + r.size)
            return true;
    return false;
}

TEST(TrainLayoutTest, EveryFieldLandsAtItsOffsetInTheBlock) {
    TrainRecord plain;
    std::array<unsigned char, kTrainBlockSize> before{};
    // The default record's block is the baseline every marked block is compared with.
    writeTrainBlock(BlockSpan(before), plain);
    for (const GoldenField& field : goldenTable()) {
        TrainRecord record;
        Marker marker(record, field.name);
        visitTrainLayout(marker);
        ASSERT_TRUE(marker.found) << field.name;
        std::array<unsigned char, kTrainBlockSize> after{};
        writeTrainBlock(BlockSpan(after), record);
        for (std::size_t i = 0; i < kTrainBlockSize; ++i) {
            // Pattern fields in use also change the pattern count, by the writer's rule.
            const bool patternCount = i == 1124 && field.name.starts_with("carPatterns");
            if (inRanges(i, field.ranges)) {
                EXPECT_EQ(after[i], kMark) << field.name << " at byte " << i;
            } else if (!patternCount) {
                EXPECT_EQ(after[i], before[i]) << field.name << " changed byte " << i;
            }
        }
        TrainRecord back;
        readTrainBlock(ConstBlockSpan(after), back);
        // Reading the marked block back must give the marked record, so reading takes each field
        // from where writing put it.
        EXPECT_EQ(back, record) << field.name << " reads back";
    }
}

} // namespace
