#pragma once

namespace zq {

enum class EditedField {
    NameJa,
    StandardCars,
    MaxCars,
    MinCars,
    TrainType,
    Company,
    TrainId,
    Speed,
    Fare,
    StartSound,
    DriveSound,
    HornSound,
    BrakeSound,
    Capacity,
    RunningCost,
    Price,
    NameEn,
    ImageFolder,
    DescriptionJa,
    PatternLighting,
    PatternBody,
    PatternLight,
    ReverseNumber,
    FormationImage,
    FormationReversed,
    Record, // any fields at once (a whole train replaced)
};

// Which stored field an edit changes: the field and, where it has one, the car position,
// pattern entry or formation row and slot (formation * 7 + slot for an image number).
struct FieldKey {
    EditedField field = EditedField::NameJa;
    int detail = 0;
    bool operator==(const FieldKey&) const = default;
};

} // namespace zq
