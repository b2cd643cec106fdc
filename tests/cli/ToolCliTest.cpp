/*
 * Runs the command-line tool with each case's arguments and checks its exit status, and that its
 * standard output and standard error each contain an expected piece of text. The cases cover
 * version and help output, the help of each command, and argument errors, which must end with exit
 * 2. Each ToolCase feeds one instance of AnswersAsExpected, named after the case.
 */
#include "CliTestSupport.h"
#include "res/Version.h"

using namespace zq::test;

namespace {

struct ToolCase {
    const char* name;
    QStringList args;
    int exit;
    const char* inOut; // expected in standard output ("" for nothing in particular)
    const char* inErr; // expected in standard error
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture comes straight from TestWithParam, since these cases run the tool with arguments
// only and set up no files.
class ToolCli : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolCli, AnswersAsExpected) {
    const ToolCase& c = GetParam();
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    // An empty expected text is contained in any output, so "" checks nothing for that stream.
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.inOut))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.inErr))) << r.err.toStdString();
    // Every refused run must also say why on standard error, even where its case names no text.
    if (c.exit != 0) {
        EXPECT_FALSE(r.err.isEmpty()) << "a failure says why";
    }
}

// The lambda turns each case's name into its test name, such as
// Cases/ToolCli.AnswersAsExpected/Version.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCli,
    ::testing::Values(
        ToolCase{"Version", {"--version"}, 0, zq::version::kAboutVersion, ""},
        ToolCase{"VersionHasFileVersion", {"--version"}, 0, zq::version::kFileVersion, ""},
        ToolCase{"ToolHelpListsCommands", {"--help"}, 0, "append", ""},
        ToolCase{"HelpWord", {"help"}, 0, "extract", ""},
        ToolCase{"HelpOfCommand", {"help", "diff"}, 0, "Usage: zqtrain-cli diff A B", ""},
        ToolCase{"NoArguments", {}, 2, "", "Usage: zqtrain-cli COMMAND"},
        ToolCase{"UnknownCommand", {"frobnicate"}, 2, "", "unknown command frobnicate"},
        ToolCase{"ListHelp", {"list", "--help"}, 0, "Usage: zqtrain-cli list FILE", ""},
        ToolCase{"DumpHelp", {"dump", "--help"}, 0, "Usage: zqtrain-cli dump FILE", ""},
        ToolCase{"BuildHelp", {"build", "-h"}, 0, "Usage: zqtrain-cli build JSON -o FILE", ""},
        ToolCase{"ResaveHelp", {"resave", "--help"}, 0, "Usage: zqtrain-cli resave IN OUT", ""},
        ToolCase{"CheckHelp", {"check", "--help"}, 0, "Exit status: 0 when nothing", ""},
        ToolCase{"DiffHelp", {"diff", "--help"}, 0, "Usage: zqtrain-cli diff", ""},
        ToolCase{"ExtractHelp", {"extract", "--help"}, 0, "INDEX -o OUT.zqt", ""},
        ToolCase{"AppendHelp", {"append", "--help"}, 0, "FILE SOURCE...", ""},
        ToolCase{"UnknownOption", {"dump", "--bogus", "x.dat"}, 2, "", "unknown option --bogus"},
        ToolCase{"OptionWithoutValue", {"build", "a.json", "-o"}, 2, "", "-o needs a value"},
        ToolCase{"TooManyArguments", {"check", "a", "b"}, 2, "", "too many arguments"},
        ToolCase{"MissingArguments", {"diff", "a"}, 2, "", "missing arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
