#include "CliTestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>

using namespace zq;
using namespace zq::test;

namespace {

// A command run once on files and once with one input given as "-" on standard input: both
// runs must agree on the exit status, standard output (the file's name reads "standard
// input") and the file written.
struct StdinCase {
    const char* name;
    QStringList args;    // "IN" is the input given either way, "A" another input, "OUT" an output
    const char* input;   // which fixture IN is: "three", "one.zqt", "bad", "empty", "json",
                         // "huge"
    const char* written; // the output file compared, "" for none
};

void PrintTo(const StdinCase& c, std::ostream* os) {
    *os << c.name;
}

class StdinCli : public CliTest, public ::testing::WithParamInterface<StdinCase> {
  protected:
    QByteArray fixture(const QString& which) const {
        if (which == "one.zqt")
            return blockBytes(richRecord(7));
        if (which == "empty")
            return {};
        if (which == "huge") // a count no memory holds, on a file far shorter than it says
            return trainDataBytes(0x7fffffff, rawBlock(richRecord(1)));
        if (which == "json")
            return "{\"formatVersion\": 2, \"trains\": []}\n";
        TrainRecord bad;
        bad.minCars = 0;
        if (which == "bad")
            return trainDataBytes(2, rawBlock(bad) + rawBlock(richRecord(1)));
        return savedBytes({richRecord(1), richRecord(2), richRecord(3)});
    }

    struct Run {
        CliResult result;
        QByteArray written;
    };

    // Runs the case in its own folder, with IN as `inArg` (a path, or "-" with the bytes on
    // standard input).
    Run run(const StdinCase& c, const QString& folder, bool viaStdin) {
        QDir().mkpath(path(folder));
        const QString in = path(folder + "/in.dat");
        const QByteArray bytes = fixture(QString::fromUtf8(c.input));
        writeAll(in, bytes);
        writeAll(path(folder + "/a.dat"), savedBytes({richRecord(1), richRecord(9)}));
        QStringList args;
        for (const QString& a : c.args)
            args << (a == "IN"    ? (viaStdin ? QStringLiteral("-") : in)
                     : a == "A"   ? path(folder + "/a.dat")
                     : a == "OUT" ? path(folder + "/out.zqt")
                                  : a);
        Run r{runCli(args, viaStdin ? bytes : QByteArray()), {}};
        if (*c.written)
            r.written = readAll(path(folder + "/" + QString::fromUtf8(c.written)));
        r.result.out.replace(in, QStringLiteral("standard input"));
        r.result.err.replace(in, QStringLiteral("standard input"));
        r.result.out.replace(path(folder), QStringLiteral("FOLDER"));
        r.result.err.replace(path(folder), QStringLiteral("FOLDER"));
        return r;
    }
};

TEST_P(StdinCli, StandardInputReadsAsTheSameFile) {
    const StdinCase& c = GetParam();
    const Run byName = run(c, "byname", false);
    const Run piped = run(c, "piped", true);
    EXPECT_EQ(piped.result.exit, byName.result.exit) << piped.result.err.toStdString();
    EXPECT_NE(piped.result.exit, -1);
    EXPECT_EQ(piped.result.out, byName.result.out);
    EXPECT_EQ(piped.result.err, byName.result.err);
    EXPECT_FALSE(piped.result.err.contains("cannot open")) << piped.result.err.toStdString();
    EXPECT_EQ(piped.written, byName.written);
    if (*c.written) {
        EXPECT_FALSE(piped.written.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StdinCli,
    ::testing::Values(
        StdinCase{"List", {"list", "IN"}, "three", ""},
        StdinCase{"DumpJson", {"dump", "IN"}, "three", ""},
        StdinCase{"DumpCsv", {"dump", "IN", "--format", "csv"}, "three", ""},
        StdinCase{"DumpSingleTrainByContent", {"dump", "IN"}, "one.zqt", ""},
        StdinCase{"CheckFinds", {"check", "IN"}, "bad", ""},
        StdinCase{"CheckEmpty", {"check", "IN"}, "empty", ""},
        StdinCase{"ListEmptyRefused", {"list", "IN"}, "empty", ""},
        StdinCase{"ListJsonRefused", {"list", "IN"}, "json", ""},
        StdinCase{"DumpJsonRefused", {"dump", "IN"}, "json", ""},
        StdinCase{"DumpCsvEmptyRefused", {"dump", "IN", "--format", "csv"}, "empty", ""},
        StdinCase{"ExtractCutShortOfAHugeCount", {"extract", "IN", "0", "-o", "OUT"}, "huge", ""},
        StdinCase{"DiffWithItself", {"diff", "IN", "IN"}, "three", ""},
        StdinCase{"AppendTwice", {"append", "A", "IN", "IN"}, "three", "a.dat"},
        StdinCase{"DiffSecond", {"diff", "A", "IN"}, "three", ""},
        StdinCase{"DiffFirst", {"diff", "IN", "A"}, "three", ""},
        StdinCase{"Extract", {"extract", "IN", "1", "-o", "OUT"}, "three", "out.zqt"},
        StdinCase{"Append", {"append", "A", "IN"}, "three", "a.dat"},
        StdinCase{"AppendSingleTrain", {"append", "A", "IN"}, "one.zqt", "a.dat"},
        StdinCase{"Resave", {"resave", "IN", "A"}, "three", "a.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream is read as it comes, never held whole, so its length is judged at its end: a train
// data stream cut short is refused there (exit 2, the file's message), after the trains it
// carried whole were written; the file of the same bytes is refused before anything is written.
TEST_F(CliTest, AStreamCutShortIsRefusedAtItsEnd) {
    const QByteArray whole = savedBytes({richRecord(1), richRecord(2), richRecord(3)});
    const QByteArray cut = whole.left(whole.size() - 100);
    const QString file = this->file("cut.dat", cut);
    const QString two = trains("two.dat", {richRecord(1), richRecord(2)});
    for (const QStringList& command : {QStringList{"list"}, QStringList{"dump"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliResult byName = runCli(command + QStringList{file});
        const CliResult piped = runCli(command + QStringList{"-"}, cut);
        EXPECT_EQ(byName.exit, 2);
        EXPECT_TRUE(byName.outBytes.isEmpty());
        EXPECT_EQ(piped.exit, 2);
        EXPECT_EQ(piped.err, QString(byName.err).replace(file, "standard input"));
        const QByteArray carried = runCli(command + QStringList{two}).outBytes;
        if (command.front() == "list") {
            EXPECT_EQ(piped.outBytes, carried);
        } else {
            // The JSON document is left open: no reader takes it for a whole one.
            const QByteArray open = carried.left(carried.lastIndexOf(']'));
            EXPECT_TRUE(piped.outBytes.startsWith(open.trimmed())) << piped.out.toStdString();
            QJsonParseError parsed;
            QJsonDocument::fromJson(piped.outBytes, &parsed);
            EXPECT_NE(parsed.error, QJsonParseError::NoError);
        }
    }
}

// A pipe given by name, as a shell's process substitution gives it, is read to its end.
TEST_F(CliTest, ProcessSubstitutionIsReadAsAStream) {
    const QString in = file("t.dat", savedBytes({richRecord(1), richRecord(2), richRecord(3)}));
    QProcess shell;
    shell.start("bash", {"-c", QStringLiteral("'%1' list <(cat '%2')").arg(ZQ_CLI_PATH, in)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(shell.readAllStandardOutput(), runCli({"list", in}).outBytes);
}

// The output of build goes straight into check.
TEST_F(CliTest, BuildToStandardOutputPipesIntoCheck) {
    TrainRecord bad;
    bad.trainType = 99;
    const CliResult json = runCli({"dump", trains("t.dat", {TrainRecord{}, bad})});
    QProcess shell;
    shell.start(
        "bash",
        {"-c",
         QStringLiteral("set -o pipefail; '%1' build - -o - | '%1' check -").arg(ZQ_CLI_PATH)});
    shell.write(json.outBytes);
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()),
              "standard input: train 1 (\"-----新規列車-----\"): trainType: 99 is outside 0..8\n");
}

} // namespace

// Named and shell pipes through a real shell: a named pipe with a writer, even one that comes
// a moment later, is read; one that nobody writes to is named as such at once (exit 2), as a
// `timeout` guards against a hang. build reads its JSON from the same kinds of pipes.
struct PipeCase {
    const char* name;
    const char* script; // "$CLI" the tool, "$T" a train data file, "$J" its JSON, "$D" the folder
    int exit;
    bool listed;         // standard output is the list of $T
    const char* message; // a part of standard error, "" for none
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class PipeCli : public CliTest, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipeCli, PipesAreReadOrNamed) {
    const PipeCase& c = GetParam();
    const QString in = file("t.dat", savedBytes({richRecord(1), richRecord(2), richRecord(3)}));
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CLI", ZQ_CLI_PATH);
    env.insert("T", in);
    env.insert("D", path(""));
    env.insert("J", file("t.json", runCli({"dump", in}).outBytes));
    shell.setProcessEnvironment(env);
    shell.start("bash", {"-c", QString::fromUtf8(c.script)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(shell.exitCode(), c.exit) << err.toStdString();
    const QByteArray out = shell.readAllStandardOutput();
    if (c.listed)
        EXPECT_EQ(out, runCli({"list", in}).outBytes);
    else
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PipeCli,
    ::testing::Values(
        PipeCase{"ProcessSubstitution", "\"$CLI\" list <(cat \"$T\")", 0, true, ""},
        PipeCase{"ShellPipe", "set -o pipefail; cat \"$T\" | \"$CLI\" list -", 0, true, ""},
        PipeCase{"NamedPipeWithWriter",
                 "mkfifo \"$D/p\" && { cat \"$T\" >\"$D/p\" & } && timeout 20 \"$CLI\" list "
                 "\"$D/p\"",
                 0, true, ""},
        PipeCase{"NamedPipeWhoseWriterComesLater",
                 "mkfifo \"$D/p\" && { sleep 0.5; cat \"$T\" >\"$D/p\"; } & sleep 0.1; "
                 "timeout 20 \"$CLI\" list \"$D/p\"",
                 0, true, ""},
        PipeCase{"NamedPipeWithoutWriter", "mkfifo \"$D/p\" && timeout 20 \"$CLI\" list \"$D/p\"",
                 2, false, "/p: is a named pipe (FIFO) that nobody writes to"},
        PipeCase{"NamedPipeWithoutWriterInDump",
                 "mkfifo \"$D/p\" && timeout 20 \"$CLI\" dump \"$D/p\"", 2, false,
                 "/p: is a named pipe (FIFO) that nobody writes to"},
        PipeCase{"NamedPipeWithoutWriterInResave",
                 "mkfifo \"$D/p\" && timeout 20 \"$CLI\" resave \"$D/p\" \"$D/o.dat\"; s=$?; "
                 "test ! -e \"$D/o.dat\" && exit $s",
                 2, false, "/p: is a named pipe (FIFO) that nobody writes to"},
        PipeCase{"BuildFromNamedPipeWithWriter",
                 "mkfifo \"$D/p\" && { cat \"$J\" >\"$D/p\" & } && timeout 20 \"$CLI\" build "
                 "\"$D/p\" -o \"$D/o.dat\" && \"$CLI\" list \"$D/o.dat\"",
                 0, true, ""},
        PipeCase{"BuildFromProcessSubstitution",
                 "\"$CLI\" build <(cat \"$J\") -o \"$D/o.dat\" && \"$CLI\" list \"$D/o.dat\"", 0,
                 true, ""},
        PipeCase{"BuildFromNamedPipeWithoutWriter",
                 "mkfifo \"$D/p\" && timeout 20 \"$CLI\" build \"$D/p\" -o \"$D/o.dat\"; s=$?; "
                 "test ! -e \"$D/o.dat\" && exit $s",
                 2, false, "/p: is a named pipe (FIFO) that nobody writes to"}),
    [](const auto& info) { return std::string(info.param.name); });
