/*
 * Maps a car slot of the formation area to its position in one formation row, right-aligning the
 * cars before the fixed tail.
 */
#include "FormationSlots.h"

#include "TrainRecord.h"

namespace zq {

std::optional<int> formationPosition(int formation, int slot) {
    constexpr int tail = kCarPositions - 1;
    if (formation < 0 || formation >= kFormations)
        return std::nullopt;
    if (slot == tail)
        return tail;
    if (slot < 0 || slot > formation)
        return std::nullopt;
    // Slot f lands at tail - 1, just before the tail slot.
    return slot + tail - 1 - formation;
}

} // namespace zq
