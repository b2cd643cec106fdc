/*
 * Checks how the tool treats its standard output, and which index spellings extract accepts.
 * runCliInto sends the tool's standard output to a named path. This lets tests use /dev/full,
 * where every write fails, or a pseudo-terminal. Help, version, list and dump must all report the
 * failed write and exit 2. Extract takes an index only as plain digits within range. Building with
 * "-o -" to a terminal is refused, and nothing reaches it.
 */
#include "CliTestSupport.h"

#include <QProcess>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace zq;
using namespace zq::test;

namespace {

// Runs the tool with its standard output going to `outputFile` (a device, a terminal).
CliResult runCliInto(const QStringList& args, const QString& outputFile) {
    QProcess process;
    process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(ZQ_CLI_PATH), args);
    CliResult result;
    // If the tool does not start within 10 s or finish within 60 s, the result comes back without
    // its error text or exit code set.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return result;
    // Only standard error is captured, since standard output goes to the file.
    result.err = QString::fromUtf8(process.readAllStandardError());
    // A crash leaves the exit code unset, so a test that expects 2 does not pass on a signal.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exit = process.exitCode();
    return result;
}

struct FullCase {
    const char* name;
    QStringList args; // "IN" is a file of three trains
};

void PrintTo(const FullCase& c, std::ostream* os) {
    *os << c.name;
}

class FullOutput : public CliTest, public ::testing::WithParamInterface<FullCase> {};

// Output that cannot be written is an error, for help and version as for data.
TEST_P(FullOutput, IsTrouble) {
    // Three trains give list and dump data to write, so the failure comes from writing, not from
    // an empty file.
    const QString in = trains("in.dat", {richRecord(1), richRecord(2), richRecord(3)});
    QStringList args = GetParam().args;
    // The replacement is case-sensitive, so lowercase words such as "list" are left alone.
    args.replaceInStrings(QStringLiteral("IN"), in);
    const CliResult r = runCliInto(args, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("cannot write to standard output")) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FullOutput,
                         ::testing::Values(FullCase{"ToolHelp", {"--help"}},
                                           FullCase{"HelpWord", {"help"}},
                                           FullCase{"CommandHelp", {"list", "--help"}},
                                           FullCase{"Version", {"--version"}},
                                           FullCase{"List", {"list", "IN"}},
                                           FullCase{"Dump", {"dump", "IN"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IndexCase {
    const char* name;
    const char* index;
    int exit;
    const char* inErr;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtractIndex : public CliTest, public ::testing::WithParamInterface<IndexCase> {};

// An index is digits as list writes them; anything else is refused, nothing written.
TEST_P(ExtractIndex, IsTakenOnlyAsListWritesIt) {
    const IndexCase& c = GetParam();
    const QString in = trains("in.dat", {richRecord(1), richRecord(2), richRecord(3)});
    // Indices count from 0: index 1 of records 1, 2, 3 is richRecord(2).
    const CliResult r = runCli({"extract", in, c.index, "-o", path("out.zqt")});
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    // In the Plain case the expected text is empty, which any error output contains.
    EXPECT_TRUE(r.err.contains(c.inErr)) << r.err.toStdString();
    // The output file must exist exactly when extract succeeds.
    EXPECT_EQ(exists("out.zqt"), c.exit == 0);
    if (c.exit == 0) {
        EXPECT_EQ(readAll(path("out.zqt")), blockBytes(richRecord(2)));
    }
}

// Only the start of the message; the wording after the parenthesis is not checked.
const char kDigitsOnly[] = "INDEX must be a train's number as list shows it (digits only";

INSTANTIATE_TEST_SUITE_P(Cases, ExtractIndex,
                         ::testing::Values(IndexCase{"Plain", "1", 0, ""},
                                           IndexCase{"LeadingSpace", " 1", 2, kDigitsOnly},
                                           IndexCase{"TrailingSpace", "1 ", 2, kDigitsOnly},
                                           IndexCase{"Plus", "+1", 2, kDigitsOnly},
                                           IndexCase{"LeadingZero", "01", 2, kDigitsOnly},
                                           IndexCase{"Exponent", "1e0", 2, kDigitsOnly},
                                           IndexCase{"Hex", "0x1", 2, kDigitsOnly},
                                           IndexCase{"Negative", "-1", 2, "INDEX -1 is negative"},
                                           IndexCase{"Beyond", "3", 2,
                                                     "has no train 3: its trains are 0..2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "-o -" writes binary bytes: to a terminal it is refused, nothing is written there.
TEST_F(CliTest, BuildToATerminalIsRefused) {
    // grantpt and unlockpt must succeed before the slave side named by ptsname can be opened.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const QString json =
        file("t.json", runCli({"dump", trains("t.dat", {TrainRecord{}})}).outBytes);
    // "-" means standard output, which here is the slave side of the terminal.
    const CliResult r = runCliInto({"build", json, "-o", "-"}, terminal);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[64];
    const ssize_t shown = ::read(master, buffer, sizeof buffer);
    ::close(master);
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("standard output is a terminal")) << r.err.toStdString();
    // A result of 0 or -1 both mean that no bytes were shown on the terminal.
    EXPECT_LE(shown, 0) << "bytes reached the terminal";
}

} // namespace
