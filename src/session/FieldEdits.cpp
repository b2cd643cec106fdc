// The edits of the current train's fields, each under the editor's rule for that field. Every
// edit stores into the current train and marks the document dirty; without a current train it
// does nothing at all.
#include "EditorSession.h"

#include "CarCountRule.h"
#include "FormationSlots.h"
#include "TextRules.h"

namespace zq {

namespace {

// Typed fields (texts, numbers, up-down steps) group consecutive edits into one undo step;
// a pick in a drop-down list or a click on a check box is a step of its own.
// A typed edit: further edits of the same field (and detail) join its undo step.
FieldKey typed(EditedField field, int detail = 0) {
    return FieldKey{field, detail};
}

bool isCarPosition(int p) {
    return p >= 0 && p < kCarPositions;
}
bool isPattern(int n) {
    return n >= 0 && n < kPatterns;
}
std::int8_t low8(std::uint32_t v) {
    return static_cast<std::int8_t>(v & 0xffu);
}

} // namespace

template <typename Store> void EditorSession::edit(FieldKey key, bool typing, Store&& store) {
    if (!current_)
        return;
    recordEdit(key, typing);
    store(*current_);
    markDirty();
}

std::optional<CarCounts> EditorSession::editCarCounts(EditedField field, CarCounts counts) {
    if (!current_)
        return std::nullopt;
    edit(typed(field), true, [&](TrainRecord& r) {
        r.minCars = counts.minCars;
        r.maxCars = counts.maxCars;
        r.standardCars = counts.standardCars;
    });
    return counts;
}

std::optional<CarCounts> EditorSession::setStandardCars(CarCounts shown) {
    return editCarCounts(EditedField::StandardCars, afterStandardCarsEdit(shown));
}

std::optional<CarCounts> EditorSession::setMaxCars(CarCounts shown) {
    return editCarCounts(EditedField::MaxCars, afterMaxCarsEdit(shown));
}

std::optional<CarCounts> EditorSession::setMinCars(CarCounts shown) {
    return editCarCounts(EditedField::MinCars, afterMinCarsEdit(shown));
}

void EditorSession::setTrainType(std::int32_t index) {
    edit(FieldKey{EditedField::TrainType, 0}, false, [&](TrainRecord& r) { r.trainType = index; });
}

void EditorSession::setCompany(std::int32_t index) {
    edit(FieldKey{EditedField::Company, 0}, false, [&](TrainRecord& r) { r.company = index; });
}

void EditorSession::setTrainId(std::int32_t value) {
    edit(typed(EditedField::TrainId), true, [&](TrainRecord& r) { r.trainId = value; });
}

void EditorSession::setSpeed(std::int32_t value) {
    edit(typed(EditedField::Speed), true, [&](TrainRecord& r) { r.speed = value; });
}

void EditorSession::setFare(std::int32_t value) {
    edit(typed(EditedField::Fare), true, [&](TrainRecord& r) { r.fare = value; });
}

void EditorSession::setStartSound(std::int32_t value) {
    edit(typed(EditedField::StartSound), true, [&](TrainRecord& r) { r.startSound = value; });
}

void EditorSession::setDriveSound(std::int32_t value) {
    edit(typed(EditedField::DriveSound), true, [&](TrainRecord& r) { r.driveSound = value; });
}

void EditorSession::setHornSound(std::int32_t value) {
    edit(typed(EditedField::HornSound), true, [&](TrainRecord& r) { r.hornSound = value; });
}

void EditorSession::setBrakeSound(std::int32_t value) {
    edit(typed(EditedField::BrakeSound), true, [&](TrainRecord& r) { r.brakeSound = value; });
}

void EditorSession::setCapacity(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        edit(typed(EditedField::Capacity, carPosition), true,
             [&](TrainRecord& r) { r.capacity[carPosition] = value; });
}

void EditorSession::setRunningCost(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        edit(typed(EditedField::RunningCost, carPosition), true,
             [&](TrainRecord& r) { r.runningCost[carPosition] = value; });
}

void EditorSession::setPrice(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        edit(typed(EditedField::Price, carPosition), true,
             [&](TrainRecord& r) { r.price[carPosition] = value; });
}

// The name, folder and description are written over: the bytes after the new terminator keep
// what they held. A text as long as its field fills it without terminator.
void EditorSession::setNameEn(std::string_view text) {
    edit(typed(EditedField::NameEn), true, [&](TrainRecord& r) { writeText(r.nameEn, text); });
}

void EditorSession::setImageFolder(std::string_view text) {
    edit(typed(EditedField::ImageFolder), true,
         [&](TrainRecord& r) { writeText(r.imageFolder, text); });
}

void EditorSession::setDescriptionJa(std::string_view text) {
    edit(typed(EditedField::DescriptionJa), true,
         [&](TrainRecord& r) { writeText(r.descriptionJa, crlfToLf(text)); });
}

// The pattern names are cleared first, so nothing but zero bytes follows them.
void EditorSession::setPatternLighting(int pattern, std::string_view text) {
    if (isPattern(pattern))
        edit(typed(EditedField::PatternLighting, pattern), true,
             [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].lighting, text); });
}

void EditorSession::setPatternBody(int pattern, std::string_view text) {
    if (isPattern(pattern))
        edit(typed(EditedField::PatternBody, pattern), true,
             [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].body, text); });
}

void EditorSession::setPatternLight(int pattern, std::string_view text) {
    if (isPattern(pattern))
        edit(typed(EditedField::PatternLight, pattern), true,
             [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].light, text); });
}

void EditorSession::setReverseNumber(int pattern, std::int32_t value) {
    if (isPattern(pattern))
        edit(typed(EditedField::ReverseNumber, pattern), true, [&](TrainRecord& r) {
            r.carPatterns[pattern].reverseNumber = low8(static_cast<std::uint32_t>(value));
        });
}

void EditorSession::setFormationImage(int formation, int slot, std::uint32_t value) {
    if (const auto position = formationPosition(formation, slot))
        edit(typed(EditedField::FormationImage, formation * kCarPositions + slot), true,
             [&](TrainRecord& r) { r.formationImage[formation][*position] = low8(value); });
}

// The flags of the whole formation at once, from the boxes of its slots; the boxes of slots
// outside the formation are not read and positions outside it keep their bytes.
void EditorSession::setFormationReversed(int formation, const std::array<bool, 7>& checked) {
    if (formation < 0 || formation >= kFormations)
        return;
    edit(FieldKey{EditedField::FormationReversed, formation}, false, [&](TrainRecord& r) {
        for (int slot = 0; slot < kCarPositions; ++slot)
            if (const auto position = formationPosition(formation, slot))
                r.formationReversed[formation][*position] = checked[slot] ? 1 : 0;
    });
}

} // namespace zq
