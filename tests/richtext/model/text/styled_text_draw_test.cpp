/*
 * Draws short runs into a small image and reads the pixels back to see where glyphs, backgrounds,
 * symbols and lines ended up. The fixture ties the image, painter and canvas together and passes
 * each run to DrawStyledText with a fixed style number and position. Fixed metrics put characters
 * 6 pixels apart, so the expected glyph positions can be worked out by hand. Drawing can leave the
 * canvas with a clear brush, which is why tests that draw repeatedly set the brush and refill the
 * image themselves.
 */
#include "richtext/model/text/styled_text_draw.h"

#include "platform/sys_color.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/character_marks.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/nt_platform.h"
#include "richtext/model/text/text_draw_sheet_fake.h"
#include "support/test_colors.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::Canvas;
using bv::platform::TBrushStyle;
using bv::platform::TextMetricsSource;

using bvtest::Blue;
using bvtest::Green;
using bvtest::Red;

// An 80 x 20 white image under a fixed-metrics canvas (em 12: characters 6 wide, glyph boxes 5 wide from
// y 3 to 11, cells 15 high) whose font is red on a blue brush, as the style sheet leaves it.
class StyledTextDraw : public ::testing::Test
{
protected:
    StyledTextDraw() : FImage(80, 20, QImage::Format_RGB32)
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        FImage.fill(Qt::white);
        FPainter.begin(&FImage);
        FCanvas = std::make_unique<Canvas>(&FPainter, TextMetricsSource::Fixed);
        FCanvas->Font().Height = -12;
        FCanvas->Font().Color = Red;
        FCanvas->Brush().Color = Blue;
    }
    // Puts back the two globals that tests change, also when a test ends early on a failed
    // assertion.
    ~StyledTextDraw() override
    {
        SpecialCharacterDisplay = 15;
        DVIsNTPlatform = true;
    }

    // The box starts at x 10 and is 15 high. The width includes spaceBefore, so a gap of 4 in a
    // width of 20 puts the text at x 14 and ends the box after x 29.
    void Draw(const QByteArray &text, int spaceBefore, int width, TDVTextDrawStates state = {}, bool printing = false,
              bool fitWidth = false, TDVBiDiMode bidi = dvbdUnspecified)
    {
        DrawStyledText(FStyle, text, *FCanvas, 3, spaceBefore, 10, 0, width, 15, FSheet, state, printing, fitWidth,
                       dvcmColor, bidi);
    }

    // Painting is ended for the read and begun again on the same image, so the canvas can go on
    // using its painter.
    bv::TColor At(int x, int y)
    {
        FPainter.end();
        const bv::TColor c = bv::platform::FromQColor(FImage.pixelColor(x, y));
        FPainter.begin(&FImage);
        return c;
    }

    // The left edges of the red glyph boxes on row 5.
    std::vector<int> GlyphStarts()
    {
        std::vector<int> starts;
        for (int x = 0; x < 80; ++x)
            if (At(x, 5) == Red && (x == 0 || At(x - 1, 5) != Red))
                starts.push_back(x);
        return starts;
    }

    // The order matters: members are destroyed in reverse, so the canvas goes before the painter
    // it points to, and the painter before the image it paints on.
    QImage FImage;
    QPainter FPainter;
    std::unique_ptr<Canvas> FCanvas;
    TFontInfo FStyle;
    TextDrawSheetFake FSheet;
};

TEST_F(StyledTextDraw, ScreenTextFollowsItsGapAndTheGapTakesTheBrush)
{
    Draw("ab", 4, 20);
    EXPECT_EQ(GlyphStarts(), (std::vector<int>{14, 20}));
    // Row 1 lies above the glyph boxes, so it shows the background alone. The gap covers x 10 to
    // 13 and the two cells x 14 to 25.
    EXPECT_EQ(At(10, 1), Blue); // the gap
    EXPECT_EQ(At(13, 14), Blue);
    EXPECT_EQ(At(25, 1), Blue); // the text's opaque cell
    EXPECT_EQ(At(26, 1), bv::clWhite);
    EXPECT_EQ(At(9, 1), bv::clWhite);
    EXPECT_EQ(FCanvas->Brush().Style, TBrushStyle::bsClear);
    EXPECT_TRUE(FSheet.Calls.empty());
}

TEST_F(StyledTextDraw, TheGapOfAnEmptySelectedRunIsPaintedUnselected)
{
    Draw(QByteArray(), 4, 4, {tdsSelected, tdsFocused});
    ASSERT_EQ(FSheet.Calls.size(), 1u);
    EXPECT_EQ(FSheet.Calls[0].styleNo, 3);
    // The selected state was taken out before the sheet was asked for colours, and the focused
    // state was kept.
    EXPECT_EQ(FSheet.Calls[0].drawState, (TDVTextDrawStates{tdsFocused}));
    EXPECT_FALSE(FSheet.Calls[0].printing);
    // The fixture's brush is blue, so green shows that the gap was painted after the call to the
    // sheet.
    EXPECT_EQ(At(10, 5), Green);
    EXPECT_EQ(At(13, 5), Green);
    EXPECT_EQ(At(14, 5), bv::clWhite);

    Draw("a", 4, 10, {tdsSelected, tdsFocused}); // a selected run with text keeps its selection colours
    // Still the one call from the empty run.
    EXPECT_EQ(FSheet.Calls.size(), 1u);
}

TEST_F(StyledTextDraw, PrintingStretchesOrSpacesTheCharacters)
{
    struct Case
    {
        const char *text;
        int extra;
        bool fitWidth;
        TDVBiDiMode bidi;
        // The box is 23 wide and three characters need 18. Stretching gives advances of 7, 8 and
        // 8, so the glyphs start at 10, 17 and 25 and the last cell ends with the box at 33.
        std::vector<int> starts;
    } cases[] = {
        {"abc", 0, true, dvbdUnspecified, {10, 17, 25}},  // 5 units short: 1, 2 and 2 added
        {"abc", 2, false, dvbdUnspecified, {10, 18, 26}}, // the character extra between them
        {"abc", 0, false, dvbdUnspecified, {10, 16, 22}}, // nothing to spread
        {"a", 0, true, dvbdUnspecified, {10}},            // one character: plain output
        {"abc", 0, true, dvbdLeftToRight, {10, 16, 22}},  // with a reading order: plain output
    };
    for (const Case &c : cases) {
        FImage.fill(Qt::white);
        // The draw before may have left the brush clear, and then the box would not be filled.
        FCanvas->Brush().Style = TBrushStyle::bsSolid;
        FCanvas->SetTextCharacterExtra(c.extra);
        Draw(c.text, 0, 23, {}, true, c.fitWidth, c.bidi);
        EXPECT_EQ(GlyphStarts(), c.starts) << c.text << " " << c.extra << c.fitWidth;
        // Spreading the characters must not leave a changed character extra on the canvas.
        EXPECT_EQ(FCanvas->GetTextCharacterExtra(), c.extra);
        if (c.bidi == dvbdUnspecified) {
            EXPECT_EQ(At(32, 14), Blue) << "the whole box is filled first";
        }
    }
}

TEST_F(StyledTextDraw, PrintingLeavesTheGapAndSpecialCharactersAlone)
{
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    Draw("a b", 4, 30, {tdsShowSpecialCharacters}, true);
    // The text starts after the gap at 14. The space at 20 gets no symbol when printing, although
    // the draw state asks for it.
    EXPECT_EQ(GlyphStarts(), (std::vector<int>{14, 26}));
    EXPECT_EQ(At(10, 5), bv::clWhite);
}

TEST_F(StyledTextDraw, SpacesAndNonBreakingSpacesShownBySymbols)
{
    struct Case
    {
        QByteArray text;
        bool unicode;
        // Bit 1 asks for symbols on spaces and bit 2 for those on no-break spaces. The characters
        // stand at 10, 16, 22, 28 and 34, so a missing 16 or 28 means that no symbol was drawn
        // there.
        uint8_t display;
        bool nt;
        std::vector<int> starts;
    } cases[] = {
        {"a b\xA0"
         "c",
         false,
         15,
         true,
         {10, 16, 22, 28, 34}},
        {"a b\xA0"
         "c",
         false,
         1,
         true,
         {10, 16, 22, 34}},
        {"a b\xA0"
         "c",
         false,
         2,
         true,
         {10, 22, 28, 34}},
        {"a b\xA0"
         "c",
         false,
         4,
         true,
         {10, 22, 34}}, // neither kind asked for
        {WideStringToRawUnicode(QStringLiteral("a b\u00A0c")), true, 15, true, {10, 16, 22, 28, 34}},
        // without the placement, spaces alone get their symbol
        {WideStringToRawUnicode(QStringLiteral("a b\u00A0c")), true, 15, false, {10, 16, 22, 34}},
        {WideStringToRawUnicode(QStringLiteral("a b\u00A0c")), true, 2, false, {10, 22, 34}},
    };
    for (const Case &c : cases) {
        FImage.fill(Qt::white);
        FStyle.Unicode = c.unicode;
        SpecialCharacterDisplay = c.display;
        DVIsNTPlatform = c.nt;
        // A clear brush keeps the cells' backgrounds out of the picture, which leaves just the red
        // boxes to find.
        FCanvas->Brush().Style = TBrushStyle::bsClear;
        Draw(c.text, 0, 30, {tdsShowSpecialCharacters});
        EXPECT_EQ(GlyphStarts(), c.starts) << c.unicode << int(c.display) << c.nt;
    }
    FImage.fill(Qt::white);
    FStyle.Unicode = false;
    SpecialCharacterDisplay = 15;
    Draw("a b", 0, 30); // not asked for by the draw state
    EXPECT_EQ(GlyphStarts(), (std::vector<int>{10, 22}));
}

TEST_F(StyledTextDraw, SymbolsFollowTheVisualOrder)
{
    FStyle.Unicode = true;
    SpecialCharacterDisplay = 1;
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    // alef, no-break space, bet, space, gimel, shown right to left: gimel 10, the space's symbol 16, bet 22,
    // the no-break space (no symbol asked for) 28, alef 34
    Draw(WideStringToRawUnicode(QStringLiteral("\u05D0\u00A0\u05D1 \u05D2")), 0, 40, {tdsShowSpecialCharacters});
    // Counted in storage order the space is the fourth character and would have its symbol at 28.
    // In visual order it is the second, at 16.
    EXPECT_EQ(GlyphStarts(), (std::vector<int>{10, 16, 22, 34}));
}

TEST_F(StyledTextDraw, SymbolDrawingKeepsTheBrush)
{
    FCanvas->Brush().Color = Blue;
    // Called directly with the text at x 0, so the space and its symbol are at x 6. The letters
    // themselves are not drawn.
    DrawSpecialCharacters(*FCanvas, "a b", 0, 0, 0, 20);
    EXPECT_EQ(FCanvas->Brush().Color, Blue);
    EXPECT_EQ(FCanvas->Brush().Style, TBrushStyle::bsSolid);
    EXPECT_EQ(At(7, 1), bv::clWhite); // the symbol was drawn without a background
    EXPECT_EQ(At(6, 5), Red);
}

TEST_F(StyledTextDraw, UnderlinedFontsUnderlineTheGapAndOverlinesSpanTheBox)
{
    FCanvas->Brush().Style = TBrushStyle::bsClear;
    FCanvas->Font().Style = bv::platform::fsUnderline;
    Draw("ab", 4, 20);
    // the underline lies 1 pixel below the baseline (row 12): row 13
    for (int x = 10; x <= 14; ++x)
        EXPECT_EQ(At(x, 13), Red) << x;
    EXPECT_EQ(At(9, 13), bv::clWhite);
    // The pen used for the line under the gap is left solid.
    EXPECT_EQ(FCanvas->Pen().Style, bv::platform::TPenStyle::psSolid);
    EXPECT_EQ(At(10, 0), bv::clWhite);

    FImage.fill(Qt::white);
    // Turns the underline off, so that row 13 can show that an overline alone draws nothing there.
    FCanvas->Font().Style = 0;
    FStyle.StyleEx = {dvfsOverline};
    Draw("ab", 4, 20);
    EXPECT_EQ(At(10, 0), Red);
    // The overline runs along the top row over the whole width of 20, gap included: x 10 to 29.
    EXPECT_EQ(At(29, 0), Red);
    EXPECT_EQ(At(30, 0), bv::clWhite);
    EXPECT_EQ(At(10, 13), bv::clWhite);
}

} // namespace
} // namespace dv
