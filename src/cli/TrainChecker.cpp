#include "cli/TrainChecker.h"

#include "cli/FieldText.h"
#include "cli/TrainFields.h"
#include "cli/TrainLeaves.h"
#include "formats/Cp932.h"
#include "formats/TrainBlock.h"
#include "model/ValueRules.h"

#include <algorithm>

namespace zq::cli {

// Calls `each` with every text field of a record.
template <class Each> struct TextVisitor {
    Each each;
    void number(const char*, std::int32_t) {}
    void small(const char*, std::int8_t) {}
    void perCar(const char*, const PerCar&) {}
    void table(const char*, const FormationTable&) {}
    void text(const char*, std::span<const char> field) { each(field); }
    void patterns(const char*, const std::array<CarImagePattern, kPatterns>& entries) {
        for (const CarImagePattern& entry : entries)
            visitPatternFields(entry, *this);
    }
};

// Spelt out for compilers without deduction for aggregates (clang 14).
template <class Each> TextVisitor(Each) -> TextVisitor<Each>;

class TrainChecker::Rules {
  public:
    Rules(Report report, bool patternCount)
        : report_(std::move(report)), patternCount_(patternCount) {}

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
            if (!kReverseNumberRange.contains(r.carPatterns[std::size_t(e)].reverseNumber))
                inRange(QStringLiteral("carPatterns[%1].reverseNumber").arg(e),
                        r.carPatterns[std::size_t(e)].reverseNumber, kReverseNumberRange);
        checkFormationImages(r);
        checkTexts(r);
        if (patternCount_)
            checkPatternCount(r);
    }

    qint64 findings() const { return findings_; }

  private:
    void report(const QString& field, const QString& what) {
        ++findings_;
        report_(QStringLiteral("%1: %2: %3")
                    .arg(trainLabel(index_, readableText(record_->nameJa)), field, what));
    }

    void inRange(const QString& field, std::int32_t value, ValueRange range) {
        if (!range.contains(value))
            report(field,
                   QStringLiteral("%1 is outside %2..%3").arg(value).arg(range.min).arg(range.max));
    }
    // The same by a field's plain name, made into text only for a finding.
    void inRange(const char* field, std::int32_t value, ValueRange range) {
        if (!range.contains(value))
            inRange(QString::fromLatin1(field), value, range);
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
        // Each text is judged as it is; field names are spelt out only for one at fault.
        bool allValid = true;
        TextVisitor valid{
            [&allValid](std::span<const char> field) { allValid = allValid && validText(field); }};
        visitTrainFields(r, valid);
        if (allValid)
            return;
        const std::vector<Leaf> leaves = leavesOf(r, LeafNames::Json);
        for (const Leaf& leaf : leaves)
            if (leaf.isText && !validText(leaf.text))
                report(QString::fromStdString(leaf.name),
                       QStringLiteral("is not valid code page 932 text"));
    }

    static bool validText(std::span<const char> field) {
        const std::string_view text = beforeTerminator(field);
        // Code page 932 keeps ASCII as it is: most texts need no converter.
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return true;
        return cp932::decode(text) || (text.size() == field.size() && endsInCut(text));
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

    Report report_;
    bool patternCount_;
    qint64 index_ = 0;
    const TrainRecord* record_ = nullptr;
    qint64 findings_ = 0;
};

TrainChecker::TrainChecker(Report report, bool patternCount)
    : rules_(std::make_unique<Rules>(std::move(report), patternCount)) {}

TrainChecker::~TrainChecker() = default;

void TrainChecker::check(qint64 index, const TrainRecord& record) {
    rules_->check(index, record);
}

qint64 TrainChecker::findings() const {
    return rules_->findings();
}

} // namespace zq::cli
