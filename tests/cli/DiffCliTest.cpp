#include "CliTestSupport.h"

#include <functional>

using namespace zq;
using namespace zq::test;

namespace {

struct DiffCase {
    const char* name;
    std::vector<TrainRecord> a;
    std::vector<TrainRecord> b;
    int exit;
    QStringList lines; // standard output, "A" and "B" standing for the two paths
};

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

TrainRecord changed(const std::function<void(TrainRecord&)>& change) {
    TrainRecord r;
    change(r);
    return r;
}

class DiffCli : public CliTest, public ::testing::WithParamInterface<DiffCase> {};

TEST_P(DiffCli, ListsEachDifferingFieldPerTrain) {
    const DiffCase& c = GetParam();
    const QString a = trains("a.dat", c.a);
    const QString b = trains("b.dat", c.b);
    const CliResult r = runCli({"diff", a, b});
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    QString expected;
    for (QString line : c.lines)
        expected += line.replace("{A}", a).replace("{B}", b) + "\n";
    EXPECT_EQ(r.out, expected);
}

const TrainRecord kDefault;
const char kName[] = "train 0 (\"-----新規列車-----\"): ";

INSTANTIATE_TEST_SUITE_P(
    Cases, DiffCli,
    ::testing::Values(
        DiffCase{"Equal", {richRecord(1), kDefault}, {richRecord(1), kDefault}, 0, {}},
        DiffCase{"BothEmpty", {}, {}, 0, {}},
        DiffCase{"Number",
                 {kDefault},
                 {changed([](TrainRecord& r) { r.speed = 130; })},
                 1,
                 {QString(kName) + "speed: 0 -> 130"}},
        DiffCase{"SeveralFields",
                 {kDefault},
                 {changed([](TrainRecord& r) {
                     r.capacity[2] = 80;
                     r.formationReversed[1][6] = 0;
                     replaceText(r.carPatterns[3].body, "\x8e\xd4");
                 })},
                 1,
                 {QString(kName) + "capacity[2]: 0 -> 80",
                  QString(kName) + "patternCount: 0 -> 4", // the save brought it up to date
                  QString(kName) + "formationReversed[1][6]: 1 -> 0",
                  QString(kName) + "carPatterns[3].body: \"\" -> \"車\""}},
        DiffCase{"TextDecoded",
                 {kDefault},
                 {changed([](TrainRecord& r) { replaceText(r.nameEn, "Other"); })},
                 1,
                 {QString(kName) + "nameEn: \"Unnamed\" -> \"Other\""}},
        DiffCase{"BytesAfterTerminator",
                 {kDefault},
                 {changed([](TrainRecord& r) { r.imageFolder[23] = 'z'; })},
                 1,
                 {QString(kName) + "imageFolder: \"\" -> {\"hex\": \"" + QString(46, '0') +
                  "7a\", \"text\": \"\"}"}},
        DiffCase{"TrainAdded",
                 {kDefault},
                 {kDefault, richRecord(4)},
                 1,
                 {"train 1 (\"列車4\"): only in {B}"}},
        DiffCase{
            "TrainMissing",
            {kDefault, kDefault, richRecord(3)},
            {kDefault},
            1,
            {"train 1 (\"-----新規列車-----\"): only in {A}", "train 2 (\"列車3\"): only in {A}"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, DiffMatchesASingleTrainFileWithItsTrainDataFile) {
    const CliResult r =
        runCli({"diff", trains("a.zqt", {richRecord(2)}), trains("b.dat", {richRecord(2)})});
    EXPECT_EQ(r.exit, 0) << r.out.toStdString() << r.err.toStdString();
}

TEST_F(CliTest, DiffOfAMissingOrTruncatedFileIsTrouble) {
    const QString good = trains("a.dat", {kDefault});
    const QString cut = file("cut.dat", trainDataBytes(2, blockBytes({})));
    for (const QStringList& args :
         {QStringList{"diff", good, path("none.dat")}, QStringList{"diff", cut, good}}) {
        const CliResult r = runCli(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(args.contains(cut) ? cut + ": is truncated"
                                                      : path("none.dat") + ": cannot open"))
            << r.err.toStdString();
    }
}

} // namespace
