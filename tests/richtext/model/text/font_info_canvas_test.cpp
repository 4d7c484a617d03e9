/*
 * Checks how a text style is carried over to a canvas: the font description, the font itself,
 * reading order and character spacing, and the colours for a draw state. The canvases have no
 * painter and use fixed metrics, so the widths do not depend on installed fonts. Several tests
 * first put leftover values on the canvas or in the structure, to show which of them a call
 * overwrites and which it leaves alone. Sizes are in points and become negative pixel heights
 * through the pixels per inch of the canvas or of the style's collection.
 */
#include "richtext/model/text/font_info_canvas.h"

#include "platform/sys_color.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/text/text_draw_sheet_fake.h"
#include "support/test_colors.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TBrushStyle;
using bv::platform::TextMetricsSource;
using bv::platform::TLogFont;

TEST(FillLogFont, SizeInPixelsOfTheCanvasOrOfTheCollection)
{
    TFontInfos styles;
    // The collection's resolution counts only if the last argument of FillLogFont is true and the
    // value is not 0. Otherwise the canvas decides.
    styles.OwnPixelsPerInch = 600;
    TFontInfo &style = *styles.Add();
    style.FontName = QStringLiteral("DejaVu Sans");
    style.Size = 10;
    style.Style = {fsBold, fsUnderline};
    style.Charset = 204;
    Canvas canvas(nullptr, TextMetricsSource::Fixed);

    TLogFont lf;
    // A leftover value that the call has to reset to 0.
    lf.lfQuality = 5;
    FillLogFont(style, lf, canvas, false);
    // 10 points at 96 pixels per inch are 13.33 pixels, rounded to 13. The minus sign means the
    // height of the characters without the internal leading.
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    EXPECT_EQ(lf.lfCharSet, 204);
    EXPECT_EQ(lf.lfQuality, 0);
    EXPECT_EQ(lf.lfFaceName, QStringLiteral("DejaVu Sans"));

    FillLogFont(style, lf, canvas, true);
    // 10 points at the collection's 600 pixels per inch are 83.33 pixels.
    EXPECT_EQ(lf.lfHeight, -83);
    styles.OwnPixelsPerInch = 0;
    FillLogFont(style, lf, canvas, true);
    EXPECT_EQ(lf.lfHeight, -13);

    TFontInfo loose; // no collection: the canvas decides
    loose.Size = 12;
    loose.Style = {fsItalic, fsStrikeOut};
    loose.FontName = QString(40, QLatin1Char('x'));
    canvas.Font().PixelsPerInch = 120;
    FillLogFont(loose, lf, canvas, true);
    // 12 points at 120 pixels per inch are 20 pixels. The last argument is true, but there is no
    // collection to take a resolution from.
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    // A Windows face name has room for 32 characters including the terminating zero, so the 40
    // given are cut to 31.
    EXPECT_EQ(lf.lfFaceName.size(), 31);
}

TEST(ApplyToCanvas, ChangesTheFontButNotItsColour)
{
    TFontInfos styles;
    TFontInfo &style = *styles.Add();
    style.FontName = QStringLiteral("DejaVu Serif");
    style.Size = 12;
    style.Style = {fsItalic};
    style.Charset = 161;
    // Differs from the colour set on the canvas below, which has to survive the call.
    style.Color = 0x0000FF;
    Canvas canvas(nullptr, TextMetricsSource::Fixed);
    canvas.Font().Color = 0x123456;
    canvas.Font().Width = 9; // left over from a scaled style

    ApplyToCanvas(style, canvas, dvbdUnspecified, true);
    EXPECT_EQ(canvas.Font().Name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(canvas.Font().Height, -16);
    EXPECT_EQ(canvas.Font().Style, bv::platform::fsItalic);
    EXPECT_EQ(canvas.Font().Charset, 161);
    EXPECT_EQ(canvas.Font().Width, 0);
    EXPECT_EQ(canvas.Font().Color, 0x123456);

    // The name on the canvas keeps its spelling, while the new size is still applied: 12 points at
    // 72 pixels per inch are 12 pixels.
    style.FontName = QStringLiteral("dejavu serif"); // the face name is compared ignoring case
    styles.OwnPixelsPerInch = 72;
    ApplyToCanvas(style, canvas, dvbdUnspecified, true);
    EXPECT_EQ(canvas.Font().Name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(canvas.Font().Height, -12);
}

TEST(ApplyToCanvas, CharScaleStretchesTheAverageCharacterWidth)
{
    TFontInfo style;
    style.Size = 9; // 12 pixels at 96 pixels per inch: the fixed metrics give characters 6 wide
    style.CharScale = 150;
    style.Style = {fsBold};
    Canvas canvas(nullptr, TextMetricsSource::Fixed);
    ApplyToCanvas(style, canvas, dvbdUnspecified, false);
    EXPECT_EQ(canvas.Font().Height, -12);
    EXPECT_EQ(canvas.Font().Width, 10); // bold average 7, times 1.5, truncated
    EXPECT_EQ(canvas.Font().Style, bv::platform::fsBold);
    // The fixed metrics make a bold character one pixel wider than a regular one, 7 against 6. A
    // font width of 10 therefore gives 11 per character and 22 for two.
    EXPECT_EQ(canvas.TextWidth(u"ab"), 22);

    style.CharScale = 100;
    // A scale of 100 clears the width set before, so the two characters are back to 7 pixels each.
    ApplyToCanvas(style, canvas, dvbdUnspecified, false);
    EXPECT_EQ(canvas.TextWidth(u"ab"), 14);
}

TEST(ApplyBiDiToCanvas, CharSpacingOnlyWithoutAReadingOrder)
{
    constexpr unsigned rtl = bv::platform::TA_RTLREADING;
    struct Case
    {
        // The style's own reading order wins over the default, which applies only where the style
        // leaves it unspecified.
        TDVBiDiMode styleMode, defaultMode;
        unsigned alignBefore;
        // The style's spacing of 2 is used if neither mode gives a reading order. With one the
        // spacing becomes 0.
        int extra;
        // With no reading order the alignment flags on the canvas stay, except for the
        // right-to-left bit. With one they are replaced altogether, so 77 is lost.
        unsigned align;
    } cases[] = {
        {dvbdUnspecified, dvbdUnspecified, 77, 2, 77},
        // A right-to-left paragraph drawn before leaves its reading order on the canvas: text with no reading
        // order of its own reads left to right all the same.
        {dvbdUnspecified, dvbdUnspecified, 77 | rtl, 2, 77},
        {dvbdLeftToRight, dvbdUnspecified, 77, 0, bv::platform::TA_LEFT},
        {dvbdUnspecified, dvbdLeftToRight, 77, 0, bv::platform::TA_LEFT},
        {dvbdRightToLeft, dvbdLeftToRight, 77, 0, rtl},
        {dvbdUnspecified, dvbdRightToLeft, 77, 0, rtl},
    };
    for (const Case &c : cases) {
        TFontInfo style;
        style.CharSpacing = 2;
        style.BiDiMode = c.styleMode;
        Canvas canvas(nullptr, TextMetricsSource::Fixed);
        canvas.SetTextAlign(c.alignBefore);
        // Neither 0 nor the style's 2, so a call that left the spacing alone would fail in each
        // case.
        canvas.SetTextCharacterExtra(5);
        ApplyBiDiToCanvas(style, canvas, c.defaultMode);
        EXPECT_EQ(canvas.GetTextCharacterExtra(), c.extra) << c.styleMode << c.defaultMode << c.alignBefore;
        EXPECT_EQ(canvas.GetTextAlign(), c.align) << c.styleMode << c.defaultMode << c.alignBefore;
    }
}

using bvtest::Grey;
using bvtest::Navy;
using bvtest::Red;
using bvtest::Yellow;

TEST(ApplyColors, ChoosesTheColoursForTheDrawState)
{
    // Fixes the system colours, because the printer colour case expects particular values for
    // clWindowText and clBtnFace.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    TextDrawSheetFake sheet;
    // Small distinct numbers show which sheet colour was taken. The cases read them as selection
    // background and text, inactive selection background and text, and hover text.
    sheet.Colors = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005};
    const TDVTextDrawStates selected{tdsSelected}, selectedFocused{tdsSelected, tdsFocused}, hot{tdsHot};
    struct Case
    {
        const char *name;
        bv::TColor color, backColor, hoverColor, hoverBackColor;
        // The state is looked at before the colour mode: the inactive selection keeps its sheet
        // colours even though that case prints in black on white. With an empty state and no
        // printing, the mode has no effect.
        TDVTextDrawStates state;
        bool printing;
        TDVColorMode mode;
        // These two replace the sheet's values for each case. With clNone an inactive selection
        // keeps the style's text colour, and hot text without a hover colour of its own does the
        // same.
        bv::TColor sheetInactiveText, sheetHover;
        // For hot text the brush is the style's hover background even if that is clNone; the
        // normal background is not used in its place.
        bv::TColor font, brush;
    } cases[] = {
        {"focused selection", Red, Yellow, bv::clNone, bv::clNone, selectedFocused, false, dvcmColor, 4, 5, 2, 1},
        {"inactive selection", Red, Yellow, bv::clNone, bv::clNone, selected, true, dvcmBlackOnWhite, 4, 5, 4, 3},
        {"inactive, no text colour", Red, Yellow, bv::clNone, bv::clNone, selected, false, dvcmColor, bv::clNone, 5,
         Red, 3},
        {"hot", Red, Yellow, Navy, Grey, hot, false, dvcmColor, 4, 5, Navy, Grey},
        {"hot, sheet colour", Red, Yellow, bv::clNone, bv::clNone, hot, false, dvcmColor, 4, 5, 5, bv::clNone},
        {"hot, no colour", Red, Yellow, bv::clNone, Grey, hot, false, dvcmColor, 4, bv::clNone, Red, Grey},
        {"screen", Red, Yellow, Navy, Grey, {}, false, dvcmBlackAndWhite, 4, 5, Red, Yellow},
        {"print colour",
         bv::clWindowText,
         bv::clBtnFace,
         0,
         0,
         {},
         true,
         dvcmColor,
         4,
         5,
         bv::clWindowText,
         bv::clBtnFace},
        {"printer colour",
         bv::clWindowText,
         bv::clBtnFace,
         0,
         0,
         {},
         true,
         dvcmPrinterColor,
         4,
         5,
         bv::clBlack,
         0xC0C0C0},
        {"grey scale", Red, Yellow, 0, 0, {}, true, dvcmGrayScale, 4, 5, 0x4C4C4C, 0xE3E3E3},
        {"black and white, white text",
         bv::clWhite,
         bv::clNone,
         0,
         0,
         {},
         true,
         dvcmBlackAndWhite,
         4,
         5,
         bv::clWhite,
         bv::clNone},
        {"black and white, other text",
         Yellow,
         bv::clNone,
         0,
         0,
         {},
         true,
         dvcmBlackAndWhite,
         4,
         5,
         bv::clBlack,
         bv::clNone},
        {"black and white, dark on light",
         bv::clBlack,
         Yellow,
         0,
         0,
         {},
         true,
         dvcmBlackAndWhite,
         4,
         5,
         bv::clBlack,
         bv::clWhite},
        {"black and white, light on dark",
         bv::clWhite,
         Navy,
         0,
         0,
         {},
         true,
         dvcmBlackAndWhite,
         4,
         5,
         bv::clWhite,
         bv::clBlack},
        {"black on white", Red, Yellow, 0, 0, {}, true, dvcmBlackOnWhite, 4, 5, bv::clBlack, bv::clNone},
    };
    for (const Case &c : cases) {
        TFontInfo style;
        style.Color = c.color;
        style.BackColor = c.backColor;
        style.HoverColor = c.hoverColor;
        style.HoverBackColor = c.hoverBackColor;
        sheet.Colors.InactiveSelTextColor = c.sheetInactiveText;
        sheet.Colors.HoverColor = c.sheetHover;
        Canvas canvas(nullptr, TextMetricsSource::Fixed);
        ApplyColors(style, canvas, sheet, c.state, c.printing, c.mode);
        EXPECT_EQ(canvas.Font().Color, c.font) << c.name;
        EXPECT_EQ(canvas.Brush().Color, c.brush) << c.name;
        // A background of clNone has to give a clear brush, as a solid one would paint over what
        // lies behind the text.
        EXPECT_EQ(canvas.Brush().Style, c.brush == bv::clNone ? TBrushStyle::bsClear : TBrushStyle::bsSolid) << c.name;
    }
}

} // namespace
} // namespace dv
