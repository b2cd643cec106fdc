#include "CliTestSupport.h"

#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

// The cells of a CSV as dump writes it (RFC 4180), to write them again as a spreadsheet might.
std::vector<std::vector<QByteArray>> parseCsv(QByteArray csv) {
    if (csv.startsWith("\xEF\xBB\xBF"))
        csv.remove(0, 3);
    std::vector<std::vector<QByteArray>> rows(1);
    QByteArray cell;
    bool quoted = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                cell += csv[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    rows.pop_back(); // after the last line end
    return rows;
}

struct Saved {
    bool bom = true;
    const char* lineEnd = "\r\n";
    bool quoteAll = false;
    int emptyLinesAtEnd = 0;
};

QByteArray writeCsv(const std::vector<std::vector<QByteArray>>& rows, const Saved& s) {
    QByteArray out = s.bom ? "\xEF\xBB\xBF" : "";
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const QByteArray& cell = row[i];
            const bool quote = s.quoteAll || cell.contains(',') || cell.contains('"') ||
                               cell.contains('\n') || cell.contains('\r');
            out += i == 0 ? "" : ",";
            out += quote ? '"' + QByteArray(cell).replace("\"", "\"\"") + '"' : cell;
        }
        out += s.lineEnd;
    }
    for (int i = 0; i < s.emptyLinesAtEnd; ++i)
        out += s.lineEnd;
    return out;
}

struct Variant {
    const char* name;
    Saved saved;
};

struct Fixture {
    const char* name;
    const char* input;
    const char* output;
    int trains;
};

// Bytes that a cell cannot say: after a terminator, no terminator, undecodable, second forms.
TrainRecord awkward(int seed) {
    TrainRecord r = richRecord(seed);
    replaceText(r.descriptionEn, "a,b \"c\"\r\nd\n=1+2");
    r.imageFolder.fill('z');
    replaceText(r.nameEn, "\x81");
    replaceText(r.carPatterns[7].light, "\xfa\x58");
    return r;
}

using CsvCase = std::tuple<Fixture, Variant>;

class CsvRoundTrip : public CliTest, public ::testing::WithParamInterface<CsvCase> {};

// dump --format csv, saved again as a spreadsheet saves it, builds the editor's save exactly.
TEST_P(CsvRoundTrip, BuildsTheEditorsSave) {
    const auto& [fixture, variant] = GetParam();
    std::vector<TrainRecord> records;
    QByteArray blocks;
    for (int i = 0; i < fixture.trains; ++i) {
        records.push_back(i % 2 == 0 ? richRecord(i) : awkward(i));
        blocks += rawBlock(records.back());
    }
    const QString in(fixture.input);
    file(in, in.endsWith(".dat") ? trainDataBytes(fixture.trains, blocks) : blocks);
    const CliResult dumped = runCli({"dump", path(in), "--format", "csv"});
    ASSERT_EQ(dumped.exit, 0) << dumped.err.toStdString();
    const auto rows = parseCsv(dumped.outBytes);
    ASSERT_EQ(rows.size(), std::size_t(fixture.trains) + 1);
    ASSERT_EQ(writeCsv(rows, Saved{}), dumped.outBytes) << "the test's CSV reading is sound";
    const QString csv = file("saved.csv", writeCsv(rows, variant.saved));

    const CliResult built = runCli({"build", csv, "-o", path(fixture.output)});
    ASSERT_EQ(built.exit, 0) << built.err.toStdString();
    const QByteArray expected =
        QString(fixture.output).endsWith(".zqt") ? blockBytes(records.at(0)) : savedBytes(records);
    EXPECT_EQ(readAll(path(fixture.output)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    FixturesAndSpreadsheets, CsvRoundTrip,
    ::testing::Combine(::testing::Values(Fixture{"TrainData", "in.dat", "out.dat", 4},
                                         Fixture{"Empty", "in.dat", "out.dat", 0},
                                         Fixture{"SingleTrain", "in.zqt", "out.zqt", 1},
                                         Fixture{"OneBlockAnyName", "in.bin", "out.zqt", 1},
                                         Fixture{"SingleToTrainData", "in.zqt", "out.dat", 1}),
                       ::testing::Values(Variant{"AsDumped", Saved{}},
                                         Variant{"BomDropped", Saved{false}},
                                         Variant{"LineFeeds", Saved{true, "\n"}},
                                         Variant{"EveryCellQuoted", Saved{true, "\r\n", true}},
                                         Variant{"EmptyLinesAtEnd", Saved{true, "\r\n", false, 2}},
                                         Variant{"AllAtOnce", Saved{false, "\n", true, 1}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

struct RefusedCsv {
    const char* name;
    std::function<void(QByteArray&)> change; // of the CSV of two trains, the second awkward
    const char* inErr;                       // after "FILE: "
};

void PrintTo(const RefusedCsv& c, std::ostream* os) {
    *os << c.name;
}

class CsvRefused : public CliTest, public ::testing::WithParamInterface<RefusedCsv> {};

// What cannot be taken back exactly is refused, naming the row and the column.
TEST_P(CsvRefused, NamesRowAndColumnAndWritesNothing) {
    QByteArray csv =
        runCli({"dump", trains("in.dat", {TrainRecord{}, awkward(1)}), "--format", "csv"}).outBytes;
    GetParam().change(csv);
    const QString in = file("in.csv", csv);
    const CliResult r = runCli({"build", in, "-o", path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(in + ": " + QString::fromUtf8(GetParam().inErr)))
        << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRefused,
    ::testing::Values(
        RefusedCsv{"RenamedColumn", [](QByteArray& c) { c.replace(",fare,", ",Fare,"); },
                   "the header row's column 13 is \"Fare\", where dump writes \"fare\""},
        RefusedCsv{"MissingColumn", [](QByteArray& c) { c.replace(",fare,", ","); },
                   "the header row's column 13 is \"capacity[0]\", where dump writes \"fare\""},
        RefusedCsv{"FractionInACell",
                   [](QByteArray& c) {
                       auto rows = parseCsv(c);
                       rows[1][12] = "1.5";
                       c = writeCsv(rows, Saved{});
                   },
                   "row 2: train 0 (\"-----新規列車-----\"): fare: must be a whole number"},
        RefusedCsv{"RowWithoutACell",
                   [](QByteArray& c) {
                       auto rows = parseCsv(c);
                       rows[2].pop_back();
                       c = writeCsv(rows, Saved{});
                   },
                   "row 3: has 204 cells, the header 205"},
        RefusedCsv{"TextEditedWhileItsBytesAreKept",
                   [](QByteArray& c) {
                       auto rows = parseCsv(c);
                       rows[2][18] = "Renamed"; // nameEn, whose bytes are kept
                       c = writeCsv(rows, Saved{});
                   },
                   "row 3: train 1"},
        RefusedCsv{"QuoteInAnUnquotedCell",
                   [](QByteArray& c) {
                       const qsizetype at = c.indexOf("\r\n0,");
                       c.insert(at + 3, '"');
                   },
                   "line 2, cell 1: a quote inside a cell must be quoted"},
        RefusedCsv{"EmptyLineBetweenRows",
                   [](QByteArray& c) {
                       const qsizetype at = c.indexOf("\r\n1,");
                       c.insert(at, "\r\n");
                   },
                   "row 3: an empty line comes before it"},
        RefusedCsv{"UnclosedQuote", [](QByteArray& c) { c += "\"open"; },
                   "line 7: a quoted cell is not closed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamedInput {
    const char* name;
    QByteArray bytes;
    const char* inErr;
};

void PrintTo(const NamedInput& c, std::ostream* os) {
    *os << c.name;
}

class BuildInputKind : public CliTest, public ::testing::WithParamInterface<NamedInput> {};

// What is neither JSON nor CSV in UTF-8 is named as what it is.
TEST_P(BuildInputKind, IsNamedWithAHint) {
    const QString in = file("in.json", GetParam().bytes);
    const CliResult r = runCli({"build", in, "-o", path("out.dat")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(in + ": " + QString::fromUtf8(GetParam().inErr)))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("malformed JSON")) << r.err.toStdString();
    EXPECT_FALSE(exists("out.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildInputKind,
    ::testing::Values(
        NamedInput{"Utf16LittleEndian", QByteArray("\xFF\xFE{\0\"\0", 6), "is UTF-16 text"},
        NamedInput{"Utf16BigEndian", QByteArray("\xFE\xFF\0{\0\"", 6), "is UTF-16 text"},
        NamedInput{"Utf16WithoutMark", QByteArray("{\0\"\0f\0", 6), "is UTF-16 text"},
        NamedInput{"TrainDataFile", trainDataBytes(1, rawBlock(TrainRecord{})),
                   "is a train data file, not JSON or CSV"}),
    [](const auto& info) { return std::string(info.param.name); });

// JSON saved with a byte-order mark is read.
TEST_F(CliTest, JsonWithAByteOrderMarkBuilds) {
    const QByteArray json = runCli({"dump", trains("in.dat", {richRecord(3)})}).outBytes;
    const CliResult r = runCli({"build", "-", "-o", path("out.dat")}, "\xEF\xBB\xBF" + json);
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(path("out.dat")), savedBytes({richRecord(3)}));
}

} // namespace
