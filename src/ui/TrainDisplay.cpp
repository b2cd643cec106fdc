// Putting a train on screen. Every display stores nothing itself: the handlers its direct
// writes set off store back what was just shown, and the raised `updating` flag keeps them
// from marking the document dirty.
#include "ui/EditorDialog.h"

#include "model/ValueRules.h"
#include "res/EditorTemplate.h"
#include "res/UiStrings.h"

#include <QComboBox>

namespace zq {

using namespace res::editor;

namespace {

// A signed record value in an unsigned bound value, as C converts it.
std::uint32_t toUnsigned(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}

// A signed 8-bit record value in an unsigned bound value, as C converts it.
std::uint32_t widen(std::int8_t v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
}

} // namespace

void EditorDialog::showTrain() {
    const EditorSession::DisplayGuard guard(session_);
    readBackFor({kFormation, kCarPosition, kPattern}); // f, p and n
    session_.selectTrain(listBox_.selectedLine());
    const TrainRecord* train = session_.current();
    if (!train)
        return; // a document without trains: no record to show or touch
    writeText(kNameJa, textOf(train->nameJa));
    // The name edit's handler does nothing during a display, so no read-back has taken the new
    // name yet; a read-back stopped early by an invalid value would leave the name of the train
    // shown before in its bound value, and the write-outs below would put it on screen.
    exchange_.refresh({kNameJa});
    writeText(kNameEn, textOf(train->nameEn));
    setControlNumber(kSpeed, train->speed);
    setControlNumber(kFare, train->fare);
    writeText(kDescription, textOf(train->descriptionJa));
    showCarPosition();
    showFormation();
    showPattern();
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
    const QString capacity = QString::fromUtf8(isFreight(train->trainType) ? res::kLoadCapacityLabel
                                                                           : res::kCapacityLabel);
    setControlText(kCapacityLabel, capacity);
    control(kCapacity)->setAccessibleName(capacity);
    writeOut();
}

void EditorDialog::showCarPosition() {
    const EditorSession::DisplayGuard guard(session_);
    const int p = controlAs<QComboBox>(kCarPosition)->currentIndex();
    const TrainRecord* train = session_.current();
    if (!train || p < 0 || p >= kCarPositions)
        return;
    const auto at = std::size_t(p);
    setControlNumber(kCapacity, train->capacity[at]);
    setControlNumber(kRunningCost, train->runningCost[at]);
    setControlNumber(kPrice, train->price[at]);
}

void EditorDialog::showFormation() {
    const EditorSession::DisplayGuard guard(session_);
    readBackFor({kFormation}); // f
    const int f = bound_.formation;
    const TrainRecord* train = session_.current();
    if (!train || f < 0 || f >= kFormations)
        return;
    const auto& images = train->formationImage[std::size_t(f)];
    const auto& reversed = train->formationReversed[std::size_t(f)];
    const auto position = [f](int slot) { return formationPosition(f, slot); };
    for (int s = 0; s <= 5; ++s) {
        const auto p = position(s);
        bound_.imageNumber[std::size_t(s)] = p ? widen(images[std::size_t(*p)]) : 0;
    }
    for (int s = 1; s <= 5; ++s) {
        enableControl(imageNumberId(s), position(s).has_value());
        enableControl(reversedId(s), position(s).has_value());
    }
    for (int s = 0; s <= 5; ++s)
        if (const auto p = position(s))
            setChecked(reversedId(s), reversed[std::size_t(*p)] != 0);
    setChecked(reversedId(6), reversed[6] != 0);
    bound_.imageNumber[6] = widen(images[6]);
    writeOut();
}

void EditorDialog::showPattern() {
    if (!session_.hasDocument())
        return;
    readBackFor({kPattern}); // n
    const TrainRecord* train = session_.current();
    const int n = shownPattern();
    if (!train || n < 0)
        return; // no entry to show: the controls keep what they show
    const CarImagePattern& pattern = train->carPatterns[std::size_t(n)];
    bound_.lighting = textOf(pattern.lighting);
    bound_.body = textOf(pattern.body);
    bound_.light = textOf(pattern.light);
    bound_.reverseNumber = widen(pattern.reverseNumber);
    writeOut();
}

} // namespace zq
