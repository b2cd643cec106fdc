/*
 * Turns a value typed or chosen in an overview cell into a CellChange or into a message that
 * refuses it. A CellChange is the FieldKey to announce plus a store function applied later to a
 * TrainRecord. cellChange dispatches by column. Name columns are checked for characters outside
 * code page 932 and then for their encoded length. Type and Company take an entry index checked
 * against its range, and every other column is read as a whole number. Car-count edits also
 * recompute the other two counts through the same after-edit rules, which is why their key is the
 * whole record.
 */
#include "ui/overview/CellRules.h"

#include "model/ValueRules.h"
#include "res/UiStrings.h"
#include "session/CarCountRule.h"
#include "ui/toolkit/Cp932Input.h"
#include "ui/toolkit/NumberText.h"

#include <limits>

namespace zq::ui {

namespace {

constexpr int kNameBytes = 32;

// TrainId and Number have no field of their own here and fall through to EditedField::TrainId.
EditedField fieldOf(OverviewColumn column) {
    switch (column) {
    case OverviewColumn::NameJa:
        return EditedField::NameJa;
    case OverviewColumn::NameEn:
        return EditedField::NameEn;
    case OverviewColumn::Type:
        return EditedField::TrainType;
    case OverviewColumn::Company:
        return EditedField::Company;
    case OverviewColumn::Speed:
        return EditedField::Speed;
    case OverviewColumn::Fare:
        return EditedField::Fare;
    case OverviewColumn::MinCars:
        return EditedField::MinCars;
    case OverviewColumn::MaxCars:
        return EditedField::MaxCars;
    case OverviewColumn::StandardCars:
        return EditedField::StandardCars;
    case OverviewColumn::TrainId:
    case OverviewColumn::Number:
        break;
    }
    return EditedField::TrainId;
}

std::variant<CellChange, QString> nameChange(OverviewColumn column, const QString& text) {
    // Unrepresentable characters are refused first, so the message can name the first one. The
    // length limit then counts encoded bytes, not characters: sixteen characters that each encode
    // to two bytes reach exactly 32.
    const auto filtered = cp932input::withoutUnrepresentable(text);
    if (!filtered.firstRefused.isEmpty())
        return QString::fromUtf8(res::kCannotUseCharacter).arg(filtered.firstRefused);
    std::string bytes = cp932input::encodeTyped(text);
    if (bytes.size() > std::size_t(kNameBytes))
        return QString::fromUtf8(res::kTooLong).arg(kNameBytes);
    const bool ja = column == OverviewColumn::NameJa;
    // The closure owns the encoded bytes, so every run of the store writes the same text.
    return CellChange{{fieldOf(column), 0}, [ja, bytes = std::move(bytes)](TrainRecord& train) {
                          if (ja)
                              writeText(train.nameJa, bytes);
                          else
                              writeText(train.nameEn, bytes);
                      }};
}

// The edited count clamped by its range check, the others pushed as the window pushes them.
CarCounts countsAfter(OverviewColumn column, CarCounts counts) {
    if (column == OverviewColumn::MinCars)
        return afterMinCarsEdit(counts);
    if (column == OverviewColumn::MaxCars)
        return afterMaxCarsEdit(counts);
    return afterStandardCarsEdit(counts);
}

std::variant<CellChange, QString> numberChange(OverviewColumn column, const QString& text) {
    const auto number = exchangeNumber(text);
    if (!number)
        return QString::fromUtf8(res::kNotAWholeNumber);
    const bool carCount = column == OverviewColumn::MinCars || column == OverviewColumn::MaxCars ||
                          column == OverviewColumn::StandardCars;
    // Non-count numbers may run from 0 to the int32 maximum, so once the range check passes, the
    // cast below cannot overflow.
    const ValueRange range =
        carCount ? kCarCountRange : ValueRange{0, std::numeric_limits<std::int32_t>::max()};
    if (!range.contains(*number))
        return QString::fromUtf8(res::kOutOfRange).arg(range.min).arg(range.max);
    const auto value = std::int32_t(*number);
    if (!carCount)
        return CellChange{{fieldOf(column), 0}, [column, value](TrainRecord& train) {
                              *columnField(train, column) = value;
                          }};
    // The other counts may move too: the whole train is announced as changed.
    return CellChange{{EditedField::Record, 0}, [column, value](TrainRecord& train) {
                          // The new value replaces one of the three counts, and the matching
                          // after-edit rule may then move the others; all three are written back.
                          // Example: a MaxCars edit runs afterMaxCarsEdit, which may also change
                          // minCars or standardCars.
                          CarCounts counts{train.minCars, train.maxCars, train.standardCars};
                          if (column == OverviewColumn::MinCars)
                              counts.minCars = value;
                          else if (column == OverviewColumn::MaxCars)
                              counts.maxCars = value;
                          else
                              counts.standardCars = value;
                          counts = countsAfter(column, counts);
                          train.minCars = counts.minCars;
                          train.maxCars = counts.maxCars;
                          train.standardCars = counts.standardCars;
                      }};
}

std::variant<CellChange, QString> entryChange(OverviewColumn column, int index) {
    // The index is range-checked here as well, because the bulk change passes a chosen index
    // through this same path.
    const ValueRange range = column == OverviewColumn::Type ? kTrainTypeRange : kCompanyRange;
    if (!range.contains(index))
        return QString::fromUtf8(res::kOutOfRange).arg(range.min).arg(range.max);
    return CellChange{{fieldOf(column), 0},
                      [column, index](TrainRecord& train) { *columnField(train, column) = index; }};
}

} // namespace

// Name columns are tested first; any column that is neither a name nor a drop-down is parsed as a
// whole number.
std::variant<CellChange, QString> cellChange(OverviewColumn column, const QVariant& value) {
    if (isNameColumn(column))
        return nameChange(column, value.toString());
    if (column == OverviewColumn::Type || column == OverviewColumn::Company)
        return entryChange(column, value.toInt());
    return numberChange(column, value.toString());
}

} // namespace zq::ui
