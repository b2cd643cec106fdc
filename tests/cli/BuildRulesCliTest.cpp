/*
 * Tests the CLI's build command, which makes a train data file from a JSON or CSV dump. Most tests
 * write TrainRecord values to a file, run dump on it, edit the dumped text, then run build and
 * check its exit code, its standard error and the output. The output is checked for existence or
 * exact bytes, or read back with dump or check. The parameterised suites cover exact number
 * reading, empty train lists over existing files, editor rules with --strict, and code page 932
 * characters. Exit 0 means the file was written; exit 2, and exit 1 under --strict with a finding,
 * mean nothing was written.
 */
#include "CliTestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

// The dump of one default train with the text of its "fare" value replaced.
QByteArray withFare(const QByteArray& dump, const char* fare) {
    QByteArray json = dump;
    // QByteArray::replace changes every match, so callers pass a one-train dump. The number text
    // is spliced in raw, so malformed numbers such as "1." reach build's JSON reader exactly as
    // written.
    json.replace("\"fare\": 0,", QByteArray("\"fare\": ") + fare + ",");
    return json;
}

// The name becomes the test's suffix through the instantiation's name lambda and PrintTo.
struct NumberCase {
    const char* name;
    const char* text;    // the number as written in the JSON
    qint64 fare;         // the value written, when taken
    const char* refusal; // what standard error says when refused, nullptr when taken
};

// One message covers both fractions and values beyond the 32-bit signed range, so "1.5" and
// "2147483648" are refused alike.
const char kRange[] = "fare: must be a whole number from -2147483648 to 2147483647";

// googletest uses this to print a failing parameter by its name instead of the struct's raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class ExactNumbers : public CliTest, public ::testing::WithParamInterface<NumberCase> {};

// A number is taken only when its text says exactly a whole number in range: nothing rounds.
TEST_P(ExactNumbers, TakeOnlyWholeValuesWithoutRounding) {
    const NumberCase& c = GetParam();
    // A default train dumps its fare as 0. The assertion below makes sure withFare really has that
    // text to replace; otherwise every case would build an unedited dump.
    const QByteArray dump = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    ASSERT_TRUE(dump.contains("\"fare\": 0,"));
    const QString out = path("out.dat");
    // "-" makes build read standard input, which runCli's second argument supplies.
    const CliResult r = runCli({"build", "-", "-o", out}, withFare(dump, c.text));
    if (c.refusal) {
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.contains(c.refusal)) << r.err.toStdString();
        // A refusal must leave no output file, not even a partial one.
        EXPECT_FALSE(exists("out.dat"));
        return;
    }
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // The fare is read back through a second dump, so the check covers what was stored, not just
    // build's exit code.
    const QJsonObject back =
        QJsonDocument::fromJson(runCli({"dump", out}).outBytes).object()["trains"][0].toObject();
    EXPECT_EQ(back["fare"].toInteger(), c.fare);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactNumbers,
    ::testing::Values(NumberCase{"Plain", "7", 7, nullptr},
                      NumberCase{"MinusZero", "-0", 0, nullptr},
                      NumberCase{"ZeroFraction", "1.0", 1, nullptr},
                      NumberCase{"ExponentMakesWhole", "1.5e1", 15, nullptr},
                      NumberCase{"CapitalExponent", "2E+2", 200, nullptr},
                      NumberCase{"Lowest", "-2147483648", -2147483648LL, nullptr},
                      NumberCase{"Highest", "2147483647.000", 2147483647, nullptr},
                      NumberCase{"Fraction", "1.5", 0, kRange},
                      NumberCase{"FractionBeyondDouble", "1.0000000000000001", 0, kRange},
                      NumberCase{"TinyExponent", "1e-400", 0, kRange},
                      NumberCase{"NegativeExponent", "15e-1", 0, kRange},
                      NumberCase{"AboveRange", "2147483648", 0, kRange},
                      NumberCase{"Beyond64Bits", "99999999999999999999", 0, kRange},
                      NumberCase{"HugeExponent", "1e400", 0, kRange},
                      NumberCase{"BeyondDouble", "1e99999999999", 0, kRange},
                      // Not numbers at all: named where the reader stops.
                      NumberCase{"NoFractionDigits", "1.", 0,
                                 "malformed JSON at line 16, column 17: Miss fraction part"},
                      NumberCase{"NoExponentDigits", "1.5e", 0,
                                 "malformed JSON at line 16, column 19: Miss exponent"},
                      NumberCase{"LoneMinus", "-", 0,
                                 "malformed JSON at line 16, column 16: Invalid value"},
                      NumberCase{"LeadingZero", "01", 0,
                                 "malformed JSON at line 16, column 16: Missing a comma"}),
    [](const auto& info) { return std::string(info.param.name); });

// replaced means the output ends up holding exactly the bytes of a saved file of no trains.
struct EmptyCase {
    const char* name;
    const char* existing; // "trains", "none" (a file of no trains), "" (no file)
    QStringList options;
    int exit;
    bool replaced;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

class EmptyBuild : public CliTest, public ::testing::WithParamInterface<EmptyCase> {};

// A JSON without trains (a filter that selected nothing) never empties a file of trains by
// itself.
TEST_P(EmptyBuild, ReplacesAFileOfTrainsOnlyWhenAllowed) {
    const EmptyCase& c = GetParam();
    const QString out = path("out.dat");
    QByteArray before;
    // Sets up the file build will write over: three trains, an empty train file, or no file at
    // all. `before` keeps its bytes so a refusal can be shown to leave them untouched.
    if (QByteArray(c.existing) == "trains")
        before = readAll(trains("out.dat", {TrainRecord{}, TrainRecord{}, TrainRecord{}}));
    else if (QByteArray(c.existing) == "none")
        before = readAll(trains("out.dat", {}));
    // The input is an inline JSON whose train list is empty, as a filter that matched nothing
    // would give.
    const CliResult r = runCli(QStringList{"build", "-", "-o", out} + c.options,
                               "{\"formatVersion\": 1, \"trains\": []}");
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    if (c.replaced) {
        EXPECT_EQ(readAll(out), savedBytes({}));
        return;
    }
    // The count 3 comes from the three trains made above; only the refused case gets here.
    EXPECT_TRUE(r.err.contains(out + ": holds 3 trains and the JSON none")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("--allow-empty")) << r.err.toStdString();
    EXPECT_EQ(readAll(out), before);
    // A refusal also leaves no ".orz" file beside the output, the one-time backup written when a
    // file is replaced.
    EXPECT_FALSE(exists("out.dat.orz"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyBuild,
    ::testing::Values(EmptyCase{"OverTrainsRefused", "trains", {}, 2, false},
                      EmptyCase{"OverTrainsAllowed", "trains", {"--allow-empty"}, 0, true},
                      EmptyCase{"OverAFileOfNoTrains", "none", {}, 0, true},
                      EmptyCase{"NewFile", "", {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// change edits a default record before it is written. finding is the expected text on both build's
// standard error and check's output.
struct RuleCase {
    const char* name;
    std::function<void(TrainRecord&)> change;
    QStringList options;
    int exit;
    const char* finding; // the line after "JSON: train 0 ("name"): ", "" for none
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorRulesAtBuild : public CliTest, public ::testing::WithParamInterface<RuleCase> {};

// build says what check would find in what it writes; --strict writes nothing then.
TEST_P(EditorRulesAtBuild, ReportsWhatCheckFinds) {
    const RuleCase& c = GetParam();
    TrainRecord record;
    c.change(record);
    // The file is made from a raw block of the changed record, so the fields change set, such as a
    // stale pattern count, reach the dump unchanged.
    const QString dat = file("in.dat", trainDataBytes(1, rawBlock(record)));
    const QString json = file("in.json", runCli({"dump", dat}).outBytes);
    const QString out = path("out.dat");
    const CliResult r = runCli(QStringList{"build", json, "-o", out} + c.options);
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    const QString finding = QString::fromUtf8(c.finding);
    if (finding.isEmpty()) {
        EXPECT_EQ(r.err, "");
    } else {
        // startsWith checks only the first message line: program name, input path, train index,
        // the default Japanese name, then the finding.
        EXPECT_TRUE(r.err.startsWith("zqtrain-cli: " + json +
                                     ": train 0 (\"-----新規列車-----\"): " + finding + "\n"))
            << r.err.toStdString();
    }
    // The output exists exactly when build exits 0, so a --strict run that exits 1 writes nothing.
    EXPECT_EQ(exists("out.dat"), c.exit == 0);
    if (c.exit == 0) {
        // What check finds in the written file is what build said.
        const CliResult checked = runCli({"check", out});
        // check exits 1 when it finds something. For clean cases the finding is empty and
        // contains("") always holds, so only the exit code is tested.
        EXPECT_EQ(checked.exit, finding.isEmpty() ? 0 : 1);
        EXPECT_TRUE(checked.out.contains(finding)) << checked.out.toStdString();
    }
}

// The NegativeImage case expects -1 to be shown also as its unsigned 32-bit reading, 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRulesAtBuild,
    ::testing::Values(
        RuleCase{"Clean", [](TrainRecord&) {}, {}, 0, ""},
        RuleCase{"CleanStrict", [](TrainRecord&) {}, {"--strict"}, 0, ""},
        RuleCase{"TypeWrittenWithNote",
                 [](TrainRecord& r) { r.trainType = 99; },
                 {},
                 0,
                 "trainType: 99 is outside 0..8"},
        RuleCase{"TypeStrict",
                 [](TrainRecord& r) { r.trainType = 99; },
                 {"--strict"},
                 1,
                 "trainType: 99 is outside 0..8"},
        RuleCase{"MinCarsZeroStrict",
                 [](TrainRecord& r) { r.minCars = 0; },
                 {"--strict"},
                 1,
                 "minCars: 0 is outside 1..7"},
        RuleCase{
            "NegativeImage",
            [](TrainRecord& r) { r.formationImage[0][5] = -1; },
            {},
            0,
            "formationImage[0][5]: -1 (shown as 4294967295) is above 20 (car slot 0 of the 2-car "
            "formation)"},
        // The save brings the pattern count up to date, so a stale one is no finding here.
        RuleCase{"StalePatternCountStrict",
                 [](TrainRecord& r) {
                     // Pattern 3 gets a body while the count still says 1. Build's save recomputes
                     // the count, so even --strict writes the file and check finds nothing.
                     r.carPatterns[3].body = {'b'};
                     r.patternCount = 1;
                 },
                 {"--strict"},
                 0,
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What check finds is found as each train is read: the lines come in the trains' order, from
// the JSON and from the CSV alike, and none comes when a later train's fault leaves the input
// unwritten.
TEST_F(CliTest, BuildFindsAsItReadsAndSaysNothingOfWhatItDoesNotWrite) {
    // Five default trains, with trains 1 and 3 given values out of range, so findings must appear
    // in train order with a clean train between them.
    std::vector<TrainRecord> records(5);
    records[1].trainType = 99;
    records[3].minCars = 0;
    const QString dat = trains("in.dat", records);
    for (const char* format : {"json", "csv"}) {
        SCOPED_TRACE(format);
        const QByteArray dump = runCli({"dump", "--format", format, dat}).outBytes;
        const QString in = file(QString("in.") + format, dump);
        const QString out = path(QString("out-%1.dat").arg(format));
        const CliResult r = runCli({"build", in, "-o", out});
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        const QString name = QStringLiteral(" (\"-----新規列車-----\"): ");
        // The whole of standard error is compared: exactly two finding lines, in train order, and
        // nothing else.
        EXPECT_EQ(r.err, "zqtrain-cli: " + in + ": train 1" + name +
                             "trainType: 99 is outside 0..8\nzqtrain-cli: " + in + ": train 3" +
                             name + "minCars: 0 is outside 1..7\n");

        // A number of the last train made text: a fault, and nothing found is said.
        QByteArray broken = dump;
        const bool json = QByteArray(format) == "json";
        // The last match lies in the last train: its JSON speed, or a zero field in the CSV's last
        // row. In JSON the 10 bytes of "\"speed\": 0" are swapped for a string value; in CSV an x
        // is put in front of the zero.
        const qsizetype last = broken.lastIndexOf(json ? "\"speed\": 0" : ",0,");
        ASSERT_GE(last, 0);
        if (json)
            broken.replace(last, 10, "\"speed\": \"x\"");
        else
            broken.insert(last + 1, "x");
        const QString brokenIn = file(QString("broken.") + format, broken);
        const CliResult refused = runCli({"build", brokenIn, "-o", out + ".refused"});
        EXPECT_EQ(refused.exit, 2);
        EXPECT_TRUE(refused.err.contains("train 4")) << refused.err.toStdString();
        // Trains 1 and 3 were read before the fault in train 4, yet their findings are not
        // printed, because nothing is written.
        EXPECT_FALSE(refused.err.contains("outside")) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.endsWith(out + ".refused: not written\n"));
    }
}

// Faults and findings past the hundredth line are counted, not printed.
TEST_F(CliTest, BuildCountsTheLinesPastTheHundredth) {
    TrainRecord bad;
    bad.trainType = 99;
    // 150 copies of one bad train give exactly one finding per train.
    const std::vector<TrainRecord> many(150, bad);
    const QString json = file("in.json", runCli({"dump", trains("in.dat", many)}).outBytes);
    const CliResult noted = runCli({"build", json, "-o", path("out.dat")});
    EXPECT_EQ(noted.exit, 0);
    // 101 lines are 100 printed findings plus the "… and 50 more" line, since 150 − 100 = 50.
    EXPECT_EQ(noted.err.count('\n'), 101) << noted.err.toStdString();
    EXPECT_TRUE(noted.err.endsWith(json + ": … and 50 more\n")) << noted.err.toStdString();

    QByteArray missing = readAll(json);
    // This removes speed from all 150 trains. Findings are not printed when nothing is written, so
    // the 102 lines are 100 faults, the count of the other 50, and "not written".
    missing.replace("\"speed\": 0,", "");
    const CliResult refused = runCli({"build", "-", "-o", path("refused.dat")}, missing);
    EXPECT_EQ(refused.exit, 2);
    EXPECT_EQ(refused.err.count('\n'), 102) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("standard input: … and 50 more\n"));
    EXPECT_TRUE(refused.err.endsWith("refused.dat: not written\n"));
}

} // namespace

namespace {

// A dump of the first form (a text that a string cannot say given as {"hex", "text"} in its
// place, no "textBytes") builds the same bytes.
TEST_F(CliTest, FirstFormDumpStillBuilds) {
    // The richRecord fixtures hold texts a JSON string cannot carry, so the dump has textBytes
    // entries to convert.
    const std::vector<TrainRecord> records{richRecord(1), richRecord(2)};
    const CliResult dumped = runCli({"dump", trains("in.dat", records)});
    QJsonObject top = QJsonDocument::fromJson(dumped.outBytes).object();
    QJsonArray list = top["trains"].toArray();
    int converted = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject train = list[i].toObject();
        // take removes textBytes, so the rebuilt JSON has only the first form.
        const QJsonObject kept = train.take("textBytes").toObject();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            // A key is either a plain field name or "carPatterns[N].field", which splits into two
            // parts.
            const QStringList path = it.key().split('.');
            const QJsonObject old{{"hex", it.value()}};
            if (path.size() == 1) {
                train[path[0]] = old;
            } else {
                // "carPatterns[" is 12 characters long. For example, "carPatterns[3]" becomes "3]"
                // after mid(12) and "3" after chopped(1).
                const int entry = path[0].mid(12).chopped(1).toInt(); // carPatterns[N]
                QJsonArray patterns = train["carPatterns"].toArray();
                QJsonObject e = patterns[entry].toObject();
                e[path[1]] = old;
                // QJsonObject and QJsonArray hold values, not references, so each edited level
                // must be stored back into its parent.
                patterns[entry] = e;
                train["carPatterns"] = patterns;
            }
            ++converted;
        }
        list[i] = train;
    }
    ASSERT_GT(converted, 0) << "the fixture has texts a string cannot say";
    top["trains"] = list;
    top["formatVersion"] = 1;
    const CliResult r = runCli({"build", "-", "-o", path("out.dat")}, QJsonDocument(top).toJson());
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // The expected bytes are those of saving the records directly, so the old form must lose
    // nothing.
    EXPECT_EQ(readAll(path("out.dat")), savedBytes(records));
}

TEST_F(CliTest, TextBytesOfNoTextFieldAreRefused) {
    QByteArray json = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    ASSERT_TRUE(json.contains("\"textBytes\": {}"));
    // An empty textBytes is filled with a key that does not name a text field.
    json.replace("\"textBytes\": {}", "\"textBytes\": {\"nameJp\": \"00\"}");
    const CliResult r = runCli({"build", "-", "-o", path("out.dat")}, json);
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("textBytes.nameJp: is not the path of a text field"))
        << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

} // namespace

namespace {

struct OneWayCase {
    const char* name;
    const char16_t* written; // in the JSON's nameJa, after "名"
    const char16_t* stored;  // what build stores and a later dump shows
    const char* note;        // on standard error, "" for none
};

void PrintTo(const OneWayCase& c, std::ostream* os) {
    *os << c.name;
}

class OneWayCharacters : public CliTest, public ::testing::WithParamInterface<OneWayCase> {};

// A character that code page 932 keeps in one form of two is taken as that form, with a note,
// as the editor's typing takes it: a later dump shows what the note said.
TEST_P(OneWayCharacters, AreTakenAsTheyReadBackWithANote) {
    const OneWayCase& c = GetParam();
    QByteArray json = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    // The prefix 名 keeps the tested character off the front of the text; a leading byte-order mark
    // is covered by the next test.
    const QString written = QStringLiteral("名") + QStringView(c.written).toString();
    const QString stored = QStringLiteral("名") + QStringView(c.stored).toString();
    // Doubling backslashes keeps any backslash in written literal inside the JSON string.
    json.replace("\"nameJa\": \"-----新規列車-----\"",
                 "\"nameJa\": \"" + written.toUtf8().replace("\\", "\\\\") + "\"");
    const CliResult r = runCli({"build", "-", "-o", path("out.dat")}, json);
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    if (*c.note) {
        // The note names the train by its text as written, before conversion.
        EXPECT_TRUE(r.err.contains("standard input: train 0 (\"" + written + "\"): nameJa: note: "))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.note))) << r.err.toStdString();
    } else {
        EXPECT_EQ(r.err, "");
    }
    const QJsonObject back = QJsonDocument::fromJson(runCli({"dump", path("out.dat")}).outBytes)
                                 .object()["trains"][0]
                                 .toObject();
    EXPECT_EQ(back["nameJa"].toString(), stored);
}

// The full-width tilde is stored as itself with no note. This shows that only the half of each
// pair that cannot be kept is changed.
INSTANTIATE_TEST_SUITE_P(
    CodePage932, OneWayCharacters,
    ::testing::Values(
        OneWayCase{"Yen", u"¥", u"\\", "\"¥\" (U+00A5) is written as \"\\\" (U+005C)"},
        OneWayCase{"Overline", u"‾", u"~", "\"‾\" (U+203E) is written as \"~\" (U+007E)"},
        OneWayCase{"EmDash", u"\u2014", u"\u2015", "(U+2014) is written as \"―\" (U+2015)"},
        OneWayCase{"DoubleBar", u"\u2016", u"\u2225", "(U+2016) is written as \"∥\" (U+2225)"},
        OneWayCase{"Minus", u"\u2212", u"\uFF0D", "(U+2212) is written as \"－\" (U+FF0D)"},
        OneWayCase{"WaveDash", u"\u301C", u"\uFF5E", "\"〜\" (U+301C) is written as \"～\""},
        OneWayCase{"Cent", u"\u00A2", u"\uFFE0", "(U+00A2) is written as \"￠\" (U+FFE0)"},
        OneWayCase{"Pound", u"\u00A3", u"\uFFE1", "(U+00A3) is written as \"￡\" (U+FFE1)"},
        OneWayCase{"Not", u"\u00AC", u"\uFFE2", "(U+00AC) is written as \"￢\" (U+FFE2)"},
        OneWayCase{"ByteOrderMarkInside", u"\uFEFFa", u"a",
                   "U+FEFF (a byte-order mark) is left out"},
        OneWayCase{"FullWidthTildeIsItself", u"\uFF5E", u"\uFF5E", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rule when the byte-order mark leads the text.
TEST_F(CliTest, ALeadingByteOrderMarkIsLeftOutWithANote) {
    QByteArray json = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    // The bytes EF BB BF are the UTF-8 form of U+FEFF, placed at the very start of the name.
    json.replace("\"nameJa\": \"-----新規列車-----\"", "\"nameJa\": \"\xEF\xBB\xBF名\"");
    const CliResult r = runCli({"build", "-", "-o", path("out.dat")}, json);
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    // The note must be said exactly once.
    EXPECT_EQ(r.err.count("nameJa: note: U+FEFF (a byte-order mark) is left out"), 1)
        << r.err.toStdString();
    const QJsonObject back = QJsonDocument::fromJson(runCli({"dump", path("out.dat")}).outBytes)
                                 .object()["trains"][0]
                                 .toObject();
    EXPECT_EQ(back["nameJa"].toString(), QStringLiteral("名"));
}

} // namespace

// The reader takes its input 64 KiB at a time: a number or a text that the end of a piece cuts
// reads whole, wherever the cut falls.
TEST_F(CliTest, ValuesCutByTheReadersPiecesReadWhole) {
    TrainRecord record;
    // A seven-digit fare lets cuts of 1 to 7 bytes fall inside the digits; a cut of 8 falls at the
    // comma.
    record.fare = 1234567;
    const QString source = trains("in.dat", {record});
    const QByteArray dump = runCli({"dump", source}).outBytes;
    const QString whole = path("whole.dat");
    ASSERT_EQ(runCli({"build", "-", "-o", whole}, dump).exit, 0);
    constexpr qsizetype kPiece = 65536;
    for (const QByteArray& key : {QByteArray("\"fare\": "), QByteArray("\"nameEn\": ")}) {
        const qsizetype value = dump.indexOf(key) + key.size();
        // A key missing from the dump gives indexOf −1, so value is key.size() − 1 and this
        // assertion fails.
        ASSERT_GT(value, key.size());
        for (qsizetype into = 1; into <= 8; ++into) {
            SCOPED_TRACE(key.toStdString() + " cut after " + std::to_string(into) + " bytes");
            QByteArray padded = dump;
            // The spaces go between the colon and the value, so the JSON stays valid and the value
            // starts at byte kPiece − into. For example, with into = 3 the first 65536-byte piece
            // ends with "123" and the next begins with "4567".
            padded.insert(value, QByteArray(kPiece - into - value, ' '));
            const QString out = path("out.dat");
            // Each run starts with no earlier output, so the comparison sees only this run's file.
            QFile::remove(out);
            const CliResult r = runCli({"build", "-", "-o", out}, padded);
            ASSERT_EQ(r.exit, 0) << r.err.toStdString();
            EXPECT_EQ(readAll(out), readAll(whole));
        }
    }
}
