#include "cli/Commands.h"

#include "cli/FieldText.h"
#include "cli/Output.h"
#include "cli/OutputTarget.h"
#include "cli/TrainFileReader.h"
#include "cli/TrainLeaves.h"
#include "formats/Cp932.h"
#include "formats/TrainBlock.h"
#include "model/ValueRules.h"

#include <algorithm>

namespace zq::cli {

namespace {

const char kHelp[] = R"(Usage: zqtrain-cli check FILE
Reports, one line each on standard output, the values of a train data file or a single-train
file (".zqt") that the editor's own controls would refuse or that break the train model's rules:
  - car counts outside 1..7, or not minimum <= standard <= maximum
  - a type outside 0..8, a company outside 0..35
  - sound numbers outside their ranges (start, drive and brake 0..4, horn 0..3)
  - reverse numbers of the car-image patterns outside 0..19
  - formation image numbers above 20 in the first three car slots of a formation
  - texts that are not valid code page 932 (a text as wide as its field needs no terminator:
    the editor stores a full-width name so, and a text it cut may end in half a character)
  - a pattern count that the editor's save would change: it writes one more than the last
    pattern entry in use, and keeps the count as it is when no entry is in use
  - a file whose length disagrees with its count, or whose count is below zero
These are the rules of the editor's own controls and of its save; a value the editor keeps as
it is (such as a pattern count with no entry in use) is not reported. A header other than
"TRDT" version 0 is noted on standard error: the editor reads such a file all the same.
Each line names the train by its index (from 0) and its Japanese name, and the field.
Exit status: 0 when nothing was found, 1 when something was, 2 when the file could not be read.
)";

// Gathers the findings about one train as "FILE: train I ("name"): field: what" lines.
class TrainChecker {
  public:
    TrainChecker(Output& out, const QString& path) : out_(out), path_(path) {}

    void check(qint64 index, const TrainRecord& r) {
        index_ = index;
        record_ = &r;
        checkCarCounts(r);
        inRange("trainType", r.trainType, kTrainTypeRange);
        inRange("company", r.company, kCompanyRange);
        inRange("startSound", r.startSound, kStartSoundRange);
        inRange("driveSound", r.driveSound, kDriveSoundRange);
        inRange("hornSound", r.hornSound, kHornSoundRange);
        inRange("brakeSound", r.brakeSound, kBrakeSoundRange);
        for (int e = 0; e < kPatterns; ++e)
            inRange(QStringLiteral("carPatterns[%1].reverseNumber").arg(e),
                    r.carPatterns[std::size_t(e)].reverseNumber, kReverseNumberRange);
        checkFormationImages(r);
        checkTexts(r);
        checkPatternCount(r);
    }

    qint64 findings() const { return findings_; }

  private:
    void report(const QString& field, const QString& what) {
        ++findings_;
        out_ << QStringLiteral("%1: train %2 (\"%3\"): %4: %5\n")
                    .arg(path_)
                    .arg(index_)
                    .arg(oneLine(readableText(record_->nameJa)), field, what);
    }

    void inRange(const QString& field, std::int32_t value, ValueRange range) {
        if (!range.contains(value))
            report(field,
                   QStringLiteral("%1 is outside %2..%3").arg(value).arg(range.min).arg(range.max));
    }

    void checkCarCounts(const TrainRecord& r) {
        inRange("minCars", r.minCars, kCarCountRange);
        inRange("standardCars", r.standardCars, kCarCountRange);
        inRange("maxCars", r.maxCars, kCarCountRange);
        if (!(r.minCars <= r.standardCars && r.standardCars <= r.maxCars))
            report(QStringLiteral("minCars, standardCars, maxCars"),
                   QStringLiteral("%1, %2, %3 are not in the order minimum <= standard <= "
                                  "maximum")
                       .arg(r.minCars)
                       .arg(r.standardCars)
                       .arg(r.maxCars));
    }

    // The dialog checks the first car slots of the formation shown, each at its position in
    // the formation's row. A byte shows as an unsigned number, so a negative one is a large
    // number there.
    void checkFormationImages(const TrainRecord& r) {
        for (int f = 0; f < kFormations; ++f)
            for (int s = 0; s < kValidatedImageSlots; ++s) {
                const std::optional<int> position = formationPosition(f, s);
                if (!position)
                    continue; // a slot of no car in this formation
                const std::int8_t value = r.formationImage[std::size_t(f)][std::size_t(*position)];
                if (kFrontImageNumberRange.contains(value))
                    continue;
                const QString shown =
                    value < 0 ? QStringLiteral(" (shown as %1)").arg(std::uint32_t(value))
                              : QString();
                report(QStringLiteral("formationImage[%1][%2]").arg(f).arg(*position),
                       QStringLiteral("%1%2 is above %3 (car slot %4 of the %5-car formation)")
                           .arg(int(value))
                           .arg(shown)
                           .arg(kFrontImageNumberRange.max)
                           .arg(s)
                           .arg(f + 2));
            }
    }

    // A text as wide as its field has no terminator: the editor stores a full-width name so
    // and reads such a field back as a text of the field's width, as the fixed block layout
    // allows. Where the editor cut a longer text at the width, the cut may leave the first byte
    // of a two-byte character last. Only texts the editor would not write are reported.
    void checkTexts(const TrainRecord& r) {
        const std::vector<Leaf> leaves = leavesOf(r, LeafNames::None);
        std::vector<Leaf> named; // spelt out only when a text is at fault
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            const Leaf& leaf = leaves[i];
            if (!leaf.isText)
                continue;
            const std::string_view text = beforeTerminator(leaf.text);
            if (cp932::decode(text) || (text.size() == leaf.text.size() && endsInCut(text)))
                continue;
            if (named.empty())
                named = leavesOf(r, LeafNames::Json);
            report(QString::fromStdString(named[i].name),
                   QStringLiteral("is not valid code page 932 text"));
        }
    }

    // Whether the text is valid but for a lead byte in its last place.
    static bool endsInCut(std::string_view text) {
        if (text.empty())
            return false;
        const auto last = static_cast<unsigned char>(text.back());
        const bool lead = (last >= 0x81 && last <= 0x9F) || (last >= 0xE0 && last <= 0xFC);
        return lead && cp932::decode(text.substr(0, text.size() - 1));
    }

    void checkPatternCount(const TrainRecord& r) {
        // The editor's save keeps the count when no entry is in use; only a count it would
        // change is worth a line.
        const std::int32_t used = usedPatternCount(r, r.patternCount);
        if (used == r.patternCount)
            return;
        report(QStringLiteral("patternCount"),
               QStringLiteral("%1, but the last pattern entry in use is carPatterns[%2], so the "
                              "editor's save writes %3")
                   .arg(r.patternCount)
                   .arg(used - 1)
                   .arg(used));
    }

    Output& out_;
    QString path_;
    qint64 index_ = 0;
    const TrainRecord* record_ = nullptr;
    qint64 findings_ = 0;
};

// The finding about the file's length, if any.
QString lengthFinding(const TrainFileProbe& shape) {
    if (shape.kind == TrainFileKind::SingleTrain)
        return shape.size == shape.expectedSize
                   ? QString()
                   : QStringLiteral("length %1 bytes disagrees with a single-train file's %2")
                         .arg(shape.size)
                         .arg(shape.expectedSize);
    if (shape.problem == TrainFileProblem::ShorterThanHeader)
        return QStringLiteral("length %1 bytes is shorter than the 12-byte header").arg(shape.size);
    if (shape.rawCount < 0)
        return QStringLiteral("count %1 is below zero: the editor reads the file as one with no "
                              "trains")
            .arg(shape.rawCount);
    if (shape.size != shape.expectedSize)
        return QStringLiteral("length %1 bytes disagrees with the count %2 (%3 bytes)")
            .arg(shape.size)
            .arg(shape.count)
            .arg(shape.expectedSize);
    return QString();
}

int run(const QStringList& args) {
    ParsedArgs parsed;
    if (const int exit = commonArgs(checkCommand(), args, {}, 1, 1, parsed); exit >= 0)
        return exit;
    const QString path = parsed.positional[0];
    Output out;
    TrainChecker checker(out, inputName(path));
    const ReadOutcome outcome =
        readTrains(path, ReadMode::Lenient,
                   [&checker](qint64 i, const TrainRecord& r) { checker.check(i, r); });
    if (!outcome.ok) {
        out.finish();
        complain(inputName(path), outcome.error);
        return kExitTrouble;
    }
    noteForeignHeader(path, outcome.shape);
    qint64 findings = checker.findings();
    if (const QString length = lengthFinding(outcome.shape); !length.isEmpty()) {
        out << QStringLiteral("%1: %2\n").arg(inputName(path), length);
        ++findings;
    }
    return finishOutput(out, findings > 0 ? kExitFound : kExitOk);
}

} // namespace

const Command& checkCommand() {
    static const Command command{"check", "report values the editor or the game would refuse",
                                 kHelp, run};
    return command;
}

} // namespace zq::cli
