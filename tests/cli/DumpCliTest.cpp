#include "CliTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

// Bytes that the editor never writes but reads without complaint: a foreign header, lead words
// and zero regions with data, a stale patternCount.
QByteArray foreignBlock(const TrainRecord& record) {
    QByteArray block = rawBlock(record);
    for (int i : {0, 1, 4, 5, 204, 267, 1128, 2746, 3659})
        block[i] = char(0xAB);
    return block;
}

struct RoundTripCase {
    const char* name;
    const char* input;
    const char* output;
    int trains;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class DumpRoundTrip : public CliTest, public ::testing::WithParamInterface<RoundTripCase> {};

// build of dump gives exactly what the editor's save of the file gives.
TEST_P(DumpRoundTrip, BuildOfDumpIsTheEditorsSave) {
    const RoundTripCase& c = GetParam();
    std::vector<TrainRecord> records;
    QByteArray blocks;
    for (int i = 0; i < c.trains; ++i) {
        records.push_back(richRecord(i));
        blocks += foreignBlock(records.back());
    }
    const QString in(c.input);
    file(in, in.endsWith(".dat") ? trainDataBytes(c.trains, blocks, "XXXX", 7) : blocks);

    const CliResult dumped = runCli({"dump", path(in)});
    ASSERT_EQ(dumped.exit, 0) << dumped.err.toStdString();
    // The foreign header is read as the editor reads it, and said.
    EXPECT_EQ(dumped.err.isEmpty(), !in.endsWith(".dat")) << dumped.err.toStdString();
    if (in.endsWith(".dat")) {
        EXPECT_TRUE(dumped.err.contains("note: the header says \"XXXX\" version 7"));
    }
    file("dump.json", dumped.out.toUtf8());
    const CliResult built = runCli({"build", path("dump.json"), "-o", path(c.output)});
    ASSERT_EQ(built.exit, 0) << built.err.toStdString();

    const QByteArray expected =
        QString(c.output).endsWith(".zqt") ? blockBytes(records.at(0)) : savedBytes(records);
    EXPECT_EQ(readAll(path(c.output)), expected);
    EXPECT_FALSE(exists(QString(c.output) + ".orz")) << "a new file takes no backup";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DumpRoundTrip,
                         ::testing::Values(RoundTripCase{"TrainData", "in.dat", "out.dat", 3},
                                           RoundTripCase{"Empty", "in.dat", "out.dat", 0},
                                           RoundTripCase{"SingleTrain", "in.zqt", "out.zqt", 1},
                                           RoundTripCase{"OneBlockAnyName", "in.bin", "out.zqt", 1},
                                           RoundTripCase{"SingleToTrainData", "in.zqt", "out.dat",
                                                         1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
    const char* name;
    std::function<void(TrainRecord&)> change;
    const char* fragment; // expected in the JSON
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class DumpJsonShape : public CliTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(DumpJsonShape, WritesTheValueLosslessly) {
    TrainRecord record;
    GetParam().change(record);
    const CliResult r = runCli({"dump", trains("t.zqt", {record})});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(GetParam().fragment))) << r.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Values, DumpJsonShape,
    ::testing::Values(
        ShapeCase{"PlainText", [](TrainRecord&) {}, "\"nameJa\": \"-----新規列車-----\""},
        ShapeCase{"EmptyText", [](TrainRecord&) {}, "\"imageFolder\": \"\""},
        ShapeCase{"Escapes",
                  [](TrainRecord& r) { replaceText(r.descriptionJa, "a\nb\"c\\d\te\x01"); },
                  R"("descriptionJa": "a\nb\"c\\d\te\u0001")"},
        // What a string cannot say is kept in the train's one "textBytes", the text stays a string.
        ShapeCase{"BytesAfterTerminator",
                  [](TrainRecord& r) { replaceText(r.nameEn, std::string("ab\0x", 4)); },
                  "\"nameEn\": \"ab\""},
        ShapeCase{"BytesAfterTerminatorKept",
                  [](TrainRecord& r) { replaceText(r.nameEn, std::string("ab\0x", 4)); },
                  "\"textBytes\": {\"nameEn\": \"6162007800"},
        ShapeCase{"NoTerminator", [](TrainRecord& r) { r.imageFolder.fill('a'); },
                  "\"imageFolder\": \"aaaaaaaaaaaaaaaaaaaaaaaa\""},
        ShapeCase{"NoTerminatorKept", [](TrainRecord& r) { r.imageFolder.fill('a'); },
                  "\"textBytes\": {\"imageFolder\": "
                  "\"616161616161616161616161616161616161616161616161\"}"},
        ShapeCase{"InvalidCodePage", [](TrainRecord& r) { replaceText(r.nameEn, "\x81"); },
                  "\"textBytes\": {\"nameEn\": \"8100"},
        ShapeCase{"SecondByteForm", // FA 58 reads as a character whose own form is 87 8A
                  [](TrainRecord& r) { replaceText(r.nameJa, "\xfa\x58"); },
                  "\"textBytes\": {\"nameJa\": \"fa5800"},
        ShapeCase{
            "PatternTextKept",
            [](TrainRecord& r) { replaceText(r.carPatterns[4].body, std::string("b\0c", 3)); },
            "\"textBytes\": {\"carPatterns[4].body\": \"620063"},
        ShapeCase{"NothingKept", [](TrainRecord&) {}, "\"textBytes\": {}\n    }"},
        ShapeCase{"FirstByteForm", [](TrainRecord& r) { replaceText(r.nameJa, "\x87\x8a"); },
                  "\"nameJa\": \"㈱\""},
        ShapeCase{"HalfWidthKatakana",
                  [](TrainRecord& r) { replaceText(r.nameJa, "\xb4\xc3\xde\xa8\xc0"); },
                  "\"nameJa\": \"ｴﾃﾞｨﾀ\""},
        ShapeCase{"PatternText",
                  [](TrainRecord& r) { replaceText(r.carPatterns[19].body, "\x8e\xd4"); },
                  "{\"reverseNumber\": 0, \"lighting\": \"\", \"body\": \"車\", \"light\": \"\"}\n "
                  "     ]"},
        ShapeCase{"SignedEightBit",
                  [](TrainRecord& r) {
                      r.formationImage[0][0] = std::int8_t(-56);
                      r.formationImage[0][1] = 127;
                  },
                  "\"formationImage\": [\n        [-56, 127, 0, 0, 0, 0, 0],"},
        ShapeCase{"SignedReverseNumber",
                  [](TrainRecord& r) { r.carPatterns[0].reverseNumber = std::int8_t(-128); },
                  "{\"reverseNumber\": -128,"},
        ShapeCase{"NegativeNumber", [](TrainRecord& r) { r.speed = -2147483647 - 1; },
                  "\"speed\": -2147483648,"},
        ShapeCase{"PerCar", [](TrainRecord& r) { r.capacity = {1, 2, 3, 4, 5, 6, 7}; },
                  "\"capacity\": [1, 2, 3, 4, 5, 6, 7],"}),
    [](const auto& info) { return std::string(info.param.name); });

class DumpCli : public CliTest {};

TEST_F(DumpCli, HasFormatVersionEveryFieldInBlockOrderAndAllPatterns) {
    const QString in =
        file("t.dat", trainDataBytes(2, rawBlock(richRecord(1)) + rawBlock(TrainRecord{})));
    const CliResult r = runCli({"dump", in});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    const QJsonObject top = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(top.keys(), QStringList({"formatVersion", "trains"}));
    EXPECT_EQ(top["formatVersion"].toInt(), 2);
    const QJsonArray list = top["trains"].toArray();
    ASSERT_EQ(list.size(), 2);
    const QStringList order = {
        "trainType",    "company",        "trainId",           "startSound",    "driveSound",
        "hornSound",    "brakeSound",     "minCars",           "maxCars",       "standardCars",
        "speed",        "fare",           "capacity",          "runningCost",   "price",
        "nameJa",       "nameEn",         "descriptionJa",     "descriptionEn", "imageFolder",
        "patternCount", "formationImage", "formationReversed", "carPatterns",   "textBytes"};
    EXPECT_EQ(list[0].toObject().keys().size(), order.size());
    qsizetype last = -1;
    for (const QString& key : order) { // the first train's keys, in this order
        const qsizetype at = r.out.indexOf("\"" + key + "\"");
        EXPECT_GT(at, last) << key.toStdString();
        last = at;
    }
    EXPECT_EQ(list[1].toObject()["carPatterns"].toArray().size(), 20);
    EXPECT_EQ(list[0].toObject()["speed"].toInt(), 131);
    EXPECT_EQ(list[0].toObject()["patternCount"].toInt(), 7) << "the stored count, as read";
}

// Columns are named by their paths in the JSON, counted from 0 as every command counts; rows
// end in CRLF and the file starts with a UTF-8 byte-order mark, as spreadsheets expect.
TEST_F(DumpCli, CsvHasOneRowPerTrainAndColumnsNamedAsInTheJson) {
    TrainRecord fast;
    fast.speed = 250;
    replaceText(fast.descriptionJa, "two\nlines, \"quoted\"");
    const CliResult r = runCli({"dump", trains("t.dat", {TrainRecord{}, fast}), "--format", "csv"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.outBytes.startsWith("\xEF\xBB\xBFindex,trainType,company,"))
        << "UTF-8 byte-order mark first";
    const QStringList lines = r.out.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 4) << "header, two rows, and the empty rest after the last CRLF";
    const QStringList header = lines.at(0).split(',');
    EXPECT_EQ(header.size(), 1 + 12 + 3 * 7 + 5 + 1 + 2 * 42 + 20 * 4 + 1);
    EXPECT_EQ(header.last(), "textBytes") << "the bytes a cell cannot say, last";
    for (const char* column : {"capacity[0]", "capacity[6]", "price[0]", "runningCost[6]", "speed",
                               "nameJa", "formationImage[0][0]", "formationReversed[5][6]",
                               "carPatterns[0].reverseNumber", "carPatterns[19].light"})
        EXPECT_TRUE(header.contains(column)) << column;
    EXPECT_FALSE(header.contains("capacity[7]"));
    EXPECT_TRUE(lines.at(1).startsWith("0,0,0,0,0,0,0,0,2,7,5,0,0,")) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(",-----新規列車-----,Unnamed,説明文がありません,English,,"));
    EXPECT_TRUE(lines.at(2).startsWith("1,0,0,0,0,0,0,0,2,7,5,250,"));
    EXPECT_TRUE(r.out.contains("\"two\nlines, \"\"quoted\"\"\"")) << "RFC 4180 quoting";
}

TEST_F(DumpCli, CsvOfNoTrainsIsTheHeader) {
    const CliResult r = runCli({"dump", trains("t.dat", {}), "--format=csv"});
    ASSERT_EQ(r.exit, 0);
    EXPECT_TRUE(r.outBytes.startsWith("\xEF\xBB\xBFindex,trainType,")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("carPatterns[19].light,textBytes\r\n")));
    EXPECT_EQ(r.out.count('\n'), 1);
}

TEST_F(DumpCli, BytesAfterTheLastTrainAreIgnoredWithANote) {
    const QString in = file("t.dat", savedBytes({TrainRecord{}}) + "junk");
    const CliResult r = runCli({"dump", in});
    EXPECT_EQ(r.exit, 0);
    EXPECT_TRUE(r.err.contains(in + ": note: the 4 bytes after the last train are ignored"))
        << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8())["trains"].toArray().size(), 1);
}

struct BadCase {
    const char* name;
    const char* file;
    QByteArray bytes; // written to `file` unless it is a folder or missing
    QStringList extra;
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class DumpBadInput : public CliTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DumpBadInput, FailsWithTheFileNamedAndNoData) {
    const BadCase& c = GetParam();
    const QString p = path(c.file);
    if (QString(c.name) == "Folder")
        QDir().mkpath(p);
    else if (QString(c.name) != "Missing")
        file(c.file, c.bytes);
    const CliResult r = runCli(QStringList{"dump", p} + c.extra);
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.error))) << r.err.toStdString();
    if (QString(c.name) != "UnknownFormat") {
        EXPECT_TRUE(r.err.contains(p)) << r.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpBadInput,
    ::testing::Values(
        BadCase{"Missing", "none.dat", {}, {}, "cannot open: No such file"},
        BadCase{"Folder", "sub.dat", {}, {}, "is a folder"},
        BadCase{"Truncated",
                "t.dat",
                trainDataBytes(3, blockBytes({}) + blockBytes({})),
                {},
                "is truncated: its count says 3 trains (10992 bytes) but it has 7332 bytes"},
        BadCase{"HugeCount", "t.dat", trainDataBytes(2147483647, {}), {}, "is truncated"},
        BadCase{"ShorterThanHeader", "t.dat", "TRDT\0", {}, "shorter than the 12-byte header"},
        BadCase{"ShortSingleTrain",
                "t.zqt",
                QByteArray(100, '\1'),
                {},
                "is 100 bytes long, shorter than one 3660-byte train block"},
        BadCase{"UnknownFormat",
                "t.dat",
                trainDataBytes(0, {}),
                {"--format", "xml"},
                "unknown format xml"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
