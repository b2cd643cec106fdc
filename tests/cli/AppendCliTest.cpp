/*
 * Drives the `append` command through runCli. The trains of each source file are added in order to
 * a train data target, and a `.orz` backup of the target is made on the first change only. When
 * any source or the target cannot be used, the command exits with 2 and leaves every file as it
 * was.
 */
#include "CliTestSupport.h"

using namespace zq;
using namespace zq::test;

namespace {

// SetUp writes three files. The target's starting bytes are kept so the tests can compare both the
// backup and an untouched target against them.
class AppendCli : public CliTest {
  protected:
    // The target of two trains, the sources a single-train file and a train data file of two.
    void SetUp() override {
        target = trains("TrainData.dat", {richRecord(0), richRecord(1)});
        original = readAll(target);
        single = trains("one.zqt", {richRecord(2)});
        pair = trains("two.dat", {richRecord(3), richRecord(4)});
    }
    QString target, single, pair;
    QByteArray original;
};

TEST_F(AppendCli, AppendsInOrderAndTakesTheBackupOnce) {
    CliResult r = runCli({"append", target, single, pair});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(target), savedBytes({richRecord(0), richRecord(1), richRecord(2),
                                           richRecord(3), richRecord(4)}));
    // The backup holds the target as it was before this first append.
    EXPECT_EQ(readAll(target + ".orz"), original);
    r = runCli({"append", target, single});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // After the second append the target holds six trains: 12 bytes plus six 3660-byte blocks.
    EXPECT_EQ(readAll(target).size(), 12 + 6 * 3660);
    EXPECT_EQ(readAll(target + ".orz"), original) << "the backup is never replaced";
}

// `name` labels the case, and for "Missing" it also picks a path with no file behind it. `source`
// and `bytes` make the bad file, and `error` is the text expected after its path.
struct BadSource {
    const char* name;
    const char* source;
    QByteArray bytes;
    const char* error;
};

// Gives gtest the case name to print instead of the struct's bytes.
void PrintTo(const BadSource& c, std::ostream* os) {
    *os << c.name;
}

class AppendRefuses : public AppendCli, public ::testing::WithParamInterface<BadSource> {};

TEST_P(AppendRefuses, WritesNothingWhenASourceCannotBeRead) {
    const BadSource& c = GetParam();
    // Only the "Missing" case leaves the file uncreated; every other case writes its bytes under
    // the given name.
    const QString bad = QString(c.name) == "Missing" ? path(c.source) : file(c.source, c.bytes);
    // The bad source sits between two good ones. A refused run must not even add the trains of
    // `single`, which is read before it.
    const CliResult r = runCli({"append", target, single, bad, pair});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(bad + ": " + QString::fromUtf8(c.error))) << r.err.toStdString();
    EXPECT_EQ(readAll(target), original);
    // A refused run takes no backup either.
    EXPECT_FALSE(exists("TrainData.dat.orz"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendRefuses,
    ::testing::Values(BadSource{"Missing", "none.zqt", {}, "cannot open"},
                      BadSource{"TruncatedTrainData", "cut.dat", trainDataBytes(2, blockBytes({})),
                                "is truncated"},
                      BadSource{"ShortSingleTrain", "cut.zqt", QByteArray(3000, '\0'),
                                "is 3000 bytes long, shorter than one 3660-byte train block"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppendCli, RefusesAMissingOrSingleTrainTarget) {
    CliResult r = runCli({"append", path("none.dat"), single});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(path("none.dat") + ": cannot open")) << r.err.toStdString();
    EXPECT_FALSE(exists("none.dat"));
    // A single-train file cannot be a target, and it is left unchanged.
    r = runCli({"append", single, pair});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(single + ": is a single-train file")) << r.err.toStdString();
    EXPECT_EQ(readAll(single), blockBytes(richRecord(2)));
    // A `.dat` file that holds just one block is still refused as single-train, so the check goes
    // by the file's content rather than its extension.
    const QString block = file("block.dat", blockBytes(richRecord(5))); // one block, any name
    r = runCli({"append", block, pair});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(block + ": is a single-train file")) << r.err.toStdString();
    EXPECT_EQ(readAll(block), blockBytes(richRecord(5)));
}

} // namespace
