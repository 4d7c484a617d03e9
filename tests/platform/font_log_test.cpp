/*
 * Converts TLogFont records to a TFont over a base font and checks which fields come from the
 * record and which stay with the base.
 */
#include "platform/font_log.h"

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::platform;

TEST(FontFromLogFont, TakesWhatTheCanvasFontHoldsAndKeepsColourAndResolution)
{
    TFont base;
    base.Color = 0x123456;
    base.PixelsPerInch = 144;
    // Bold in the base must not survive: the first case, with weight 400, expects an empty style.
    base.Style = fsBold;
    // Weight 650 is not yet bold, while 700 is. Only the low two bits of the pitch byte count:
    // 0x20 beside VARIABLE_PITCH is ignored, and 3, which is neither fixed nor variable, gives the
    // default pitch.
    struct Case
    {
        int weight;
        uint8_t italic, underline, strikeOut, pitch;
        TFontStyles style;
        TFontPitch expectedPitch;
    } cases[] = {
        {400, 0, 0, 0, 0, 0, TFontPitch::fpDefault},
        {700, 1, 0, 0, FIXED_PITCH, fsBold | fsItalic, TFontPitch::fpFixed},
        {650, 0, 1, 1, VARIABLE_PITCH | 0x20, fsUnderline | fsStrikeOut, TFontPitch::fpVariable},
        {900, 0, 0, 0, 3, fsBold, TFontPitch::fpDefault},
    };
    for (const Case &c : cases) {
        TLogFont lf;
        lf.lfHeight = -20;
        lf.lfWidth = 7;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strikeOut;
        lf.lfCharSet = 238;
        lf.lfPitchAndFamily = c.pitch;
        lf.lfFaceName = QStringLiteral("DejaVu Sans Mono");
        const TFont font = FontFromLogFont(lf, base);
        EXPECT_EQ(font.Style, c.style) << c.weight;
        EXPECT_EQ(font.Pitch, c.expectedPitch) << c.weight;
        EXPECT_EQ(font.Height, -20);
        EXPECT_EQ(font.Width, 7);
        EXPECT_EQ(font.Charset, 238);
        EXPECT_EQ(font.Name, QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(font.Color, 0x123456);
        EXPECT_EQ(font.PixelsPerInch, 144);
    }
}
