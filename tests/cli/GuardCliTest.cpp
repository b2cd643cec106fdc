// What the tool does with inputs and outputs that are not what a command expects: one row per
// mistake, with what is written and what is not.
#include "CliTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace zq;
using namespace zq::test;

namespace {

// One mistaken command line and what must follow from it: exit status, text expected in standard
// error and in standard output, optional standard input, and files that must not exist afterwards.
// The defaults let most rows give only the name, arguments, exit status and error text.
struct GuardCase {
    const char* name;
    QStringList args; // "@name" stands for the file `name` in the test's folder
    int exit;
    const char* inErr;       // expected in standard error
    const char* inOut = "";  // expected in standard output
    QByteArray input = {};   // standard input
    QStringList absent = {}; // files that must not be there afterwards
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

// The files every case starts from. Inputs the command must not change are compared afterwards.
class GuardCli : public CliTest, public ::testing::WithParamInterface<GuardCase> {
  protected:
    // Runs before each case and writes the inputs afresh. kept_ lists the files whose bytes must
    // survive every case; the JSON variants, links and pipe are made here too, but only
    // trains.json among them is added to kept_.
    void SetUp() override {
        TrainRecord second = richRecord(1);
        replaceText(second.nameEn, "Unnamed");
        // text.json below relies on dump writing exactly "nameEn": "Unnamed" for this train.
        second.nameEn[30] = 'x'; // "Unnamed", its bytes kept in "textBytes"
        TrainRecord named;
        replaceText(named.nameJa, "a\nb");
        // 99 lies outside the 0..8 range that check reports, and the newline in nameJa tests that
        // the report escapes it so it stays on one line.
        named.trainType = 99;
        // foreign.dat has the header "ABCD" version 7 instead of "TRDT", negative.dat a count of
        // -3, and dat.zqt is train data under a ".zqt" name.
        kept_ = {
            {"three.dat", savedBytes({richRecord(0), second, richRecord(2)})},
            {"one.zqt", blockBytes(richRecord(3))},
            {"dat.zqt", savedBytes({richRecord(4), richRecord(5)})},
            {"foreign.dat", trainDataBytes(1, blockBytes(TrainRecord{}), "ABCD", 7)},
            {"negative.dat", trainDataBytes(-3, blockBytes(TrainRecord{}))},
            {"badname.dat", savedBytes({named})},
        };
        for (const auto& [name, bytes] : kept_)
            file(name, bytes);
        // Because the JSON comes from dumping three.dat, build accepts it; each variant written
        // after it changes one thing only.
        const QByteArray json = runCli({"dump", path("three.dat")}).out.toUtf8();
        kept_.push_back({"trains.json", json});
        file("trains.json", json);
        // replace acts on every match, so the fare key of every train appears twice, first with 9.
        file("dup.json", QByteArray(json).replace("\"fare\": ", "\"fare\": 9, \"fare\": "));
        file("misspelt.json", QByteArray(json).replace("\"fare\"", "\"Fare\""));
        file("text.json",
             QByteArray(json).replace("\"nameEn\": \"Unnamed\"", "\"nameEn\": \"Renamed\""));
        // json.lnk points at build's own input and stdout.lnk at /dev/stdout, so the output guards
        // must look through links.
        ASSERT_TRUE(QFile::link(path("trains.json"), path("json.lnk")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/stdout"), path("stdout.lnk")));
        // A named pipe as output; the test checks afterwards that it has not become a regular
        // file.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    }

    // Replaces each argument starting with "@" by the full path of the rest in the test folder;
    // other arguments pass unchanged.
    QStringList resolved(const QStringList& args) const {
        QStringList out;
        for (const QString& a : args)
            out << (a.startsWith('@') ? path(a.mid(1)) : a);
        return out;
    }

    // Name and content of every file that each case must find unchanged afterwards.
    std::vector<std::pair<QString, QByteArray>> kept_;
};

TEST_P(GuardCli, SaysWhatIsWrongAndKeepsTheFiles) {
    const GuardCase& c = GetParam();
    const CliResult r = runCli(resolved(c.args), c.input);
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    // The expected error goes through resolved as one string, so "@fifo: is not a regular file"
    // becomes the full path of fifo followed by ": is not a regular file".
    EXPECT_TRUE(r.err.contains(resolved({QString::fromUtf8(c.inErr)}).first()))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.inOut))) << r.out.left(2000).toStdString();
    // Each kept input is compared whatever the command, so no refusal may touch it.
    for (const auto& [name, bytes] : kept_)
        EXPECT_EQ(readAll(path(name)), bytes) << name.toStdString() << " changed";
    for (const QString& name : c.absent)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    // A refused command must leave no ".orz" backup anywhere in the folder.
    EXPECT_TRUE(QDir(path(".")).entryList({"*.orz"}).isEmpty()) << "no backup is taken";
    // The pipe must not have been replaced by a regular file.
    EXPECT_TRUE(QFileInfo(path("fifo")).isSymLink() || !QFileInfo(path("fifo")).isFile())
        << "the pipe stays a pipe";
}

// Each row starts from the files SetUp writes. An output equal to an input is refused whether it
// is named directly or through json.lnk, while three.dat as output fails the ".zqt" name rule
// first. Notes about a foreign header or a negative count come with exit 0, check reports a
// negative count or a bad trainType with exit 1, and the other faults exit 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, GuardCli,
    ::testing::Values(
        // An output that is one of the inputs, or a train data file, is never replaced.
        GuardCase{"ExtractOverItsInput",
                  {"extract", "@three.dat", "1", "-o", "@three.dat"},
                  2,
                  "@three.dat: must end in \".zqt\""},
        GuardCase{"ExtractOverItsZqtInput",
                  {"extract", "@one.zqt", "0", "-o", "@one.zqt"},
                  2,
                  "@one.zqt: is also an input of this command"},
        GuardCase{"ExtractToADatName",
                  {"extract", "@three.dat", "1", "-o", "@new.dat"},
                  2,
                  "must end in \".zqt\"",
                  "",
                  {},
                  {"new.dat"}},
        GuardCase{"ExtractOverTrainDataNamedZqt",
                  {"extract", "@three.dat", "0", "-o", "@dat.zqt"},
                  2,
                  "@dat.zqt: starts with \"TRDT\""},
        GuardCase{"BuildOverItsJson",
                  {"build", "@trains.json", "-o", "@trains.json"},
                  2,
                  "is also an input of this command"},
        GuardCase{"BuildOverALinkToItsJson",
                  {"build", "@trains.json", "-o", "@json.lnk"},
                  2,
                  "is also an input of this command"},
        // Outputs that are not regular files.
        GuardCase{"BuildToALinkToStandardOutput",
                  {"build", "@trains.json", "-o", "@stdout.lnk"},
                  2,
                  "@stdout.lnk: is not a regular file"},
        GuardCase{"BuildToAPipe",
                  {"build", "@trains.json", "-o", "@fifo"},
                  2,
                  "@fifo: is not a regular file"},
        GuardCase{"BuildToAFolder", {"build", "@trains.json", "-o", "@."}, 2, "is a folder"},
        GuardCase{"BuildIntoAMissingFolder",
                  {"build", "@trains.json", "-o", "@none/x.dat"},
                  2,
                  "/none: No such file or directory"},
        // The wrong kind of file.
        GuardCase{"DumpOfJson",
                  {"dump", "@trains.json"},
                  2,
                  "@trains.json: is not a train data file: it does not start with \"TRDT\", and "
                  "it is not a single-train file (\".zqt\"); it looks like JSON: did you mean "
                  "'zqtrain-cli build'?"},
        GuardCase{"CheckOfJson", {"check", "@trains.json"}, 2, "is not a train data file"},
        GuardCase{"AppendJson",
                  {"append", "@three.dat", "@trains.json"},
                  2,
                  "@trains.json: is not a train data file"},
        GuardCase{"DumpOfAForeignHeader",
                  {"dump", "@foreign.dat"},
                  0,
                  "@foreign.dat: note: the header says \"ABCD\" version 7, not \"TRDT\" version "
                  "0; the editor reads it all the same",
                  "\"trains\": ["},
        GuardCase{"CheckOfAForeignHeader",
                  {"check", "@foreign.dat"},
                  0,
                  "note: the header says \"ABCD\" version 7"},
        GuardCase{"CheckNamesStayOnOneLine",
                  {"check", "@badname.dat"},
                  1,
                  "",
                  "train 0 (\"a\\nb\"): trainType: 99 is outside 0..8\n"},
        // A train data file named ".zqt".
        GuardCase{"AppendTrainDataNamedZqt",
                  {"append", "@three.dat", "@dat.zqt"},
                  2,
                  "@dat.zqt: starts with \"TRDT\": it is a train data file named \".zqt\""},
        GuardCase{"DumpTrainDataNamedZqt", {"dump", "@dat.zqt"}, 2, "starts with \"TRDT\""},
        // What the editor reads differently from what the file says.
        GuardCase{"DumpOfANegativeCount",
                  {"dump", "@negative.dat"},
                  0,
                  "@negative.dat: note: its count is -3, below zero; the editor reads it as a "
                  "file with no trains",
                  "\"trains\": []"},
        GuardCase{"CheckOfANegativeCount",
                  {"check", "@negative.dat"},
                  1,
                  "",
                  "count -3 is below zero: the editor reads the file as one with no trains"},
        // Keys given twice or misspelt.
        GuardCase{"BuildWithAKeyGivenTwice",
                  {"build", "@dup.json", "-o", "@new.dat"},
                  2,
                  ": fare: is given 2 times; give each field once",
                  "",
                  {},
                  {"new.dat"}},
        GuardCase{"BuildWithAMisspeltKey",
                  {"build", "@misspelt.json", "-o", "@new.dat"},
                  2,
                  ": Fare: is not a field of a train; did you mean \"fare\"?",
                  "",
                  {},
                  {"new.dat"}},
        // Texts whose bytes are kept are strings all the same, which build checks.
        GuardCase{"DumpShowsTheTextAndKeepsItsBytes",
                  {"dump", "@three.dat"},
                  0,
                  "",
                  "\"nameEn\": \"Unnamed\""},
        GuardCase{"BuildWithATextThatDisagreesWithItsHex",
                  {"build", "@text.json", "-o", "@new.dat"},
                  2,
                  "nameEn: is \"Renamed\", but its bytes in \"textBytes\" read \"Unnamed\"",
                  "",
                  {},
                  {"new.dat"}},
        // Messages name standard input and negative indexes.
        GuardCase{"BuildFromBrokenStandardInput",
                  {"build", "-", "-o", "@new.dat"},
                  2,
                  "zqtrain-cli: standard input: malformed JSON at line 2, column 1",
                  "",
                  "{\n,}",
                  {"new.dat"}},
        GuardCase{"ExtractANegativeIndex",
                  {"extract", "@three.dat", "-2", "-o", "@a.zqt"},
                  2,
                  "INDEX -2 is negative: trains are counted from 0",
                  "",
                  {},
                  {"a.zqt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// "-o -" writes the bytes of the train data file to standard output, nothing to a file.
TEST_F(CliTest, BuildToStandardOutputWritesTheFileBytes) {
    // dump's raw output goes back into build through standard input, so the round trip must
    // reproduce t.dat exactly.
    const QString dat = trains("t.dat", {richRecord(0), richRecord(1)});
    const QByteArray json = runCli({"dump", dat}).outBytes;
    const CliResult r = runCli({"build", "-", "-o", "-"}, json);
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.outBytes, readAll(dat));
    // "-" after -o means standard output, so no file named "-" may appear.
    EXPECT_FALSE(exists("-"));
}

TEST_F(CliTest, ListShowsOneLinePerTrain) {
    // The default train shows the texts a new train gets, and fast has a value in each listed
    // number column.
    TrainRecord fast;
    fast.speed = 250;
    fast.fare = 1200;
    fast.trainType = 3;
    fast.company = 12;
    replaceText(fast.nameJa, "\x93\xc1\x8b\x7d\t"); // 特急 and a tab
    replaceText(fast.nameEn, "Express");
    const CliResult r = runCli({"list", trains("t.dat", {TrainRecord{}, fast})});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // The tab in nameJa is written as backslash and t, so every train stays one line of
    // tab-separated columns.
    EXPECT_EQ(r.out, "index\tnameJa\tnameEn\ttrainType\tcompany\tspeed\tfare\n"
                     "0\t-----新規列車-----\tUnnamed\t0\t0\t0\t0\n"
                     "1\t特急\\t\tExpress\t3\t12\t250\t1200\n");
}

} // namespace
