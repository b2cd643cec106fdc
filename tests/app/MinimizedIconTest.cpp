/*
 * Checks zq::minimizedIconPosition against a client size and an icon size: one axis is varied on
 * its own, then both axes are given different icon dimensions.
 */
#include "app/MinimizedIcon.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int client;
    int expected;
};

// Signed division truncating toward zero: a 0-pixel area gives -31 / 2 = -15, not -16.
constexpr Case kCases[] = {{100, 34}, {99, 34}, {0, -15}, {32, 0}, {33, 1}, {1, -15}, {-1, -16}};

// Every expected value fits (client − 32 + 1) / 2 with truncation. For example, 99 gives 68 / 2 =
// 34, and 100 gives 69 / 2 = 34. Each case is run on x and again on y, with the other axis fixed
// at 50.
TEST(MinimizedIcon, CentresA32PixelIconInEachDirection) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.client);
        EXPECT_EQ(zq::minimizedIconPosition({c.client, 50}, {32, 32}).x(), c.expected);
        EXPECT_EQ(zq::minimizedIconPosition({50, c.client}, {32, 32}).y(), c.expected);
    }
}

TEST(MinimizedIcon, UsesTheIconsOwnWidthAndHeight) {
    // The results are (100 − 16 + 1) / 2 = 42 across and (100 − 48 + 1) / 2 = 26 down, so each
    // axis uses its own icon dimension.
    EXPECT_EQ(zq::minimizedIconPosition({100, 100}, {16, 48}), QPoint(42, 26));
}

} // namespace
