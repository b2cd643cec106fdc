#include "ChildProcess.h"
#include "CliTestSupport.h"

#include <QFile>
#include <QFileInfo>

using namespace zq;
using namespace zq::test;

namespace {

struct ResaveCase {
    const char* name;
    const char* in;
    const char* out;
    int trains;
    int exit;
    const char* error; // for a failure: expected in standard error after the file named
};

void PrintTo(const ResaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ResaveCli : public CliTest, public ::testing::WithParamInterface<ResaveCase> {};

// The editor's load and save: header, lead words, zero regions and patternCount by its rules,
// the rest byte for byte; nothing written on failure.
TEST_P(ResaveCli, SavesAsTheEditorDoes) {
    const ResaveCase& c = GetParam();
    std::vector<TrainRecord> records;
    QByteArray blocks;
    for (int i = 0; i < c.trains; ++i) {
        records.push_back(richRecord(i + 5));
        blocks += rawBlock(records.back());
    }
    const QString in(c.in);
    if (in.endsWith(".zqt"))
        file(in, blocks);
    else if (in != "none.dat")
        file(in, trainDataBytes(c.trains, blocks, "ABCD", 3));
    const CliResult r = runCli({"resave", path(c.in), path(c.out)});
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    if (c.exit != 0) {
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
        EXPECT_FALSE(exists(c.out));
        return;
    }
    const QByteArray expected =
        QString(c.out).endsWith(".zqt") ? blockBytes(records.at(0)) : savedBytes(records);
    EXPECT_EQ(readAll(path(c.out)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResaveCli,
    ::testing::Values(ResaveCase{"TrainData", "in.dat", "out.dat", 3, 0, ""},
                      ResaveCase{"SingleTrain", "in.zqt", "out.zqt", 1, 0, ""},
                      ResaveCase{"SingleTrainToTrainData", "in.zqt", "out.dat", 1, 0, ""},
                      ResaveCase{"OneTrainToSingleTrain", "in.dat", "out.zqt", 1, 0, ""},
                      ResaveCase{"TwoTrainsToSingleTrain", "in.dat", "out.zqt", 2, 2,
                                 "holds one train, not 2"},
                      ResaveCase{"Missing", "none.dat", "out.dat", 0, 2, "none.dat: cannot open"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, ResaveOfATruncatedFileWritesNothing) {
    const QString in = file("in.dat", trainDataBytes(2, blockBytes({})));
    const CliResult r = runCli({"resave", in, path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(in + ": is truncated")) << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

// The name decides, as in the editor: one block under any other name is read as a train data
// file, its type word taken for the count; a ".zqt" name in any case is a single train.
TEST_F(CliTest, ResaveTakesASingleTrainByItsNameOnly) {
    TrainRecord record = richRecord(5);
    record.trainType = 3;
    const QString block = file("block.dat", rawBlock(record));
    CliResult r = runCli({"resave", block, path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(block + ": is one train block long, but its name does not end in "
                                       "\".zqt\""))
        << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));

    record.trainType = 0; // a count of 0: the editor loads it as a file without trains
    file("empty.dat", rawBlock(record));
    ASSERT_EQ(runCli({"resave", path("empty.dat"), path("out.dat")}).exit, 0);
    EXPECT_EQ(readAll(path("out.dat")), trainDataBytes(0, {}));

    file("UPPER.ZQT", rawBlock(record));
    ASSERT_EQ(runCli({"resave", path("UPPER.ZQT"), path("one.dat")}).exit, 0);
    EXPECT_EQ(readAll(path("one.dat")), savedBytes({record}));
}

// A file the editor could not load for want of write access: the tool says so, with the
// system's reason. Runs as an unprivileged user, since root ignores permission bits.
TEST_F(CliTest, ResaveOfAReadOnlyFileSaysWhyItCannotOpen) {
    const QString in = trains("ro.dat", {richRecord(1)});
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(in, readable);
    QFile::setPermissions(QFileInfo(in).absolutePath(), QFileDevice::Permissions(0x7777));
    const QString said = in + QStringLiteral(": cannot open for reading and writing, as the "
                                             "editor opens the files it loads: ");
    runCliFromAnywhere();
    const int failed = runInChild({.asNobody = true}, [&] {
        const CliResult r = runCli({"resave", in, path("out.dat")});
        const qsizetype at = r.err.indexOf(said);
        const bool reasoned = at >= 0 && !r.err.mid(at + said.size()).trimmed().isEmpty();
        return (r.exit == 2 ? 0 : 1) | (reasoned ? 0 : 2) | (exists("out.dat") ? 4 : 0);
    });
    EXPECT_EQ(failed, 0);
}

TEST_F(CliTest, ResaveKeepsTheFirstBackup) {
    const QString in = trains("in.dat", {richRecord(1)});
    const QString out = file("out.dat", "before the first save");
    ASSERT_EQ(runCli({"resave", in, out}).exit, 0);
    EXPECT_EQ(readAll(out + ".orz"), "before the first save");
    ASSERT_EQ(runCli({"resave", in, out}).exit, 0);
    EXPECT_EQ(readAll(out + ".orz"), "before the first save");
    EXPECT_EQ(readAll(out), readAll(in));
}

TEST_F(CliTest, ResaveInPlaceBacksUpTheOriginal) {
    const QByteArray original = trainDataBytes(1, rawBlock(richRecord(3)), "XXXX", 9);
    const QString in = file("in.dat", original);
    ASSERT_EQ(runCli({"resave", in, in}).exit, 0);
    EXPECT_EQ(readAll(in + ".orz"), original);
    EXPECT_EQ(readAll(in), savedBytes({richRecord(3)}));
}

} // namespace
