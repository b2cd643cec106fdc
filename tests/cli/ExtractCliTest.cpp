/*
 * Checks the extract command, which copies one train out of a train data file or a single-train
 * ".zqt" file into a new ".zqt" file. A parameterized suite runs extract over a three-train input
 * with a bad index or no -o, and checks the exit status, the message and that a target already
 * holding "old" is left as it was. Two fixed tests compare a successful extract with what
 * saveSingleTrainFile writes, and check the refusals for an empty or a truncated input.
 */
#include "CliTestSupport.h"
#include "formats/SingleTrainFile.h"

using namespace zq;
using namespace zq::test;

namespace {

// One refused extract call: the gtest name, the arguments that follow the input path, the expected
// exit status and a fragment that standard error must contain.
struct ExtractCase {
    const char* name;
    QStringList args; // after "extract FILE"; "OUT" stands for the target
    int exit;
    const char* error;
};

// Lets gtest name each case by its name field in its output.
void PrintTo(const ExtractCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtractCli : public CliTest, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(ExtractCli, RefusesAndWritesNothing) {
    const QString in = trains("in.dat", {richRecord(0), richRecord(1), richRecord(2)});
    const QString out = file("out.zqt", "old");
    QStringList args = {"extract", in};
    for (const QString& a : GetParam().args)
        args << (a == "OUT" ? out : a);
    const CliResult r = runCli(args);
    EXPECT_EQ(r.exit, GetParam().exit);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().error))) << r.err.toStdString();
    // A refusal must leave the existing target byte for byte as it was.
    EXPECT_EQ(readAll(out), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractCli,
    ::testing::Values(
        ExtractCase{
            "IndexPastTheEnd", {"3", "-o", "OUT"}, 2, "has no train 3: its trains are 0..2"},
        ExtractCase{"NegativeIndex",
                    {"-1", "-o", "OUT"},
                    2,
                    "INDEX -1 is negative: trains are counted from 0"},
        ExtractCase{
            "IndexNotANumber",
            {"first", "-o", "OUT"},
            2,
            "INDEX must be a train's number as list shows it (digits only, no sign, space or "
            "leading zero), not \"first\""},
        ExtractCase{"NoTarget", {"1"}, 2, "-o OUT.zqt is required"}),
    [](const auto& info) { return std::string(info.param.name); });

// Byte for byte the editor's export of the train, from either kind of file.
TEST_F(CliTest, ExtractWritesWhatTheExportWrites) {
    const QString dat =
        file("in.dat", trainDataBytes(3, rawBlock(richRecord(0)) + rawBlock(richRecord(1)) +
                                             rawBlock(richRecord(2))));
    const QString zqt = file("in.zqt", rawBlock(richRecord(7)));
    TrainRecord second = richRecord(1);
    TrainRecord seventh = richRecord(7);
    ASSERT_EQ(saveSingleTrainFile(path("export1.zqt"), second), FileStatus::Ok);
    ASSERT_EQ(saveSingleTrainFile(path("export7.zqt"), seventh), FileStatus::Ok);

    CliResult r = runCli({"extract", dat, "1", "-o", path("a.zqt")});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(path("a.zqt")), readAll(path("export1.zqt")));
    // The result must also equal the bytes of a saved two-train file (trains 0 and 1) from offset
    // 3672 onward.
    EXPECT_EQ(readAll(path("a.zqt")), savedBytes({richRecord(0), richRecord(1)}).mid(12 + 3660));

    r = runCli({"extract", zqt, "0", "-o", path("b.zqt")});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(path("b.zqt")), readAll(path("export7.zqt")));
    // A new target gets no ".orz" backup beside it.
    EXPECT_FALSE(exists("a.zqt.orz"));
}

TEST_F(CliTest, ExtractFromAnEmptyOrBrokenFileFails) {
    const QString empty = trains("empty.dat", {});
    CliResult r = runCli({"extract", empty, "0", "-o", path("a.zqt")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(empty + ": has no trains")) << r.err.toStdString();
    // The header counts 2 trains but only one block follows, so extract must call the file
    // truncated.
    const QString cut = file("cut.dat", trainDataBytes(2, blockBytes({})));
    r = runCli({"extract", cut, "0", "-o", path("a.zqt")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(cut + ": is truncated")) << r.err.toStdString();
    // Neither refused run may leave a.zqt behind.
    EXPECT_FALSE(exists("a.zqt"));
}

} // namespace
