/*
 * Holds one train model as plain members with their defaults. Where each value lies in a 3660-byte
 * block is fixed by visitTrainLayout through member pointers, not by the order of the members
 * here.
 */
#pragma once

#include "model/CarImagePattern.h"
#include "model/TextField.h"

#include <array>
#include <cstdint>

namespace zq {

inline constexpr int kCarPositions = 7;
// One formation-table row for each train length: row f holds the formation of f + 2 cars.
inline constexpr int kFormations = 6;
inline constexpr int kPatterns = 20;

using FormationTable = std::array<std::array<std::int8_t, kCarPositions>, kFormations>;
using PerCar = std::array<std::int32_t, kCarPositions>;

// One train model of the game. A default-constructed record carries the defaults of a new train.
class TrainRecord {
  public:
    TrainRecord();
    TrainRecord(const TrainRecord&) = default;
    TrainRecord& operator=(const TrainRecord&) = default;
    virtual ~TrainRecord() = default;

    // Compares every byte of the text fields, so two records showing the same texts still differ
    // when the bytes after a terminator differ.
    bool operator==(const TrainRecord&) const = default;

    std::int32_t brakeSound = 0;
    std::int32_t hornSound = 0;
    std::int32_t driveSound = 0;
    std::int32_t startSound = 0;
    std::int32_t trainId = 0;
    std::int32_t trainType = 0;
    std::int32_t company = 0;
    std::array<CarImagePattern, kPatterns> carPatterns{};
    FormationTable formationImage{};
    FormationTable formationReversed{};
    std::int32_t patternCount = 0;
    TextField<24> imageFolder{};
    TextField<416> descriptionJa{};
    TextField<416> descriptionEn{};
    TextField<32> nameEn{};
    TextField<32> nameJa{};
    PerCar price{};
    PerCar runningCost{};
    PerCar capacity{};
    std::int32_t fare = 0;
    std::int32_t speed = 0;
    // A new train has five cars by default, within a range of two to seven.
    std::int32_t standardCars = 5;
    std::int32_t maxCars = 7;
    std::int32_t minCars = 2;
};

} // namespace zq
