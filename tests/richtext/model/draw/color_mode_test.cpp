/*
 * Checks how colours are turned into grey, into printer colours and into the foreground and
 * background of each colour mode. Tables pair an input colour with the exact value expected.
 * System colours are resolved for grey but compared unresolved in some other places, so the
 * fixture fixes their values before each test.
 */
#include "richtext/model/draw/color_mode.h"

#include "platform/sys_color.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Without fixed system colours the grey of a button face or window text would vary with the
// desktop.
class ColorModeTest : public ::testing::Test
{
protected:
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
};

TEST_F(ColorModeTest, GrayLevelWeighsTheChannelsAndRounds)
{
    EXPECT_EQ(ColorToGrayLevel(bv::clBlack), 0);
    EXPECT_EQ(ColorToGrayLevel(bv::clWhite), 255);
    EXPECT_EQ(ColorToGrayLevel(bv::clRed), 76);      // 0.3 is a hair below 3/10: 76.4999...
    EXPECT_EQ(ColorToGrayLevel(bv::clLime), 150);    // 150.45
    EXPECT_EQ(ColorToGrayLevel(bv::clBlue), 28);     // 28.05
    // 0.3 x 212 + 0.59 x 208 + 0.11 x 200 = 208.32, rounded to 208.
    EXPECT_EQ(ColorToGrayLevel(bv::clBtnFace), 208); // resolved first: R 0xD4, G 0xD0, B 0xC8 give 208.32
}

TEST_F(ColorModeTest, GrayKeepsNoneAndCapsWhite)
{
    EXPECT_EQ(ColorToGray(bv::clNone), bv::clNone);
    EXPECT_EQ(ColorToGray(bv::clWhite), 0xFFFFFF);
    // The grey level 76 is 0x4C, repeated in the three channels.
    EXPECT_EQ(ColorToGray(bv::clRed), 0x4C4C4C);
    EXPECT_EQ(ColorToGray(bv::clWindowText), 0);
}

TEST_F(ColorModeTest, PrinterSystemColorReplacesOnlySixSystemColours)
{
    // The last three entries must come back unchanged; the highlight colour even stays an
    // unresolved system colour.
    const std::pair<bv::TColor, bv::TColor> cases[] = {
        {bv::clScrollBar, 0xC0C0C0},        {bv::clBtnFace, 0xC0C0C0}, {bv::clWindow, 0xFFFFFF},
        {bv::clBtnHighlight, 0xFFFFFF},     {bv::clWindowText, 0},     {bv::clBtnShadow, 0x808080},
        {bv::clHighlight, bv::clHighlight}, {bv::clRed, bv::clRed},    {bv::clNone, bv::clNone},
    };
    for (const auto &[color, expected] : cases)
        EXPECT_EQ(PrinterSystemColor(color), expected) << std::hex << color;
}

// One input colour and mode with the results expected for foreground and background, which can
// differ.
struct ModeCase
{
    bv::TColor color;
    TDVColorMode mode;
    bv::TColor fore, back;
};

TEST_F(ColorModeTest, ForegroundAndBackgroundByMode)
{
    // The two results part in the black modes: a colour that is not exactly white becomes black in
    // front and white behind. An absent colour stays absent in front yet turns white behind.
    // 0xFEFFFF, one step short of white, already counts as not white.
    const ModeCase cases[] = {
        {bv::clNone, dvcmColor, bv::clNone, bv::clNone},
        {bv::clNone, dvcmGrayScale, bv::clNone, bv::clNone},
        {bv::clNone, dvcmBlackAndWhite, bv::clNone, bv::clWhite},
        {bv::clHighlight, dvcmColor, bv::clHighlight, bv::clHighlight},
        {bv::clBtnFace, dvcmPrinterColor, 0xC0C0C0, 0xC0C0C0},
        {bv::clRed, dvcmPrinterColor, bv::clRed, bv::clRed},
        {bv::clBtnShadow, dvcmGrayScale, 0x808080, 0x808080},
        {bv::clRed, dvcmGrayScale, 0x4C4C4C, 0x4C4C4C},
        {bv::clWindow, dvcmBlackAndWhite, bv::clBlack, bv::clWhite}, // a system white is not white here
        {bv::clWhite, dvcmBlackAndWhite, bv::clWhite, bv::clWhite},
        {0xFEFFFF, dvcmBlackOnWhite, bv::clBlack, bv::clWhite},
        {bv::clRed, dvcmBlackOnWhite, bv::clBlack, bv::clWhite},
    };
    for (const ModeCase &c : cases) {
        EXPECT_EQ(ColorForColorMode(c.color, c.mode), c.fore) << std::hex << c.color << " mode " << int(c.mode);
        EXPECT_EQ(BackColorForColorMode(c.color, c.mode), c.back) << std::hex << c.color << " mode " << int(c.mode);
    }
}

} // namespace
} // namespace dv
