/*
 * Checks the rounding helpers: Round takes halves to the even neighbour, saturates at the int64_t
 * limits and turns NaN into zero; RoundInt saturates at the int limits; Trunc drops the fraction
 * toward zero.
 */
#include "classlib/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mosaro;

TEST(Numbers, RoundsHalfToEven) {
    const struct {
        double in;
        int64_t out;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},       {-0.5, 0},     {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e10 + 0.5, 10000000000}, {-7.0, -7},
    };
    for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Numbers, RoundSaturatesAndIgnoresNaN) {
    EXPECT_EQ(Round(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Round(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Round(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(RoundInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundInt(-3.5), -4);
    EXPECT_EQ(Trunc(-3.9), -3);
}
