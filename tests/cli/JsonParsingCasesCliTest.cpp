#include "CliTestSupport.h"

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

// Long enough for the slowest case under the sanitizers; a run that takes longer hangs.
constexpr int kTimeoutMs = 60000;

// The tool ended by itself, in time, without a sanitizer report, with one of `statuses`; a
// failure says what happened instead.
bool endedCleanly(const CliResult& r, const QString& what, std::initializer_list<int> statuses) {
    const std::string name = what.toStdString();
    if (!r.abnormalEnd.isEmpty()) {
        ADD_FAILURE() << name << ": " << r.abnormalEnd.toStdString();
        return false;
    }
    if (r.err.contains(QStringLiteral("Sanitizer")) ||
        r.err.contains(QStringLiteral("runtime error:"))) {
        ADD_FAILURE() << name << ": a sanitizer report:\n" << r.err.left(4000).toStdString();
        return false;
    }
    if (std::find(statuses.begin(), statuses.end(), r.exit) == statuses.end()) {
        ADD_FAILURE() << name << ": exit status " << r.exit << ":\n"
                      << r.err.left(2000).toStdString();
        return false;
    }
    return true;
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

class JsonParsingCases : public CliTest, public ::testing::WithParamInterface<Place> {
  protected:
    // One run of build per case, at this test's place.
    std::vector<CliRun> buildRuns(const QByteArray& document) const {
        std::vector<CliRun> runs;
        for (std::size_t i = 0; i < parsingCases().size(); ++i) {
            const QByteArray& bytes = parsingCases()[i].bytes;
            const QString out = outPath(i);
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

    bool wholeInput() const {
        return GetParam() == Place::WholeFile || GetParam() == Place::StandardInput;
    }

    QString outPath(std::size_t i) const { return path(QStringLiteral("out-%1.dat").arg(i)); }

    // Judges how build ended for case `i`; true when it took the case and wrote its file.
    bool judgeBuild(std::size_t i, const CliResult& r) const {
        const ParsingCase& c = parsingCases()[i];
        const std::string what = c.label.toStdString();
        if (!endedCleanly(r, c.label, {0, 2}))
            return false;
        if (r.exit == 0) {
            EXPECT_FALSE(c.name.startsWith(QStringLiteral("n_"))) << what << ": taken";
            EXPECT_FALSE(wholeInput()) << what << ": taken as a whole document of trains";
            EXPECT_TRUE(QFile::exists(outPath(i))) << what << ": taken, but nothing written";
            return QFile::exists(outPath(i));
        }
        expectRefusedWell(c, r, inputName(i), outPath(i));
        if (isDeep(c)) {
            EXPECT_TRUE(
                r.err.contains(wholeInput() ? "the JSON must be an object" : "nest deeper than"))
                << what << ":\n"
                << r.err.left(2000).toStdString();
        }
        return false;
    }

    // The name build gives the input of run `i` in its messages.
    QString inputName(std::size_t i) const {
        return GetParam() == Place::StandardInput ? QStringLiteral("standard input")
                                                  : path(QStringLiteral("case-%1.json").arg(i));
    }
};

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

    const std::vector<CliResult> results = runCliBatch(buildRuns(document), kTimeoutMs);
    std::vector<CliRun> checks;
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < parsingCases().size(); ++i) {
        if (judgeBuild(i, results[i])) {
            checks.push_back({{"check", outPath(i)}, {}});
            taken.push_back(i);
        }
    }
    const std::vector<CliResult> checked = runCliBatch(checks, kTimeoutMs);
    for (std::size_t k = 0; k < checks.size(); ++k)
        endedCleanly(checked[k], cases[taken[k]].label + QStringLiteral(", check of it"), {0, 1});

    // The cases do reach the field: a plain value of its kind is taken there.
    if (!wholeInput()) {
        const QString plain = GetParam() == Place::TextField
                                  ? QStringLiteral("y_structure_lonely_string.json")
                                  : QStringLiteral("y_structure_lonely_int.json");
        EXPECT_TRUE(std::any_of(taken.begin(), taken.end(),
                                [&](std::size_t i) { return cases[i].name == plain; }))
            << plain.toStdString() << " is not taken as " << fieldOf(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Places, JsonParsingCases,
                         ::testing::Values(Place::WholeFile, Place::StandardInput, Place::TextField,
                                           Place::NumberField),
                         [](const auto& info) { return std::string(placeName(info.param)); });

} // namespace
