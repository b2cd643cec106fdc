#pragma once

#include "model/TrainRecord.h"

#include <cstdint>
#include <optional>

namespace zq {

// The rules for a train's values that the editor, its window and the command-line tool share:
// what the window lets the user choose, how the formation slots map onto the tables, when a
// train carries freight and how many pattern entries are in use. Nothing here checks a record;
// each user decides what to do with a value outside its range.

struct ValueRange {
    std::int32_t min;
    std::int32_t max;
    constexpr bool contains(std::int64_t v) const { return v >= min && v <= max; }
};

inline constexpr ValueRange kCarCountRange{1, kCarPositions};
inline constexpr ValueRange kStartSoundRange{0, 4};
inline constexpr ValueRange kDriveSoundRange{0, 4};
inline constexpr ValueRange kHornSoundRange{0, 3};
inline constexpr ValueRange kBrakeSoundRange{0, 4};
inline constexpr ValueRange kPatternRange{0, kPatterns - 1};
inline constexpr ValueRange kReverseNumberRange{0, kPatterns - 1};
// The window validates the image numbers of the first three car slots only.
inline constexpr ValueRange kFrontImageNumberRange{0, 20};
inline constexpr int kValidatedImageSlots = 3;

// Entries of the window's drop-down lists; a record's value is an index into them.
inline constexpr int kTrainTypeCount = 9;
inline constexpr int kCompanyCount = 36;
inline constexpr ValueRange kTrainTypeRange{0, kTrainTypeCount - 1};
inline constexpr ValueRange kCompanyRange{0, kCompanyCount - 1};

// Freight trains (types 6 and 7) carry a load capacity instead of passengers.
constexpr bool isFreight(std::int32_t trainType) {
    return trainType == 6 || trainType == 7;
}

// Where a car slot of the window's formation area lies in row `formation` of the formation
// tables. The formation of f + 2 cars is right-aligned: slot s <= f lies at position s + 5 - f,
// the tail slot 6 always at position 6. Slots f + 1 .. 5 belong to no car: none, as for any
// formation or slot out of range.
constexpr std::optional<int> formationPosition(int formation, int slot) {
    constexpr int tail = kCarPositions - 1;
    if (formation < 0 || formation >= kFormations)
        return std::nullopt;
    if (slot == tail)
        return tail;
    if (slot < 0 || slot > formation)
        return std::nullopt;
    return slot + tail - 1 - formation;
}

// A pattern entry is in use when any of its names or its reverse number is set.
constexpr bool patternInUse(const CarImagePattern& p) {
    return p.body[0] != '\0' || p.lighting[0] != '\0' || p.light[0] != '\0' || p.reverseNumber != 0;
}

// The pattern count written with a record: one past the last entry in use, or `previous` when
// no entry is in use (a count the game or another tool set stays).
inline std::int32_t usedPatternCount(const TrainRecord& record, std::int32_t previous) {
    std::int32_t count = previous;
    for (int e = 0; e < kPatterns; ++e)
        if (patternInUse(record.carPatterns[std::size_t(e)]))
            count = e + 1;
    return count;
}

} // namespace zq
