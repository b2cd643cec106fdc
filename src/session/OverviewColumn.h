#pragma once

#include "model/TrainRecord.h"

#include <cstdint>

namespace zq {

// The columns of the overview of trains, in the order shown: the line number, then the fields
// a modder compares across trains.
enum class OverviewColumn {
    Number,
    NameJa,
    NameEn,
    Type,
    Company,
    Speed,
    Fare,
    MinCars,
    MaxCars,
    StandardCars,
    TrainId
};
inline constexpr int kOverviewColumnCount = 11;

constexpr bool isNameColumn(OverviewColumn column) {
    return column == OverviewColumn::NameJa || column == OverviewColumn::NameEn;
}

// The field a column shows, for the columns that hold a number (the drop-down columns: the
// entry's index); none for the names and the line number. Const or not, as the train.
template <typename Train> auto* columnField(Train& train, OverviewColumn column) {
    switch (column) {
    case OverviewColumn::Type:
        return &train.trainType;
    case OverviewColumn::Company:
        return &train.company;
    case OverviewColumn::Speed:
        return &train.speed;
    case OverviewColumn::Fare:
        return &train.fare;
    case OverviewColumn::MinCars:
        return &train.minCars;
    case OverviewColumn::MaxCars:
        return &train.maxCars;
    case OverviewColumn::StandardCars:
        return &train.standardCars;
    case OverviewColumn::TrainId:
        return &train.trainId;
    case OverviewColumn::Number:
    case OverviewColumn::NameJa:
    case OverviewColumn::NameEn:
        break;
    }
    return static_cast<decltype(&train.speed)>(nullptr);
}

} // namespace zq
