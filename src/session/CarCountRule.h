#pragma once

#include <cstdint>

namespace zq {

// A train's three car counts, as the record holds them.
struct CarCounts {
    std::int32_t minCars = 0;
    std::int32_t maxCars = 0;
    std::int32_t standardCars = 0;
    bool operator==(const CarCounts&) const = default;
};

// The ordering of a train's three car counts. Only the edited count is clamped to 1..7; the
// other two move only when the edited one pushes them. All comparisons are unsigned, as the
// dialog's values are: a count of -1 compares as the largest.
CarCounts afterStandardCarsEdit(CarCounts counts);
CarCounts afterMaxCarsEdit(CarCounts counts);
CarCounts afterMinCarsEdit(CarCounts counts);

} // namespace zq
