// The window as a view of the document: the current train on screen, and the list box, count,
// title following what the document announces. Every display runs under the notification
// lockout, so no handler stores back what was just shown.
#include "ui/EditorDialog.h"

#include "formats/Cp932.h"
#include "model/TrainList.h"
#include "model/ValueRules.h"
#include "res/EditorTemplate.h"
#include "res/UiStrings.h"

#include <QComboBox>

namespace zq {

using namespace res::editor;

namespace {

// A signed record value in an unsigned bound value, as C converts it.
std::uint32_t toUnsigned(std::int32_t v) {
    // The bits stay as they are: -1 becomes 4294967295.
    return static_cast<std::uint32_t>(v);
}

// A signed 8-bit record value in an unsigned bound value, as C converts it.
std::uint32_t widen(std::int8_t v) {
    // Sign-extends before the cast, so -1 becomes 4294967295 rather than 255.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
}

// The controls that show a field of the current train.
constexpr int kTrainControls[] = {
    kNameJa,
    kNameEn,
    kSpeed,
    kFare,
    kCapacity,
    kRunningCost,
    kPrice,
    kDescription,
    kMinCars,
    kMinCarsUpDown,
    kMaxCars,
    kMaxCarsUpDown,
    kStandardCars,
    kStandardCarsUpDown,
    kLighting,
    kBody,
    kLight,
    kType,
    kCompany,
    kReverseNumber,
    kImageFolder,
    kTrainId,
    kStartSound,
    kDriveSound,
    kHornSound,
    kBrakeSound,
    kStartSoundUpDown,
    kDriveSoundUpDown,
    kHornSoundUpDown,
    kBrakeSoundUpDown,
};

} // namespace

void EditorDialog::enableTrainControls(bool enabled) {
    // Runs only on a real change; showTrain calls this before showFormation, so the slots a
    // formation disables stay disabled after it.
    if (enabled == trainControlsEnabled_)
        return;
    trainControlsEnabled_ = enabled;
    for (int id : kTrainControls)
        enableControl(id, enabled);
    for (int slot = 0; slot < kCarSlots; ++slot) {
        enableControl(imageNumberId(slot), enabled);
        enableControl(reversedId(slot), enabled);
    }
}

// No train: nothing shown that could be taken for one.
void EditorDialog::clearTrainControls() {
    for (int id : kTrainControls) {
        // A combo box shows no entry at index -1; edits and the description lose their text, and
        // other controls are left as they are.
        if (auto* combo = controlAs<QComboBox>(id))
            combo->setCurrentIndex(-1);
        else if (edit(id) || id == kDescription)
            setControlText(id, QString());
    }
    // The car slots are not in kTrainControls, so they are cleared here.
    for (int slot = 0; slot < kCarSlots; ++slot) {
        setControlText(imageNumberId(slot), QString());
        setChecked(reversedId(slot), false);
    }
}

void EditorDialog::showTrain() {
    // Held for the whole display, which also covers the nested show calls, so no handler stores a
    // value while it is being shown.
    const Lockout lockout(*this);
    const TrainRecord* train = document().current();
    // A null train disables and empties every train control.
    enableTrainControls(train != nullptr);
    if (!train) {
        clearTrainControls();
        return;
    }
    setControlNumber(kSpeed, train->speed);
    setControlNumber(kFare, train->fare);
    // Goes through writeText, so an unchanged description later gives back the record's own bytes.
    writeText(kDescription, textOf(train->descriptionJa));
    // The per-car, formation and pattern rows come from the view settings as the controls show
    // them now, and those calls write them out themselves.
    showCarPosition();
    showFormation();
    showPattern();
    bound_.nameJa = textOf(train->nameJa);
    bound_.nameEn = textOf(train->nameEn);
    bound_.standardCars = toUnsigned(train->standardCars);
    bound_.minCars = toUnsigned(train->minCars);
    bound_.maxCars = toUnsigned(train->maxCars);
    bound_.company = train->company;
    bound_.imageFolder = textOf(train->imageFolder);
    bound_.type = train->trainType;
    bound_.trainId = toUnsigned(train->trainId);
    bound_.startSound = toUnsigned(train->startSound);
    bound_.driveSound = toUnsigned(train->driveSound);
    bound_.hornSound = toUnsigned(train->hornSound);
    bound_.brakeSound = toUnsigned(train->brakeSound);
    // A freight type swaps both the capacity label and the capacity edit's accessible name.
    const QString capacity = QString::fromUtf8(isFreight(train->trainType) ? res::kLoadCapacityLabel
                                                                           : res::kCapacityLabel);
    setControlText(kCapacityLabel, capacity);
    control(kCapacity)->setAccessibleName(capacity);
    // Only the rows just taken from the train: the view settings stay as the user left them.
    exchange_.writeOut({kNameJa, kNameEn, kMinCars, kMaxCars, kStandardCars, kCompany, kType,
                        kImageFolder, kTrainId, kHornSound, kStartSound, kBrakeSound, kDriveSound});
}

void EditorDialog::showCarPosition() {
    const Lockout lockout(*this);
    const int p = exchange_.readSelection(kCarPosition);
    const TrainRecord* train = document().current();
    // With no selection (-1) or no train, the three per-car numbers keep what they show.
    if (!train || p < 0 || p >= kCarPositions)
        return;
    const auto at = std::size_t(p);
    setControlNumber(kCapacity, train->capacity[at]);
    setControlNumber(kRunningCost, train->runningCost[at]);
    setControlNumber(kPrice, train->price[at]);
}

void EditorDialog::showFormation() {
    const Lockout lockout(*this);
    const int f = exchange_.readSelection(kFormation);
    const TrainRecord* train = document().current();
    if (!train || f < 0 || f >= kFormations)
        return;
    const auto& images = train->formationImage[std::size_t(f)];
    const auto& reversed = train->formationReversed[std::size_t(f)];
    const auto position = [f](int slot) { return formationPosition(f, slot); };
    // Slots 0 to 5 take the record entry their formation position maps to, or 0 where the
    // formation has none; slot 6 always takes entry 6.
    for (int s = 0; s <= 5; ++s) {
        const auto p = position(s);
        bound_.imageNumber[std::size_t(s)] = p ? widen(images[std::size_t(*p)]) : 0;
    }
    // Slot 0 is never disabled here; slots 1 to 5 follow whether the formation uses them.
    for (int s = 1; s <= 5; ++s) {
        enableControl(imageNumberId(s), position(s).has_value());
        enableControl(reversedId(s), position(s).has_value());
    }
    for (int s = 0; s <= 5; ++s)
        if (const auto p = position(s))
            setChecked(reversedId(s), reversed[std::size_t(*p)] != 0);
    setChecked(reversedId(6), reversed[6] != 0);
    bound_.imageNumber[6] = widen(images[6]);
    exchange_.writeOut({imageNumberId(0), imageNumberId(1), imageNumberId(2), imageNumberId(3),
                        imageNumberId(4), imageNumberId(5), imageNumberId(6)});
}

void EditorDialog::showPattern() {
    const Lockout lockout(*this);
    exchange_.readNumber(kPattern); // n as shown
    const TrainRecord* train = document().current();
    // -1 when the text is not a number or not below kPatterns.
    const int n = shownPattern();
    if (!train || n < 0)
        return; // no entry to show: the controls keep what they show
    const CarImagePattern& pattern = train->carPatterns[std::size_t(n)];
    bound_.lighting = textOf(pattern.lighting);
    bound_.body = textOf(pattern.body);
    bound_.light = textOf(pattern.light);
    bound_.reverseNumber = widen(pattern.reverseNumber);
    exchange_.writeOut({kLighting, kLight, kBody, kReverseNumber});
}

QString EditorDialog::lineText(std::int32_t line) const {
    // A line with no train behind it shows as an empty string.
    const TrainRecord* train = session_.document().list()->find(line);
    return train ? cp932::decodeLenient(textOf(train->nameJa)) : QString();
}

void EditorDialog::documentReset() {
    // Cleared first; with no list the box stays empty and no train is shown.
    listBox_.clear();
    if (const TrainList* list = document().list()) {
        QStringList lines;
        lines.reserve(list->count());
        for (std::int32_t i = 0; i < list->count(); ++i)
            lines << lineText(i);
        listBox_.insertLines(0, lines);
        showTrain();
    }
}

void EditorDialog::fieldChanged(std::int32_t line, FieldKey key) {
    // The list line is rewritten only for the Japanese name or a whole record; the train display
    // only when the change is to the current line and did not come from the user's own edit.
    if (key.field == EditedField::NameJa || key.field == EditedField::Record)
        listBox_.setLine(line, lineText(line));
    // The user's own edit is on screen already.
    if (!editing_ && document().current() && line == document().currentLine())
        showTrain();
}

void EditorDialog::linesInserted(std::int32_t first, std::int32_t count) {
    QStringList lines;
    lines.reserve(count);
    for (std::int32_t i = first; i < first + count; ++i)
        lines << lineText(i);
    // The new lines go in at first, pushing the later lines down by count.
    listBox_.insertLines(first, lines);
}

void EditorDialog::linesRemoved(std::int32_t first, std::int32_t count) {
    listBox_.removeLines(first, count);
}

void EditorDialog::lineMoved(std::int32_t from, std::int32_t to) {
    for (std::int32_t i = std::min(from, to); i <= std::max(from, to); ++i)
        listBox_.setLine(i, lineText(i));
}

void EditorDialog::currentChanged(std::int32_t selectedLine) {
    // selectLine with an index out of range, such as -1, clears the selection.
    if (listBox_.selectedLine() != selectedLine) // a click has selected it already
        listBox_.selectLine(selectedLine);
    showTrain();
}

} // namespace zq
