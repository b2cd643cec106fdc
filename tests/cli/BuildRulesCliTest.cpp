#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zq;
using namespace zq::test;

namespace {

// The dump of one default train with the text of its "fare" value replaced.
QByteArray withFare(const QByteArray& dump, const char* fare) {
    QByteArray json = dump;
    json.replace("\"fare\": 0,", QByteArray("\"fare\": ") + fare + ",");
    return json;
}

struct NumberCase {
    const char* name;
    const char* text;    // the number as written in the JSON
    qint64 fare;         // the value written, when taken
    const char* refusal; // what standard error says when refused, nullptr when taken
};

const char kRange[] = "fare: must be a whole number from -2147483648 to 2147483647";

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class ExactNumbers : public CliTest, public ::testing::WithParamInterface<NumberCase> {};

// A number is taken only when its text says exactly a whole number in range: nothing rounds.
TEST_P(ExactNumbers, TakeOnlyWholeValuesWithoutRounding) {
    const NumberCase& c = GetParam();
    const QByteArray dump = runCli({"dump", trains("in.dat", {TrainRecord{}})}).outBytes;
    ASSERT_TRUE(dump.contains("\"fare\": 0,"));
    const QString out = path("out.dat");
    const CliResult r = runCli({"build", "-", "-o", out}, withFare(dump, c.text));
    if (c.refusal) {
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.contains(c.refusal)) << r.err.toStdString();
        EXPECT_FALSE(exists("out.dat"));
        return;
    }
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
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
                      NumberCase{"HugeExponent", "1e400", 0,
                                 "Number too big to be stored in double"}),
    [](const auto& info) { return std::string(info.param.name); });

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
    if (QByteArray(c.existing) == "trains")
        before = readAll(trains("out.dat", {TrainRecord{}, TrainRecord{}, TrainRecord{}}));
    else if (QByteArray(c.existing) == "none")
        before = readAll(trains("out.dat", {}));
    const CliResult r = runCli(QStringList{"build", "-", "-o", out} + c.options,
                               "{\"formatVersion\": 1, \"trains\": []}");
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    if (c.replaced) {
        EXPECT_EQ(readAll(out), savedBytes({}));
        return;
    }
    EXPECT_TRUE(r.err.contains(out + ": holds 3 trains and the JSON none")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("--allow-empty")) << r.err.toStdString();
    EXPECT_EQ(readAll(out), before);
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
