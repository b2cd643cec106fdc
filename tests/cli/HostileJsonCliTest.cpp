/*
 * Feeds build, through standard input, JSON documents made to strain it: nesting tens of thousands
 * deep, a hundred thousand unclosed arrays, deep values under an unknown key or inside a known
 * field, and two hundred thousand empty trains. Each case must exit 2 with a message that starts
 * with "standard input: " and says where the fault is. Standard error must end by saying the
 * output was not written, stay within 103 lines, and the existing out.dat must keep its bytes.
 */
#include "CliTestSupport.h"

#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

// Wraps the given text as the trains value of a formatVersion 1 document.
QByteArray document(const QByteArray& trains) {
    return "{\"formatVersion\": 1, \"trains\": " + trains + "}";
}

// Writes depth copies of open and then depth copies of close, e.g. nested("[", "]", 2) gives
// "[[]]".
QByteArray nested(const char* open, const char* close, int depth) {
    return QByteArray(open).repeated(depth) + QByteArray(close).repeated(depth);
}

// One default train whose "capacity" is `value`.
QByteArray trainWithCapacity(const QByteArray& value) {
    // Dumps a one-train file of a default record to get valid JSON, then puts value where the
    // seven-zero capacity array was.
    const CliResult dumped = runCli({"dump", "-"}, trainDataBytes(1, rawBlock(TrainRecord{})));
    QByteArray json = dumped.outBytes;
    json.replace("\"capacity\": [0, 0, 0, 0, 0, 0, 0]", "\"capacity\": " + value);
    return json;
}

struct HostileCase {
    const char* name;
    std::function<QByteArray()> json;
    // Matched after "standard input: ", so a row gives only the part that locates the fault.
    const char* inErr; // after "standard input: "
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileJson : public CliTest, public ::testing::WithParamInterface<HostileCase> {};

// A hostile document is refused with a message naming where, never a crash, nothing written.
TEST_P(HostileJson, IsRefusedWithoutCrashing) {
    const HostileCase& c = GetParam();
    const QString out = file("out.dat", savedBytes({TrainRecord{}}));
    const CliResult r = runCli({"build", "-", "-o", out}, c.json());
    EXPECT_EQ(r.exit, 2) << r.err.left(2000).toStdString();
    EXPECT_TRUE(r.err.contains("standard input: " + QString::fromUtf8(c.inErr)))
        << r.err.left(2000).toStdString();
    EXPECT_TRUE(r.err.endsWith(out + ": not written\n"));
    // However many faults the input has, the report is cut down to at most 103 lines.
    EXPECT_LE(r.err.count('\n'), 103) << "the lines are capped";
    EXPECT_EQ(readAll(out), savedBytes({TrainRecord{}}));
}

const char kDeep[] = "arrays and objects nest deeper than the 6 levels this form has, at line 1";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileJson,
    ::testing::Values(
        HostileCase{"ArraysInTrains", [] { return document(nested("[", "]", 60000)); }, kDeep},
        HostileCase{"HundredThousandDeepUnclosed",
                    [] { return document(QByteArray("[").repeated(100000)); }, kDeep},
        HostileCase{"ObjectsInATrain",
                    [] { return document("[" + nested("{\"a\":", "}", 60000) + "]"); },
                    "arrays and objects nest deeper than the 6 levels this form has, at line 1, "
                    "column 53 (in train 0)"},
        HostileCase{"ArraysInAKnownField",
                    [] { return trainWithCapacity(nested("[", "]", 60000)); },
                    "arrays and objects nest deeper than the 6 levels this form has, at line 17, "
                    "column 22 (in train 0)"},
        HostileCase{"ArraysUnderAnUnknownKey",
                    [] {
                        // The deep value sits under a key outside the form, and must be refused
                        // all the same.
                        return "{\"formatVersion\": 1, \"x\": " + nested("[", "]", 60000) +
                               ", \"trains\": []}";
                    },
                    kDeep},
        HostileCase{"ManyEmptyTrains",
                    [] { return document("[" + QByteArray("{},").repeated(199999) + "{}]"); },
                    "… and 4,799,900 more"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
