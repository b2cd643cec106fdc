#include "CliTestSupport.h"

#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

struct CheckCase {
    const char* name;
    std::function<void(TrainRecord&)> change;
    const char* finding; // the one expected line after "FILE: train 0 (name): "; "" when clean
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckCli : public CliTest, public ::testing::WithParamInterface<CheckCase> {};

// One default train changed in one way: exactly the one expected finding, or none.
TEST_P(CheckCli, ReportsEachRuleOnItsOwnLine) {
    const CheckCase& c = GetParam();
    TrainRecord record;
    c.change(record);
    const QString in = file("t.dat", trainDataBytes(1, rawBlock(record)));
    const CliResult r = runCli({"check", in});
    const QString finding = QString::fromUtf8(c.finding);
    if (finding.isEmpty()) {
        EXPECT_EQ(r.exit, 0);
        EXPECT_EQ(r.out, "");
        return;
    }
    EXPECT_EQ(r.exit, 1) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("%1: train 0 (\"-----新規列車-----\"): %2\n").arg(in, finding));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CheckCli,
    ::testing::Values(
        CheckCase{"DefaultIsClean", [](TrainRecord&) {}, ""},
        CheckCase{"LimitsAreClean",
                  [](TrainRecord& r) {
                      r.minCars = 1;
                      r.standardCars = 7;
                      r.maxCars = 7;
                      r.trainType = 8;
                      r.company = 35;
                      r.startSound = r.driveSound = r.brakeSound = 4;
                      r.hornSound = 3;
                      r.carPatterns[2].reverseNumber = 19;
                      r.patternCount = 3;
                      r.formationImage[5][2] = 20; // slot 2 of seven cars
                      r.formationImage[5][3] = 99; // slot 3 has no range
                      r.formationImage[0][6] = 99; // tail slot has none either
                      r.formationImage[0][4] = 99; // not part of a two-car formation
                  },
                  ""},
        CheckCase{"MinCarsZero", [](TrainRecord& r) { r.minCars = 0; },
                  "minCars: 0 is outside 1..7"},
        CheckCase{"MaxCarsEight", [](TrainRecord& r) { r.maxCars = 8; },
                  "maxCars: 8 is outside 1..7"},
        CheckCase{"CountsOutOfOrder", [](TrainRecord& r) { r.minCars = 6; },
                  "minCars, standardCars, maxCars: 6, 5, 7 are not in the order minimum <= "
                  "standard <= maximum"},
        CheckCase{"Type", [](TrainRecord& r) { r.trainType = 9; }, "trainType: 9 is outside 0..8"},
        CheckCase{"Company", [](TrainRecord& r) { r.company = 36; },
                  "company: 36 is outside 0..35"},
        CheckCase{"NegativeCompany", [](TrainRecord& r) { r.company = -1; },
                  "company: -1 is outside 0..35"},
        CheckCase{"StartSound", [](TrainRecord& r) { r.startSound = 5; },
                  "startSound: 5 is outside 0..4"},
        CheckCase{"DriveSound", [](TrainRecord& r) { r.driveSound = -1; },
                  "driveSound: -1 is outside 0..4"},
        CheckCase{"HornSound", [](TrainRecord& r) { r.hornSound = 4; },
                  "hornSound: 4 is outside 0..3"},
        CheckCase{"BrakeSound", [](TrainRecord& r) { r.brakeSound = 5; },
                  "brakeSound: 5 is outside 0..4"},
        CheckCase{"ReverseNumber",
                  [](TrainRecord& r) {
                      r.carPatterns[7].reverseNumber = 20;
                      r.patternCount = 8;
                  },
                  "carPatterns[7].reverseNumber: 20 is outside 0..19"},
        CheckCase{"FormationImageLeadSlot", [](TrainRecord& r) { r.formationImage[0][5] = 21; },
                  "formationImage[0][5]: 21 is above 20 (car slot 0 of the 2-car formation)"},
        CheckCase{"FormationImageThirdSlot", [](TrainRecord& r) { r.formationImage[5][2] = 21; },
                  "formationImage[5][2]: 21 is above 20 (car slot 2 of the 7-car formation)"},
        CheckCase{"FormationImageNegative", [](TrainRecord& r) { r.formationImage[2][3] = -1; },
                  "formationImage[2][3]: -1 (shown as 4294967295) is above 20 (car slot 0 of the "
                  "4-car formation)"},
        // Full fields, as the editor writes them: a 32-byte name, a description cut at 416 bytes
        // inside a two-byte character. Not findings.
        CheckCase{"FullWidthTextsAsTheEditorWritesThem",
                  [](TrainRecord& r) {
                      std::string hiragana; // "あ" repeated
                      for (int i = 0; i < 208; ++i)
                          hiragana += "\x82\xa0";
                      writeText(r.nameJa, hiragana.substr(0, 32));
                      writeText(r.descriptionJa, "a" + hiragana);
                      writeText(r.imageFolder, std::string(24, 'a'));
                  },
                  ""},
        CheckCase{"FullFieldWithAStrayByte",
                  [](TrainRecord& r) {
                      r.imageFolder.fill('a');
                      r.imageFolder[10] = '\x80';
                  },
                  "imageFolder: is not valid code page 932 text"},
        CheckCase{"TerminatedTextEndingInALeadByte",
                  [](TrainRecord& r) { replaceText(r.nameEn, "ab\x82"); },
                  "nameEn: is not valid code page 932 text"},
        CheckCase{"TextNotCodePage", [](TrainRecord& r) { replaceText(r.descriptionEn, "\x80"); },
                  "descriptionEn: is not valid code page 932 text"},
        CheckCase{"PatternTextLoneLeadByte",
                  [](TrainRecord& r) {
                      replaceText(r.carPatterns[19].light, "ab\x81");
                      r.patternCount = 20;
                  },
                  "carPatterns[19].light: is not valid code page 932 text"},
        CheckCase{"BytesAfterTerminatorAreFine",
                  [](TrainRecord& r) { replaceText(r.nameEn, std::string("ab\0\xff", 4)); }, ""},
        CheckCase{"PatternCountBehind",
                  [](TrainRecord& r) {
                      replaceText(r.carPatterns[4].light, "x");
                      r.patternCount = 3;
                  },
                  "patternCount: 3, but the last pattern entry in use is carPatterns[4], so the "
                  "editor's save writes 5"},
        // The editor's save keeps a count when no entry is in use: nothing to report.
        CheckCase{"PatternCountWithoutPatternsIsKept", [](TrainRecord& r) { r.patternCount = 2; },
                  ""},
        CheckCase{"PatternCountRight",
                  [](TrainRecord& r) {
                      r.carPatterns[6].reverseNumber = 1;
                      r.patternCount = 7;
                  },
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileCase {
    const char* name;
    const char* file;
    QByteArray bytes;
    int exit;
    const char* line; // expected line of standard output after "FILE: "
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckFile : public CliTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CheckFile, ReportsTheLength) {
    const FileCase& c = GetParam();
    const QString in = file(c.file, c.bytes);
    const CliResult r = runCli({"check", in});
    EXPECT_EQ(r.exit, c.exit);
    EXPECT_TRUE(r.out.endsWith(in + ": " + QString::fromUtf8(c.line) + "\n"))
        << r.out.toStdString();
    // A file too short for a header has no foreign header to note.
    EXPECT_FALSE(r.err.contains("the header says")) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFile,
    ::testing::Values(
        FileCase{"Truncated", "t.dat", trainDataBytes(3, blockBytes({}) + blockBytes({})), 1,
                 "length 7332 bytes disagrees with the count 3 (10992 bytes)"},
        FileCase{"Longer", "t.dat", trainDataBytes(1, blockBytes({}) + "x"), 1,
                 "length 3673 bytes disagrees with the count 1 (3672 bytes)"},
        FileCase{"NegativeCount", "t.dat", trainDataBytes(-4, {}), 1,
                 "count -4 is below zero: the editor reads the file as one with no trains"},
        FileCase{"ZeroBytes", "t.dat", "", 1, "length 0 bytes is shorter than the 12-byte header"},
        FileCase{"NoHeader", "t.dat", "TRD", 1,
                 "length 3 bytes is shorter than the 12-byte header"},
        FileCase{"ShortSingleTrain", "t.zqt", QByteArray(10, 'x'), 1,
                 "length 10 bytes disagrees with a single-train file's 3660"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, CheckReportsTheTrainsOfATruncatedFileThatArePresent) {
    TrainRecord bad;
    bad.company = 99;
    const QString in = file("t.dat", trainDataBytes(3, blockBytes({}) + blockBytes(bad)));
    const CliResult r = runCli({"check", in});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out.count('\n'), 2) << r.out.toStdString();
    EXPECT_TRUE(r.out.startsWith(in + ": train 1 (\"-----新規列車-----\"): company: 99"));
}

TEST_F(CliTest, CheckOfAMissingFileIsTrouble) {
    const CliResult r = runCli({"check", path("none.dat")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(path("none.dat") + ": cannot open")) << r.err.toStdString();
}

} // namespace
