/*
 * Pins the 3660-byte train block with a golden byte image of the default record. It also checks
 * the rule by which the writer sets the pattern count, byte-for-byte round trips of rich records,
 * the offsets of sample fields, and the bytes the reader must skip. Records become bytes through
 * test::blockBytes or writeTrainBlock, and come back through readTrainBlock, wrapped here in
 * readBack.
 */
#include "formats/TrainBlock.h"
#include "Fixtures.h"
#include "formats/LittleEndian.h"

#include <gtest/gtest.h>

using namespace zq;

namespace {
// Views a byte array as the unsigned bytes that the span types and le::read32 take.
const unsigned char* u(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.data());
}

TrainRecord readBack(const QByteArray& bytes) {
    TrainRecord r;
    readTrainBlock(ConstBlockSpan(u(bytes), kTrainBlockSize), r);
    return r;
}
} // namespace

TEST(TrainBlockTest, DefaultRecordGivesTheGoldenBlock) {
    // Starts all zero, so every byte not put below must be zero in the default block.
    QByteArray expected(qsizetype(kTrainBlockSize), '\0');
    auto put = [&](int at, const QByteArray& bytes) { expected.replace(at, bytes.size(), bytes); };
    put(0, QByteArray("\x01\0\0\0", 4));
    put(36, QByteArray("\x02\0\0\0\x07\0\0\0\x05\0\0\0", 12));
    put(140, "-----\x90\x56\x8b\x4b\x97\xf1\x8e\xd4-----");
    put(172, "Unnamed");
    put(268, "\x90\xe0\x96\xbe\x95\xb6\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1");
    put(684, "English");
    // Each of the six formation rows is 15 bytes from 1136, and its byte 14 is 1 by default.
    for (int r = 0; r < 6; ++r)
        expected[1136 + 15 * r + 14] = 1;
    // Comparing in hex makes a failure show which bytes differ.
    EXPECT_EQ(test::blockBytes(TrainRecord{}).toHex(), expected.toHex());
}

TEST(TrainBlockTest, PatternCountRule) {
    struct Case {
        const char* name;
        void (*setup)(TrainRecord&);
        std::int32_t expected;
    };
    // The count written at 1124 is one past the last entry with any field in use, or the loaded
    // count when none is in use. So entry 4 gives 5, entry 19 gives 20, and entries 0 and 2 give 3
    // even over a loaded 9.
    const Case cases[] = {
        {"only light of entry 4", [](TrainRecord& r) { writeText(r.carPatterns[4].light, "x"); },
         5},
        {"loaded 3, all empty", [](TrainRecord& r) { r.patternCount = 3; }, 3},
        {"reverse number only, entry 19",
         [](TrainRecord& r) { r.carPatterns[19].reverseNumber = -1; }, 20},
        {"entries 0 and 2 used, loaded 9 is replaced",
         [](TrainRecord& r) {
             r.patternCount = 9;
             writeText(r.carPatterns[0].body, "a");
             writeText(r.carPatterns[2].lighting, "b");
         },
         3},
    };
    for (const auto& c : cases) {
        TrainRecord r;
        c.setup(r);
        const QByteArray bytes = test::blockBytes(r);
        EXPECT_EQ(le::read32(u(bytes) + 1124), c.expected) << c.name;
        // Writing into a scratch block shows that writeTrainBlock stores the count it computes
        // back into the record it is given.
        QByteArray block(qsizetype(kTrainBlockSize), '\0');
        writeTrainBlock(BlockSpan(reinterpret_cast<unsigned char*>(block.data()), kTrainBlockSize),
                        r);
        EXPECT_EQ(r.patternCount, c.expected) << c.name << ": the update stays in the record";
    }
}

TEST(TrainBlockTest, RichRecordRoundTripsByteForByte) {
    for (int seed = 0; seed < 3; ++seed) {
        TrainRecord original = test::richRecord(seed);
        const QByteArray first = test::blockBytes(original);
        TrainRecord loaded = readBack(first);
        // The writer raises patternCount to 19, so the original gets that count before it is
        // compared with what was read.
        original.patternCount = 20 - 1; // the writer's rule: the last entry in use is 18
        EXPECT_EQ(loaded, original) << seed;
        // Writing the loaded record again must give the very same bytes.
        EXPECT_EQ(test::blockBytes(loaded), first) << seed;
    }
}

TEST(TrainBlockTest, FieldsSitAtTheirOffsetsAndEightBitValuesAreSigned) {
    TrainRecord r = test::richRecord(1);
    const QByteArray b = test::blockBytes(r);
    EXPECT_EQ(le::read32(u(b) + 8), r.trainType);
    EXPECT_EQ(le::read32(u(b) + 20), r.startSound);
    EXPECT_EQ(le::read32(u(b) + 32), r.brakeSound);
    EXPECT_EQ(le::read32(u(b) + 56 + 4 * 6), r.capacity[6]);
    EXPECT_EQ(le::read32(u(b) + 112), r.price[0]);
    EXPECT_EQ(b.mid(1100, 24), QByteArray(r.imageFolder.data(), 24));
    // Formation images of row r sit at 1136 + 15r + 1 and reversals at + 8, one byte per car.
    EXPECT_EQ(static_cast<std::int8_t>(b[1136 + 15 * 2 + 1 + 3]), r.formationImage[2][3]);
    EXPECT_EQ(static_cast<std::int8_t>(b[1136 + 15 * 5 + 8 + 6]), r.formationReversed[5][6]);
    EXPECT_EQ(static_cast<std::int8_t>(b[1226 + 76 * 3]), r.carPatterns[3].reverseNumber);
    EXPECT_EQ(b.mid(1226 + 76 * 3 + 25, 24), QByteArray(r.carPatterns[3].body.data(), 24));
    EXPECT_LT(r.carPatterns[3].reverseNumber, 0);
    EXPECT_LT(r.formationImage[5][6], 0); // 200 + ... stored as a signed byte
}

TEST(TrainBlockTest, LeadWordsAndZeroRegionsAreIgnoredOnReading) {
    const QByteArray clean = test::blockBytes(test::richRecord(2));
    QByteArray noisy = clean;
    // Each offset lies outside every field the reader takes: in the lead words, the gaps between
    // fields, the tail of a pattern entry, or past the last entry at 2746. Marking them must leave
    // the record read back unchanged.
    for (int at : {0, 1, 4, 7, 204, 267, 1128, 1135, 1136, 1226 + 73, 2746, 3659})
        noisy[at] = char(0x5A);
    EXPECT_EQ(readBack(noisy), readBack(clean));
}
