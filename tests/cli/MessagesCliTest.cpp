/*
 * Checks the wording and order of the tool's error messages, and how train names appear in them.
 * Each test makes a train data file, turns it into JSON with dump, edits that JSON text to plant a
 * fault, and runs build on it. The build must exit 2, name the input file and leave no output
 * file. One parameterized suite varies the JSON form of the name. Another plants keys the document
 * does not have, before and after ninety faulty trains, and expects every message in document
 * order.
 */
#include "CliTestSupport.h"

#include <cstring>

using namespace zq;
using namespace zq::test;

namespace {

// The hex of a 32-byte name field holding `text`, its terminator, "x" and zeros.
QByteArray nameHex(const char* text) {
    // The zero byte and then 'x' show that the name ends at the first zero: "ABC" gives 41 42 43
    // 00 78 and then zero padding, and the expected message still says only "ABC". resize pads the
    // field to 32 bytes with zeros, or cuts a longer text down to 32.
    QByteArray bytes = QByteArray(text) + '\0' + 'x';
    bytes.resize(32, '\0');
    return bytes.toHex();
}

// One build case. The name field is also the test's suffix, so it must be a valid gtest name.
struct MessageCase {
    const char* name;
    QByteArray nameJa; // the JSON put for the Japanese name
    bool dropSpeed;    // leaves "speed" out, for a fault that names the train
    const char* inErr; // after "JSON: "
};

// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildMessages : public CliTest, public ::testing::WithParamInterface<MessageCase> {};

// Each fault names the train by its decoded name, whatever the form, and says what is wrong.
TEST_P(BuildMessages, SayWhatIsWrong) {
    const MessageCase& c = GetParam();
    // A default TrainRecord dumps with the default Japanese name below, which gives a known spot
    // to replace.
    QByteArray json = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    const QByteArray defaultName = "\"nameJa\": \"-----新規列車-----\"";
    // Without this check, a change in dump's layout would turn the replace into a no-op and fail
    // later with a confusing message.
    ASSERT_TRUE(json.contains(defaultName));
    json.replace(defaultName, "\"nameJa\": " + c.nameJa);
    if (c.dropSpeed)
        json.replace("\"speed\": 0,", "");
    const QString in = file("in.json", json);
    const CliResult r = runCli({"build", in, "-o", path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    // Names appear escaped as JSON strings. A quote shows as \", a backslash as \\, and a real
    // line break as \n. So "C:\\new" and "C:\new" stay distinguishable. If "hex" is unusable, no
    // name is shown.
    EXPECT_TRUE(r.err.contains(in + ": " + QString::fromUtf8(c.inErr))) << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildMessages,
    ::testing::Values(
        MessageCase{"NameKeptAsHex", "{\"hex\": \"" + nameHex("ABC") + "\"}", true,
                    "train 0 (\"ABC\"): speed: is missing"},
        MessageCase{"NameKeptAsHexAndText",
                    "{\"hex\": \"" + nameHex("ABC") + "\", \"text\": \"ABC\"}", true,
                    "train 0 (\"ABC\"): speed: is missing"},
        MessageCase{"QuoteInName", "\"a\\\"b\"", true, "train 0 (\"a\\\"b\"): speed: is missing"},
        MessageCase{"BackslashInName", "\"C:\\\\new\"", true,
                    "train 0 (\"C:\\\\new\"): speed: is missing"},
        MessageCase{"LineBreakInName", "\"C:\\new\"", true,
                    "train 0 (\"C:\\new\"): speed: is missing"},
        MessageCase{"TextWithoutHex", "{\"text\": \"A\"}", false,
                    "train 0 (\"A\"): nameJa: \"text\" alone does not say the bytes"},
        MessageCase{"HexTwice",
                    "{\"hex\": \"" + nameHex("A") + "\", \"hex\": \"" + nameHex("A") + "\"}", false,
                    "train 0 (\"A\"): nameJa: \"hex\" is given twice"},
        MessageCase{"TextTwice",
                    "{\"hex\": \"" + nameHex("A") + "\", \"text\": \"A\", \"text\": \"A\"}", false,
                    "train 0 (\"A\"): nameJa: \"text\" is given twice"},
        MessageCase{"HexNotAString", "{\"hex\": 5}", false,
                    "train 0: nameJa: \"hex\" must be a string"},
        MessageCase{
            "LoneSurrogate", "\"\\udc00\"", false,
            "train 0 (\"\uFFFD\uFFFD\uFFFD\"): nameJa: holds half of a UTF-16 surrogate pair"}),
    [](const auto& info) { return std::string(info.param.name); });

// nameJa is zeroed first, so the copied bytes without their terminator still end at the first
// zero. The name must fit the array.
TrainRecord named(const char* name, std::int32_t type = 0) {
    TrainRecord r;
    r.nameJa = {};
    std::memcpy(r.nameJa.data(), name, std::strlen(name));
    r.trainType = type;
    return r;
}

// A backslash, a line break and a quote in a name are told apart in every line that shows it.
TEST_F(CliTest, ListCheckAndDiffEscapeNamesWithoutAmbiguity) {
    // Type 99 makes check flag every train in a. The trains in b keep type 0, so diff reports 99
    // -> 0.
    const QString a =
        trains("a.dat", {named("C:\\new", 99), named("C:\new", 99), named("q\"q", 99)});
    const QString b = trains("b.dat", {named("C:\\new"), named("C:\new"), named("q\"q")});
    const CliResult list = runCli({"list", a});
    // In the output, the stored backslash appears doubled ("0<TAB>C:\\new<TAB>").
    EXPECT_TRUE(list.out.contains("\n0\tC:\\\\new\t")) << list.out.toStdString();
    // The stored line break appears as backslash-n, not as a real line break.
    EXPECT_TRUE(list.out.contains("\n1\tC:\\new\t")) << list.out.toStdString();
    const CliResult check = runCli({"check", a});
    // check exits 1 when it finds faults in the file, not 2.
    EXPECT_EQ(check.exit, 1);
    EXPECT_TRUE(check.out.contains("train 0 (\"C:\\\\new\"): trainType"))
        << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("train 1 (\"C:\\new\"): trainType")) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("train 2 (\"q\\\"q\"): trainType")) << check.out.toStdString();
    const CliResult diff = runCli({"diff", a, b});
    EXPECT_EQ(diff.exit, 1);
    EXPECT_TRUE(diff.out.contains("train 0 (\"C:\\\\new\"): trainType: 99 -> 0"))
        << diff.out.toStdString();
    EXPECT_TRUE(diff.out.contains("train 2 (\"q\\\"q\"): trainType: 99 -> 0"))
        << diff.out.toStdString();
}

} // namespace

// The document's own faults keep their place among the trains' faults, however many trains
// stand between them, and a fault that ends the reading comes last, after those of the trains
// read before it.
struct PlaceCase {
    const char* name;
    bool cutShort; // the document ends in the middle of its last train
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildFaultOrder : public CliTest, public ::testing::WithParamInterface<PlaceCase> {};

// "early" goes right after the opening brace, ahead of all 90 trains. "late" goes just before the
// final brace, after them.
TEST_P(BuildFaultOrder, KeepsDocumentOrder) {
    constexpr int kTrains = 90;
    QByteArray json =
        runCli({"dump", trains("in.dat", std::vector<TrainRecord>(kTrains))}).outBytes;
    json.replace("\"speed\": 0,", "");
    ASSERT_TRUE(json.startsWith('{'));
    json.insert(1, "\n  \"early\": 1,");
    // Taken before any truncation. It is used only in the Complete case.
    const qsizetype last = json.lastIndexOf('}');
    if (GetParam().cutShort)
        json.truncate(json.lastIndexOf("\"nameEn\""));
    else
        json.insert(last, ",\n  \"late\": 2\n");
    const QString in = file("in.json", json);
    const CliResult r = runCli({"build", in, "-o", path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    QStringList expected{in + ": early: is not a key of the document"};
    // Complete: 90 speed faults. CutShort: 89, since the 90th train never finishes.
    const int read = GetParam().cutShort ? kTrains - 1 : kTrains;
    for (int i = 0; i < read; ++i)
        expected
            << in + QStringLiteral(": train %1 (\"-----新規列車-----\"): speed: is missing").arg(i);
    if (GetParam().cutShort)
        expected << in + ": malformed JSON at line";
    else
        expected << in + ": late: is not a key of the document";
    expected << path("out.dat") + ": not written";
    // SkipEmptyParts drops the empty piece after the final newline, so the count matches the
    // expected lines.
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size()) << r.err.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("zqtrain-cli: ") + expected[i]))
            << lines[i].toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildFaultOrder,
                         ::testing::Values(PlaceCase{"Complete", false},
                                           PlaceCase{"CutShort", true}),
                         [](const auto& info) { return std::string(info.param.name); });
