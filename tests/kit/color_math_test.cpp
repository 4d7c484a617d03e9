#include "kit/color_math.h"

#include <gtest/gtest.h>

using namespace bv;
using namespace kit;

TEST(ColorMath, ShiftAddsToEachByteAndClamps)
{
    struct Case
    {
        TColor color;
        int amount;
        TColor expected;
    } cases[] = {
        {0xF5E6D6, -32, 0xD5C6B6},
        {0xF5E6D6, 32, 0xFFFFF6}, // blue byte clamps at 255
        {0xF5E6D6, -200, 0x2D1E0E},
        {0x101010, -48, 0x000000}, // clamps at 0
        {RGBColor(250, 5, 128), 10, RGBColor(255, 15, 138)},
        {clBtnFace, -16, RGBColor(196, 192, 184)}, // system colours are resolved first
        {clMenuText, 100, 0x646464},
        {0xF5E6D6, 0, 0xF5E6D6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShiftColor(c.color, c.amount), c.expected) << std::hex << c.color << " " << std::dec << c.amount;
}

TEST(ColorMath, BlendWeighsTheFirstColour)
{
    struct Case
    {
        TColor a, b;
        int weight;
        TColor expected;
    } cases[] = {
        {clWhite, clBlack, 255, 0xFEFEFE}, // (255 * 255) div 256
        {clWhite, clBlack, 0, 0x000000},
        {clBlack, clWhite, 0, 0xFEFEFE},
        {clWhite, clBlack, 128, 0x7F7F7F},
        {RGBColor(200, 100, 0), RGBColor(0, 100, 200), 64, RGBColor(50, 99, 149)},
        {clBtnShadow, clBtnFace, 210, RGBColor(142, 141, 140)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BlendColors(c.a, c.b, c.weight), c.expected)
            << std::hex << c.a << " " << c.b << std::dec << " " << c.weight;
}

TEST(ColorMath, LightnessIsMeanOfLargestAndSmallestByte)
{
    EXPECT_EQ(KitColorLightness(0xF5E6D6), 229);
    EXPECT_EQ(KitColorLightness(0x646464), 100);
    EXPECT_EQ(KitColorLightness(0x636363), 99);
    EXPECT_EQ(KitColorLightness(RGBColor(201, 0, 0)), 100); // 201 div 2
    EXPECT_EQ(KitColorLightness(RGBColor(199, 0, 0)), 99);
    EXPECT_EQ(KitColorLightness(clWhite), 255);
    EXPECT_EQ(KitColorLightness(clBtnFace), (212 + 200) / 2);
}

TEST(ColorMath, IntensityWeighsGreenMost)
{
    EXPECT_EQ(ColorIntensity(clWhite), 255); // (76 + 150 + 30) * 255 div 256
    EXPECT_EQ(ColorIntensity(clBlack), 0);
    EXPECT_EQ(ColorIntensity(RGBColor(255, 0, 0)), 75);
    EXPECT_EQ(ColorIntensity(RGBColor(0, 255, 0)), 149);
    EXPECT_EQ(ColorIntensity(RGBColor(0, 0, 255)), 29);
    EXPECT_EQ(ColorIntensity(clBtnShadow), 128);
}
