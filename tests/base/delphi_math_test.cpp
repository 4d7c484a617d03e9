#include "base/delphi_math.h"

#include <gtest/gtest.h>
#include <limits>

using namespace bv;

namespace {
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
} // namespace

TEST(DelphiMath, MulDivRoundsHalfAwayFromZeroAndFlagsFailures)
{
    const struct
    {
        int a, b, c, expected;
    } cases[] = {
        {10, 3, 4, 8},   // 7.5
        {-10, 3, 4, -8}, // -7.5: away from zero, not toward +inf
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, -4, -8},
        {-10, -3, 4, 8},
        {3, 1, 2, 2}, // 1.5
        {5, 1, 2, 3}, // 2.5: not to even
        {-5, 1, 2, -3},
        {4, 1, 3, 1},
        {5, 1, 3, 2},
        {-5, 1, 3, -2},
        {12, 96, 72, 16},
        {100, 96, 72, 133},
        {0, 5, 7, 0},
        {7, 0, -3, 0},
        {1, 1, 0, -1},                    // division by zero
        {IntMax, IntMax, IntMax, IntMax}, // the product needs 62 bits
        {IntMax, 2, 1, -1},               // overflow
        {IntMax, -2, 1, -1},
        {IntMin, 1, 1, IntMin},
        {IntMin, -1, 1, -1},
        {IntMin, 1, -1, -1},
        {IntMin, IntMin, IntMin, IntMin},
        {IntMin, IntMin, IntMax, -1},
        {1, 1, IntMin, 0},
        {IntMax, 1, IntMin, -1}, // a genuine -1 (-0.99999...)
        {IntMax, 3, 2, -1},
        {IntMax, 2, 3, 1431655765},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(DelphiMath, RoundGoesHalfToEven)
{
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.5000000001, 3},
        {-2.4999999999, -2},
        {0.49999999999999994, 0}, // the largest double below 0.5
        {1.7, 2},
        {-1.7, -2},
        {2147483646.5, 2147483646},
        {2147483647.4, IntMax},
        {2147483647.5, IntMax}, // saturates
        {1e10, IntMax},
        {-2147483648.5, IntMin},
        {-1e10, IntMin},
        {Inf, IntMax},
        {-Inf, IntMin},
        {NaN, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;

    const struct
    {
        double value;
        int64_t expected;
    } wide[] = {
        {4503599627370495.5, 4503599627370496}, // 2^52 - 0.5, a tie rounding up to even
        {4503599627370494.5, 4503599627370494}, // a tie rounding down to even
        {9007199254740993.0, 9007199254740992}, // not representable; the double is 2^53
        {-9223372036854775808.0, Int64Min},
        {9223372036854775808.0, Int64Max},
        {1e300, Int64Max},
        {-2.5, -2},
        {NaN, 0},
    };
    for (const auto &c : wide)
        EXPECT_EQ(Round64(c.value), c.expected) << c.value;
}

TEST(DelphiMath, TruncAndFracKeepTheSign)
{
    const struct
    {
        double value;
        int trunc;
        double frac;
    } cases[] = {
        {1.75, 1, 0.75}, {-1.75, -1, -0.75}, {-1.25, -1, -0.25}, {0.0, 0, 0.0}, {-0.5, 0, -0.5}, {42.0, 42, 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Trunc(c.value), c.trunc) << c.value;
        EXPECT_EQ(Trunc64(c.value), c.trunc) << c.value;
        EXPECT_EQ(Frac(c.value), c.frac) << c.value;
    }
    EXPECT_EQ(Trunc(2147483647.9), IntMax);
    EXPECT_EQ(Trunc(2147483648.0), IntMax);
    EXPECT_EQ(Trunc(-2147483648.9), IntMin);
    EXPECT_EQ(Trunc(NaN), 0);
    EXPECT_EQ(Trunc64(3e9), 3000000000);
    EXPECT_EQ(Trunc64(-1e30), Int64Min);
}
