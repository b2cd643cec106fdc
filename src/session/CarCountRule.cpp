/*
 * Keeps a train's three car counts in order after one of them is edited. Each edit function reads
 * the counts as unsigned, clamps only the edited count to the range in kCarCountRange, then moves
 * the other counts just far enough to meet it, and converts the result back to signed. Because the
 * comparisons are unsigned, a recorded -1 becomes 4294967295: when edited it clamps to kMost, and
 * when not edited it counts as larger than any valid count.
 */
#include "session/CarCountRule.h"

#include "model/ValueRules.h"

namespace zq {

namespace {

constexpr std::uint32_t kFewest = kCarCountRange.min;
constexpr std::uint32_t kMost = kCarCountRange.max;

// The counts as the dialog compares them: unsigned 32-bit values.
struct Unsigned {
    std::uint32_t minCars;
    std::uint32_t maxCars;
    std::uint32_t standardCars;
};

Unsigned asUnsigned(CarCounts c) {
    return {static_cast<std::uint32_t>(c.minCars), static_cast<std::uint32_t>(c.maxCars),
            static_cast<std::uint32_t>(c.standardCars)};
}

CarCounts asRecorded(Unsigned c) {
    return {static_cast<std::int32_t>(c.minCars), static_cast<std::int32_t>(c.maxCars),
            static_cast<std::int32_t>(c.standardCars)};
}

std::uint32_t clampCount(std::uint32_t n) {
    if (n < kFewest)
        return kFewest;
    return n > kMost ? kMost : n;
}

} // namespace

CarCounts afterStandardCarsEdit(CarCounts counts) {
    Unsigned c = asUnsigned(counts);
    c.standardCars = clampCount(c.standardCars);
    // Only one side is pushed. For example, with min 2 and max 6, a standard count of 9 is first
    // clamped to kMost, then raises max if it is still above 6, and min is left alone.
    if (c.standardCars > c.maxCars)
        c.maxCars = c.standardCars;
    else if (c.standardCars < c.minCars)
        c.minCars = c.standardCars;
    return asRecorded(c);
}

CarCounts afterMaxCarsEdit(CarCounts counts) {
    Unsigned c = asUnsigned(counts);
    c.maxCars = clampCount(c.maxCars);
    // Both checks run, so lowering max below min also lowers standard. For example, with min 3,
    // standard 5 and max edited to 2, both standard and min become 2.
    if (c.maxCars < c.standardCars)
        c.standardCars = c.maxCars;
    if (c.maxCars < c.minCars)
        c.minCars = c.maxCars;
    return asRecorded(c);
}

CarCounts afterMinCarsEdit(CarCounts counts) {
    Unsigned c = asUnsigned(counts);
    c.minCars = clampCount(c.minCars);
    if (c.minCars > c.standardCars)
        c.standardCars = c.minCars;
    if (c.minCars > c.maxCars)
        c.maxCars = c.minCars;
    return asRecorded(c);
}

} // namespace zq
