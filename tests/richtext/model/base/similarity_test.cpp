/*
 * Pins the scores that tell how alike two numbers or two colours are. A score starts from a weight
 * or bonus and drops with the difference, and it may go below zero.
 */
#include "richtext/model/base/similarity.h"

#include "platform/sys_color.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

struct ValueCase
{
    int32_t reference, value, weight, expected;
};

TEST(ScoreValueSimilarity, FallsLinearlyWithTheRelativeDifference)
{
    // The score is weight * (1 - |value - reference| / |reference|): for 10 and 15 at weight 100
    // that is 100 * (1 - 5/10) = 50. A reference of 0 divides by 1 instead, so 0 and 3 give 100 *
    // (1 - 3) = -200.
    const ValueCase cases[] = {
        {0, 0, 100, 100},    {0, 3, 100, -200}, {0, -3, 100, -200}, {10, 15, 100, 50},
        {10, 30, 100, -100}, {10, 10, 7, 7},    {-10, -5, 100, 50}, {4, 5, 10, 8}, // 7.5 rounds to even 8
        {8, 9, 20, 18},      {8, 7, 4, 4},                                         // 3.5 rounds to even 4
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(ScoreValueSimilarity(c.reference, c.value, c.weight), c.expected)
            << c.reference << " " << c.value << " " << c.weight;
}

struct ColorCase
{
    bv::TColor a, b;
    int32_t weight, bonus, expected;
};

TEST(ScoreColorSimilarity, ScoresChannelsAndBrightness)
{
    // Two clNone score three weights plus the bonus, 3 * 10000 + 50000 = 80000, and a single
    // clNone scores 0. Otherwise each channel takes off weight * difference / 255, so a weight of
    // 255 makes one step cost one point.
    const ColorCase cases[] = {
        {bv::clNone, bv::clNone, 10000, 50000, 80000},
        {bv::clNone, bv::clBlack, 10000, 50000, 0},
        {bv::clBlack, bv::clNone, 10000, 50000, 0},
        {bv::clBlack, bv::clBlack, 10000, 50000, 50000},
        {bv::clBlack, bv::clWhite, 3333, 3000, -9999},
        // 64 is not bright yet: a colour of three 64s earns the bonus together with black.
        {bv::RGBColor(64, 64, 64), bv::clBlack, 255, 7, -3 * 64 + 7},
        {bv::RGBColor(65, 0, 0), bv::clBlack, 255, 7, -65},
        // The division truncates toward zero per channel: 1 * 100 / 255 is 0.
        {bv::RGBColor(1, 1, 1), bv::clBlack, 100, 0, 0},
    };
    for (const ColorCase &c : cases)
        EXPECT_EQ(ScoreColorSimilarity(c.a, c.b, c.weight, c.bonus), c.expected) << std::hex << c.a << " " << c.b;
}

TEST(ScoreColorSimilarity, ResolvesSystemColours)
{
    // Fixing the source keeps the result independent of the desktop's palette.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    const bv::TColor window = bv::platform::SysColor(bv::COLOR_WINDOW);
    EXPECT_EQ(ScoreColorSimilarity(bv::clWindow, window, 3333, 3000), 3000);
    EXPECT_EQ(ScoreColorSimilarity(bv::clWindow, bv::clBlack, 3333, 3000),
              ScoreColorSimilarity(window, bv::clBlack, 3333, 3000));
}

} // namespace
} // namespace dv
