#include "CarCountRule.h"

#include "ValueRules.h"

namespace zq {

namespace {
constexpr std::uint32_t kFewest = kCarCountRange.min;
constexpr std::uint32_t kMost = kCarCountRange.max;

std::uint32_t clampCount(std::uint32_t n) {
    if (n < kFewest)
        return kFewest;
    return n > kMost ? kMost : n;
}
} // namespace

CarCounts afterStandardCarsEdit(CarCounts c) {
    c.standardCars = clampCount(c.standardCars);
    if (c.standardCars > c.maxCars)
        c.maxCars = c.standardCars;
    else if (c.standardCars < c.minCars)
        c.minCars = c.standardCars;
    return c;
}

CarCounts afterMaxCarsEdit(CarCounts c) {
    c.maxCars = clampCount(c.maxCars);
    if (c.maxCars < c.standardCars)
        c.standardCars = c.maxCars;
    if (c.maxCars < c.minCars)
        c.minCars = c.maxCars;
    return c;
}

CarCounts afterMinCarsEdit(CarCounts c) {
    c.minCars = clampCount(c.minCars);
    if (c.minCars > c.standardCars)
        c.standardCars = c.minCars;
    if (c.minCars > c.maxCars)
        c.maxCars = c.minCars;
    return c;
}

} // namespace zq
