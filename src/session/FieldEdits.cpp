// The edits of the current train's fields, each under the editor's rule for that field. Every
// edit that changes the train is an undo step; without a current train it does nothing at all.
#include "session/TrainDocument.h"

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
void TrainDocument::editCurrent(FieldKey key, const Store& store, bool typing) {
    if (current())
        editTrain(currentLine(), key, store, typing);
}

std::optional<CarCounts> TrainDocument::editCarCounts(EditedField field, CarCounts counts) {
    if (!current())
        return std::nullopt;
    editCurrent({field}, [&](TrainRecord& r) {
        r.minCars = counts.minCars;
        r.maxCars = counts.maxCars;
        r.standardCars = counts.standardCars;
    });
    return counts;
}

std::optional<CarCounts> TrainDocument::setStandardCars(CarCounts shown) {
    return editCarCounts(EditedField::StandardCars, afterStandardCarsEdit(shown));
}

std::optional<CarCounts> TrainDocument::setMaxCars(CarCounts shown) {
    return editCarCounts(EditedField::MaxCars, afterMaxCarsEdit(shown));
}

std::optional<CarCounts> TrainDocument::setMinCars(CarCounts shown) {
    return editCarCounts(EditedField::MinCars, afterMinCarsEdit(shown));
}

void TrainDocument::setTrainType(std::int32_t index) {
    editCurrent(
        {EditedField::TrainType}, [&](TrainRecord& r) { r.trainType = index; }, false);
}

void TrainDocument::setCompany(std::int32_t index) {
    editCurrent(
        {EditedField::Company}, [&](TrainRecord& r) { r.company = index; }, false);
}

void TrainDocument::setTrainId(std::int32_t value) {
    editCurrent({EditedField::TrainId}, [&](TrainRecord& r) { r.trainId = value; });
}

void TrainDocument::setSpeed(std::int32_t value) {
    editCurrent({EditedField::Speed}, [&](TrainRecord& r) { r.speed = value; });
}

void TrainDocument::setFare(std::int32_t value) {
    editCurrent({EditedField::Fare}, [&](TrainRecord& r) { r.fare = value; });
}

void TrainDocument::setStartSound(std::int32_t value) {
    editCurrent({EditedField::StartSound}, [&](TrainRecord& r) { r.startSound = value; });
}

void TrainDocument::setDriveSound(std::int32_t value) {
    editCurrent({EditedField::DriveSound}, [&](TrainRecord& r) { r.driveSound = value; });
}

void TrainDocument::setHornSound(std::int32_t value) {
    editCurrent({EditedField::HornSound}, [&](TrainRecord& r) { r.hornSound = value; });
}

void TrainDocument::setBrakeSound(std::int32_t value) {
    editCurrent({EditedField::BrakeSound}, [&](TrainRecord& r) { r.brakeSound = value; });
}

void TrainDocument::setCapacity(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        editCurrent({EditedField::Capacity, carPosition},
                    [&](TrainRecord& r) { r.capacity[carPosition] = value; });
}

void TrainDocument::setRunningCost(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        editCurrent({EditedField::RunningCost, carPosition},
                    [&](TrainRecord& r) { r.runningCost[carPosition] = value; });
}

void TrainDocument::setPrice(int carPosition, std::int32_t value) {
    if (isCarPosition(carPosition))
        editCurrent({EditedField::Price, carPosition},
                    [&](TrainRecord& r) { r.price[carPosition] = value; });
}

// The name, folder and description are written over: the bytes after the new terminator keep
// what they held. A text as long as its field fills it without terminator.
void TrainDocument::setNameJa(std::string_view text) {
    editCurrent({EditedField::NameJa}, [&](TrainRecord& r) { writeText(r.nameJa, text); });
}

void TrainDocument::setNameEn(std::string_view text) {
    editCurrent({EditedField::NameEn}, [&](TrainRecord& r) { writeText(r.nameEn, text); });
}

void TrainDocument::setImageFolder(std::string_view text) {
    editCurrent({EditedField::ImageFolder},
                [&](TrainRecord& r) { writeText(r.imageFolder, text); });
}

void TrainDocument::setDescriptionJa(std::string_view text) {
    editCurrent({EditedField::DescriptionJa},
                [&](TrainRecord& r) { writeText(r.descriptionJa, crlfToLf(text)); });
}

// The pattern names are cleared first, so nothing but zero bytes follows them.
void TrainDocument::setPatternLighting(int pattern, std::string_view text) {
    if (isPattern(pattern))
        editCurrent({EditedField::PatternLighting, pattern},
                    [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].lighting, text); });
}

void TrainDocument::setPatternBody(int pattern, std::string_view text) {
    if (isPattern(pattern))
        editCurrent({EditedField::PatternBody, pattern},
                    [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].body, text); });
}

void TrainDocument::setPatternLight(int pattern, std::string_view text) {
    if (isPattern(pattern))
        editCurrent({EditedField::PatternLight, pattern},
                    [&](TrainRecord& r) { replaceText(r.carPatterns[pattern].light, text); });
}

void TrainDocument::setReverseNumber(int pattern, std::int32_t value) {
    if (isPattern(pattern))
        editCurrent({EditedField::ReverseNumber, pattern}, [&](TrainRecord& r) {
            r.carPatterns[pattern].reverseNumber = low8(static_cast<std::uint32_t>(value));
        });
}

void TrainDocument::setFormationImage(int formation, int slot, std::uint32_t value) {
    if (const auto position = formationPosition(formation, slot))
        editCurrent({EditedField::FormationImage, formation * kCarPositions + slot},
                    [&](TrainRecord& r) { r.formationImage[formation][*position] = low8(value); });
}

// The flags of the whole formation at once, from the boxes of its slots; the boxes of slots
// outside the formation are not read and positions outside it keep their bytes.
void TrainDocument::setFormationReversed(int formation, const std::array<bool, 7>& checked) {
    if (formation < 0 || formation >= kFormations)
        return;
    const auto store = [&](TrainRecord& r) {
        for (int slot = 0; slot < kCarPositions; ++slot)
            if (const auto position = formationPosition(formation, slot))
                r.formationReversed[formation][*position] = checked[slot] ? 1 : 0;
    };
    editCurrent({EditedField::FormationReversed, formation}, store, false);
}

} // namespace zq
