/*
 * Copies values both ways between the editor window's controls and its BoundValues, driven by a
 * table with one row per control. Each row pairs a control id with a member pointer, or an image
 * slot, and an optional range or byte limit. readBack walks the whole table with checks; the
 * single-control reads serve handlers without checks; writeOut writes every row or the given ones.
 * store is the one place a control's text becomes a bound value, so checked and unchecked reads
 * agree. Before and after each text write, ShownTexts is told the bytes and the text shown, and it
 * is asked for the bytes again when a text is read.
 */
#include "ui/DataExchange.h"

#include "res/EditorTemplate.h"
#include "res/UiStrings.h"
#include "session/Prompts.h"
#include "ui/ShownTexts.h"
#include "ui/toolkit/EditControl.h"
#include "ui/toolkit/NumberText.h"
#include "ui/toolkit/TemplateDialog.h"

#include "formats/Cp932.h"
#include "model/ValueRules.h"

#include <QComboBox>
#include <algorithm>
#include <array>

namespace zq::ui {

namespace {

using namespace res::editor;
using K = ExchangeKind;
using B = BoundValues;

// A range of the value rules as the unsigned bound values are checked against it.
constexpr NumberRange rangeOf(ValueRange r) {
    return {std::uint32_t(r.min), std::uint32_t(r.max)};
}

// A slot of -1 makes numberOf use the member pointer.
ExchangeRow number(int id, std::uint32_t B::*field, std::optional<NumberRange> range) {
    return {id, K::Number, field, -1, nullptr, nullptr, range, 0};
}
// Only the first image-number slots are checked.
ExchangeRow image(int slot) {
    // Slots below kValidatedImageSlots get the front image range; the rest take any well-formed
    // number. With no member pointer, numberOf uses the slot.
    const std::optional<NumberRange> range =
        slot < kValidatedImageSlots ? std::optional(rangeOf(kFrontImageNumberRange)) : std::nullopt;
    return {imageNumberId(slot), K::Number, nullptr, slot, nullptr, nullptr, range, 0};
}
ExchangeRow selection(int id, std::int32_t B::*field) {
    return {id, K::Selection, nullptr, -1, field, nullptr, std::nullopt, 0};
}
// A maxBytes of 0 means no length check and no typing limit.
ExchangeRow text(int id, std::string B::*field, int maxBytes) {
    return {id, K::Text, nullptr, -1, nullptr, field, std::nullopt, maxBytes};
}

// Used by the train id row, which is read without a range check.
constexpr std::optional<NumberRange> kNoRange;

// The rows in exchange order.
const std::array<ExchangeRow, 27> kTable{
    number(kMinCars, &B::minCars, rangeOf(kCarCountRange)),
    number(kMaxCars, &B::maxCars, rangeOf(kCarCountRange)),
    number(kStandardCars, &B::standardCars, rangeOf(kCarCountRange)),
    image(0),
    image(1),
    image(2),
    image(3),
    image(4),
    image(5),
    image(6),
    selection(kFormation, &B::formation),
    number(kPattern, &B::pattern, rangeOf(kPatternRange)),
    text(kLighting, &B::lighting, 0),
    text(kLight, &B::light, 0),
    text(kBody, &B::body, 0),
    selection(kCompany, &B::company),
    selection(kType, &B::type),
    text(kImageFolder, &B::imageFolder, 24),
    number(kReverseNumber, &B::reverseNumber, rangeOf(kReverseNumberRange)),
    number(kTrainId, &B::trainId, kNoRange),
    text(kNameJa, &B::nameJa, 32),
    number(kHornSound, &B::hornSound, rangeOf(kHornSoundRange)),
    number(kStartSound, &B::startSound, rangeOf(kStartSoundRange)),
    number(kBrakeSound, &B::brakeSound, rangeOf(kBrakeSoundRange)),
    number(kDriveSound, &B::driveSound, rangeOf(kDriveSoundRange)),
    selection(kCarPosition, &B::carPosition),
    text(kNameEn, &B::nameEn, 32),
};

} // namespace

std::uint32_t& DataExchange::numberOf(const ExchangeRow& row) {
    // A reference, so store writes and readRow checks the same value.
    return row.imageSlot >= 0 ? values_.imageNumber[std::size_t(row.imageSlot)]
                              : values_.*row.number;
}

bool DataExchange::readBack() {
    // Declared outside the lockout's scope so the failure can be reported after the lockout ends.
    std::optional<Failure> failure;
    {
        // The lockout covers the reading only: while the message box below runs its own event
        // loop, whatever notifies (an input method, a timer) reaches its handler.
        TemplateDialog::Lockout lockout(dialog_);
        // Stops at the first failure; the rows after it keep the values of their last read or
        // write.
        for (const ExchangeRow& row : kTable)
            if ((failure = readRow(row)))
                break;
    }
    if (!failure)
        return true;
    fail(*failure->row, failure->message);
    return false;
}

bool DataExchange::store(const ExchangeRow& row) {
    switch (row.kind) {
    case K::Number: {
        // A number that is not well formed leaves the old bound value in place.
        const auto value = exchangeNumber(dialog_.controlText(row.controlId));
        if (value)
            numberOf(row) = *value; // stored first, checked against the range afterwards
        return value.has_value();
    }
    case K::Selection:
        // An empty selection is stored as -1.
        values_.*row.selection = dialog_.controlAs<QComboBox>(row.controlId)->currentIndex();
        return true;
    case K::Text:
        // Bytes are taken from ShownTexts by the control's shown text, not re-encoded from
        // scratch.
        values_.*row.text = texts_.bytesOf(row.controlId, dialog_.controlText(row.controlId));
        return true;
    }
    // Reached only for a kind outside the three.
    return true;
}

std::optional<DataExchange::Failure> DataExchange::readRow(const ExchangeRow& row) {
    if (!store(row))
        return Failure{&row, QString::fromUtf8(res::kNotAWholeNumber)};
    // With a range of 1 to 10, both 0 and 11 fail, and the message gets 1 and 10 as its two
    // arguments.
    if (row.kind == K::Number && row.range) {
        const std::uint32_t value = numberOf(row);
        if (value < row.range->minimum || value > row.range->maximum)
            return Failure{&row, QString::fromUtf8(res::kOutOfRange)
                                     .arg(row.range->minimum)
                                     .arg(row.range->maximum)};
    }
    // The size is counted in stored bytes: at a limit of 32, sixteen two-byte characters pass and
    // seventeen fail.
    if (row.kind == K::Text && row.maxBytes > 0 &&
        (values_.*row.text).size() > std::size_t(row.maxBytes))
        return Failure{&row, QString::fromUtf8(res::kTooLong).arg(row.maxBytes)};
    return std::nullopt;
}

const ExchangeRow& DataExchange::rowOf(int controlId) {
    // A linear search over the table's 27 rows.
    const auto* row = std::find_if(kTable.begin(), kTable.end(),
                                   [controlId](const auto& r) { return r.controlId == controlId; });
    Q_ASSERT(row != kTable.end()); // every caller names a control of the table
    return *row;
}

std::optional<std::uint32_t> DataExchange::readNumber(int controlId) {
    const ExchangeRow& row = rowOf(controlId);
    if (!store(row))
        return std::nullopt;
    return numberOf(row);
}

std::int32_t DataExchange::readSelection(int controlId) {
    const ExchangeRow& row = rowOf(controlId);
    // The result of store is not used: selection and text rows always return true.
    store(row);
    return values_.*row.selection;
}

std::string DataExchange::readText(int controlId) {
    const ExchangeRow& row = rowOf(controlId);
    store(row);
    return values_.*row.text;
}

void DataExchange::fail(const ExchangeRow& row, const QString& message) {
    prompts_.showMessage(message);
    // Only an edit gets the focus and selection; a combo box failing is reported without moving
    // the focus.
    if (EditControl* edit = dialog_.edit(row.controlId)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void DataExchange::writeOut(std::initializer_list<int> controlIds) {
    TemplateDialog::Lockout lockout(dialog_);
    for (int id : controlIds)
        writeRow(rowOf(id));
}

void DataExchange::writeOut() {
    TemplateDialog::Lockout lockout(dialog_);
    for (const ExchangeRow& row : kTable)
        writeRow(row);
}

void DataExchange::writeRow(const ExchangeRow& row) {
    switch (row.kind) {
    case K::Number: {
        // Compared as text, so a control showing "007" for 7 is rewritten to "7".
        const QString text = QString::number(numberOf(row));
        if (dialog_.controlText(row.controlId) != text)
            dialog_.setControlText(row.controlId, text);
        break;
    }
    case K::Selection: {
        auto* combo = dialog_.controlAs<QComboBox>(row.controlId);
        const int index = values_.*row.selection;
        // An index outside the combo's items clears the selection rather than keeping an old one.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        break;
    }
    case K::Text: {
        const std::string& bytes = values_.*row.text;
        const QString text = cp932::decodeLenient(bytes);
        // ShownTexts gets the bytes before the write and, afterwards, the text the control really
        // holds.
        texts_.willShow(row.controlId, bytes);
        if (dialog_.controlText(row.controlId) != text)
            dialog_.setControlText(row.controlId, text);
        texts_.shown(row.controlId, dialog_.controlText(row.controlId));
        // The byte limit is set again on every write-out of a limited row.
        if (row.maxBytes > 0)
            dialog_.edit(row.controlId)->setByteLimit(row.maxBytes);
        break;
    }
    }
}

} // namespace zq::ui
