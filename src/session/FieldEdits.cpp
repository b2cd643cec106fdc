// The edits of the current train's fields, each under the editor's rule for that field. Every
// edit stores into the current train and marks the document dirty; without a current train it
// does nothing at all.
#include "session/EditorSession.h"

#include "model/ValueRules.h"
#include "session/CarCountRule.h"
#include "session/TextRules.h"

namespace zq {

namespace {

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

// Typed fields (texts, numbers, up-down steps) group consecutive edits into one undo step;
// a pick in a drop-down list or a click on a check box is a step of its own.
template <typename Store> void EditorSession::edit(FieldKey key, Store&& store, bool typing) {
    if (!current_)
        return;
    recordEdit(key, typing);
    store(*current_);
    markDirty();
}

std::optional<CarCounts> EditorSession::editCarCounts(EditedField field, CarCounts counts) {
    if (!current_)
        return std::nullopt;
    edit({field}, [&](TrainRecord& r) {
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
    edit(
        {EditedField::TrainType}, [&](TrainRecord& r) { r.trainType = index; }, false);
}

void EditorSession::setCompany(std::int32_t index) {
    edit(
        {EditedField::Company}, [&](TrainRecord& r) { r.company = index; }, false);
}

void EditorSession::setTrainId(std::int32_t value) {
    edit({EditedField::TrainId}, [&](TrainRecord& r) { r.trainId = value; });
}

void EditorSession::setSpeed(std::int32_t value) {
    edit({EditedField::Speed}, [&](TrainRecord& r) { r.speed = value; });
}

void EditorSession::setFare(std::int32_t value) {
    edit({EditedField::Fare}, [&](TrainRecord& r) { r.fare = value; });
}

void EditorSession::setStartSound(std::int32_t value) {
    edit({EditedField::StartSound}, [&](TrainRecord& r) { r.startSound = value; });
}

void EditorSession::setDriveSound(std::int32_t value) {
    edit({EditedField::DriveSound}, [&](TrainRecord& r) { r.driveSound = value; });
}

void EditorSession::setHornSound(std::int32_t value) {
    edit({EditedField::HornSound}, [&](TrainRecord& r) { r.hornSound = value; });
}

void EditorSession::setBrakeSound(std::int32_t value) {
    edit({EditedField::BrakeSound}, [&](TrainRecord& r) { r.brakeSound = value; });
}

void EditorSession::setCapacity(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        edit({EditedField::Capacity, carPosition},
             [&](TrainRecord& r) { r.capacity[carPosition] = value; });
}

void EditorSession::setRunningCost(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        edit({EditedField::RunningCost, carPosition},
             [&](TrainRecord& r) { r.runningCost[carPosition] = value; });
}

void EditorSession::setPrice(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        edit({EditedField::Price, carPosition},
             [&](TrainRecord& r) { r.price[carPosition] = value; });
}

// The name, folder and description are written over: the bytes after the new terminator keep
// what they held. A text as long as its field fills it without terminator.
void EditorSession::setNameEn(std::string_view text) {
    edit({EditedField::NameEn}, [&](TrainRecord& r) { writeText(r.nameEn, text); });
}

void EditorSession::setImageFolder(std::string_view text) {
    edit({EditedField::ImageFolder}, [&](TrainRecord& r) { writeText(r.imageFolder, text); });
}

void EditorSession::setDescriptionJa(std::string_view text) {
    edit({EditedField::DescriptionJa},
         [&](TrainRecord& r) { writeText(r.descriptionJa, crlfToLf(text)); });
}

// The pattern names are cleared first, so nothing but zero bytes follows them.
void EditorSession::setPatternLighting(int pattern, std::string_view text) {
    if (isPattern(pattern))
        edit({EditedField::PatternLighting, pattern},
             [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].lighting, text); });
}

void EditorSession::setPatternBody(int pattern, std::string_view text) {
    if (isPattern(pattern))
        edit({EditedField::PatternBody, pattern},
             [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].body, text); });
}

void EditorSession::setPatternLight(int pattern, std::string_view text) {
    if (isPattern(pattern))
        edit({EditedField::PatternLight, pattern},
             [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].light, text); });
}

void EditorSession::setReverseNumber(int pattern, std::int32_t value) {
    if (isPattern(pattern))
        edit({EditedField::ReverseNumber, pattern}, [&](TrainRecord& r) {
            r.carPatterns[pattern].reverseNumber = low8(static_cast<std::uint32_t>(value));
        });
}

void EditorSession::setFormationImage(int formation, int slot, std::uint32_t value) {
    if (const auto position = formationPosition(formation, slot))
        edit({EditedField::FormationImage, formation * kCarPositions + slot},
             [&](TrainRecord& r) { r.formationImage[formation][*position] = low8(value); });
}

// The flags of the whole formation at once, from the boxes of its slots; the boxes of slots
// outside the formation are not read and positions outside it keep their bytes.
void EditorSession::setFormationReversed(int formation, const std::array<bool, 7>& checked) {
    if (formation < 0 || formation >= kFormations)
        return;
    const auto store = [&](TrainRecord& r) {
        for (int slot = 0; slot < kCarPositions; ++slot)
            if (const auto position = formationPosition(formation, slot))
                r.formationReversed[formation][*position] = checked[slot] ? 1 : 0;
    };
    edit({EditedField::FormationReversed, formation}, store, false);
}

} // namespace zq
