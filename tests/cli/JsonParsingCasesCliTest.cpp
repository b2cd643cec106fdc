#include "CliTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace zq;
using namespace zq::test;

namespace {

// A public JSON parser suite: each case is a whole JSON text that a parser must accept (name
// starting "y_"), refuse ("n_") or may do either with ("i_").
struct ParsingCase {
    QString name;
    QByteArray bytes;
    QString label; // the name, and how the bytes were obtained when they are not the package's
    bool reconstructed = false; // a row added beside the package's own
};

std::vector<ParsingCase> loadParsingCases() {
    QFile file(QStringLiteral(ZQ_JSON_PARSING_CASES));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<ParsingCase> cases;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        if (!row.contains(QStringLiteral("name")))
            continue; // the file's description, or the end
        ParsingCase c{row["name"].toString(), {}, row["name"].toString()};
        c.reconstructed = row["reconstructed"].toBool();
        if (c.reconstructed) {
            c.bytes = QByteArray::fromHex(row["hex"].toString().toLatin1());
            c.label += QStringLiteral(" (reconstructed bytes)");
        } else {
            c.bytes = row["input"].toString().toUtf8();
            if (row["approximate"].toBool())
                c.label += QStringLiteral(" (approximate bytes)");
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

const std::vector<ParsingCase>& parsingCases() {
    static const std::vector<ParsingCase> cases = loadParsingCases();
    return cases;
}

// Where a case goes: the whole input of build, or the value of one field of a valid document.
enum class Place { WholeFile, StandardInput, TextField, NumberField };

const char* placeName(Place place) {
    switch (place) {
    case Place::WholeFile:
        return "WholeFile";
    case Place::StandardInput:
        return "StandardInput";
    case Place::TextField:
        return "TextField";
    case Place::NumberField:
        return "NumberField";
    }
    return "";
}

void PrintTo(Place place, std::ostream* os) {
    *os << placeName(place);
}

const char* fieldOf(Place place) {
    return place == Place::TextField ? "nameEn" : "fare";
}

// The document with the value of `key` (on one line, as dump writes it) replaced by `value`.
QByteArray withValue(const QByteArray& document, const QByteArray& key, const QByteArray& value) {
    const QByteArray keyText = "\"" + key + "\": ";
    const qsizetype from = document.indexOf(keyText) + keyText.size();
    qsizetype to = document.indexOf('\n', from);
    if (document.at(to - 1) == ',')
        --to;
    return document.left(from) + value + document.mid(to);
}

class JsonParsingCases : public CliTest, public ::testing::WithParamInterface<Place> {
  protected:
    // One run of build per case, at this test's place.
    std::vector<CliRun> buildRuns(const QByteArray& document) const {
        std::vector<CliRun> runs;
        for (std::size_t i = 0; i < parsingCases().size(); ++i) {
            const QByteArray& bytes = parsingCases()[i].bytes;
            const QString out = path(QStringLiteral("out-%1.dat").arg(i));
            const QString in = QStringLiteral("case-%1.json").arg(i);
            switch (GetParam()) {
            case Place::WholeFile:
                runs.push_back({{"build", file(in, bytes), "-o", out}, {}});
                break;
            case Place::StandardInput:
                runs.push_back({{"build", "-", "-o", out}, bytes});
                break;
            case Place::TextField:
            case Place::NumberField:
                file(in, withValue(document, fieldOf(GetParam()), bytes));
                runs.push_back({{"build", path(in), "-o", out}, {}});
                break;
            }
        }
        return runs;
    }

    // The name build gives the input of run `i` in its messages.
    QString inputName(std::size_t i) const {
        return GetParam() == Place::StandardInput ? QStringLiteral("standard input")
                                                  : path(QStringLiteral("case-%1.json").arg(i));
    }
};

// The tool ended by itself, in time, without a sanitizer report, with a documented status.
void expectCleanEnd(const CliResult& r, const QString& what) {
    EXPECT_TRUE(r.abnormalEnd.isEmpty())
        << what.toStdString() << ": " << r.abnormalEnd.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Sanitizer")) ||
                 r.err.contains(QStringLiteral("runtime error:")))
        << what.toStdString() << ":\n"
        << r.err.left(4000).toStdString();
}

// A refusal says what is wrong with the input and writes nothing; valid JSON is never called
// malformed, whatever the tool thinks of its form.
void expectRefusedWell(const ParsingCase& c, const CliResult& r, const QString& input,
                       const QString& out) {
    const std::string what = c.label.toStdString();
    const QString said = QStringLiteral("zqtrain-cli: ") + input + QStringLiteral(": ");
    const qsizetype at = r.err.indexOf(said);
    EXPECT_TRUE(at >= 0 && r.err.at(at + said.size()) != '\n')
        << what << ": no message names what is wrong:\n"
        << r.err.left(2000).toStdString();
    EXPECT_TRUE(r.err.endsWith(out + QStringLiteral(": not written\n")))
        << what << ":\n"
        << r.err.left(2000).toStdString();
    EXPECT_FALSE(QFile::exists(out)) << what << ": written though refused";
    if (c.name.startsWith(QStringLiteral("y_"))) {
        EXPECT_FALSE(r.err.contains(QStringLiteral("malformed JSON")))
            << what << ": valid JSON called malformed:\n"
            << r.err.toStdString();
    }
}

// The two cases that open arrays (and objects) 100,000 deep.
bool isDeep(const ParsingCase& c) {
    return c.name == QStringLiteral("n_structure_100000_opening_arrays.json") ||
           c.name == QStringLiteral("n_structure_open_array_object.json");
}

// Every case of the suite ends build cleanly wherever it stands: refused with a message that
// says what is wrong and nothing written, or accepted into a file that check reads.
TEST_P(JsonParsingCases, EndBuildCleanly) {
    const std::vector<ParsingCase>& cases = parsingCases();
    ASSERT_EQ(std::count_if(cases.begin(), cases.end(),
                            [](const ParsingCase& c) { return !c.reconstructed; }),
              318)
        << "the cases file " ZQ_JSON_PARSING_CASES " is not all there";

    const CliResult dumped = runCli({"dump", "-"}, trainDataBytes(1, rawBlock(TrainRecord{})));
    ASSERT_EQ(dumped.exit, 0) << dumped.err.toStdString();
    const QByteArray document = dumped.outBytes;
    ASSERT_EQ(runCli({"build", file("valid.json", document), "-o", path("valid.dat")}).exit, 0)
        << "the document around the cases builds";

    const std::vector<CliResult> results = runCliBatch(buildRuns(document), 60000);
    const bool wholeInput = GetParam() == Place::WholeFile || GetParam() == Place::StandardInput;
    std::vector<CliRun> checks;
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ParsingCase& c = cases[i];
        const CliResult& r = results[i];
        const std::string what = c.label.toStdString();
        const QString out = path(QStringLiteral("out-%1.dat").arg(i));
        expectCleanEnd(r, c.label);
        EXPECT_TRUE(r.exit == 0 || r.exit == 2) << what << ": exit " << r.exit;
        if (r.exit == 0) {
            EXPECT_FALSE(c.name.startsWith(QStringLiteral("n_"))) << what << ": taken";
            EXPECT_FALSE(wholeInput) << what << ": taken as a whole document of trains";
            checks.push_back({{"check", out}, {}});
            checked.push_back(i);
            continue;
        }
        expectRefusedWell(c, r, inputName(i), out);
        if (isDeep(c)) {
            EXPECT_TRUE(
                r.err.contains(wholeInput ? "the JSON must be an object" : "nest deeper than"))
                << what << ":\n"
                << r.err.left(2000).toStdString();
        }
    }

    const std::vector<CliResult> checkResults = runCliBatch(checks, 60000);
    for (std::size_t k = 0; k < checks.size(); ++k) {
        const std::string what = cases[checked[k]].label.toStdString();
        expectCleanEnd(checkResults[k], cases[checked[k]].label);
        EXPECT_TRUE(checkResults[k].exit == 0 || checkResults[k].exit == 1)
            << what << ": check of the built file ended with " << checkResults[k].exit << ":\n"
            << checkResults[k].err.toStdString();
    }
    // The cases do reach the field: a plain value of its kind is taken.
    const QString plain = GetParam() == Place::TextField
                              ? QStringLiteral("y_structure_lonely_string")
                              : QStringLiteral("y_structure_lonely_int");
    for (std::size_t i = 0; i < cases.size() && !wholeInput; ++i) {
        if (cases[i].name.startsWith(plain)) {
            EXPECT_EQ(results[i].exit, 0) << plain.toStdString() << ":\n"
                                          << results[i].err.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, JsonParsingCases,
                         ::testing::Values(Place::WholeFile, Place::StandardInput, Place::TextField,
                                           Place::NumberField),
                         [](const auto& info) { return std::string(placeName(info.param)); });

} // namespace
