/*
 * Checks the font arithmetic of a Canvas that has no painter and takes its metrics from
 * TextMetricsSource::Fixed, so the expected numbers can be worked out by hand. A font set through
 * Font() comes back as pixel metrics and text extents. The last two tests measure no text: they
 * check how point sizes, pixel heights and PixelsPerInch convert into each other.
 */
#include "base/delphi_math.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::platform;

namespace {

TTextMetric MetricsOf(const TFont &font)
{
    Canvas canvas(nullptr, TextMetricsSource::Fixed);
    canvas.Font() = font;
    TTextMetric m;
    EXPECT_TRUE(canvas.GetTextMetrics(m));
    return m;
}

} // namespace

TEST(CanvasFixedMetrics, FollowFromThePixelHeight)
{
    // Height -12 gives ascent 12, descent 12 / 4 = 3 and average width 12 / 2 = 6; bold adds one
    // pixel to the average, and the maximum is twice the average. Height 0 measures like -12, and
    // a nonzero Width replaces the average. At -1 the average stays at 1 while the descent drops
    // to 0.
    struct Case
    {
        int height;
        TFontStyles style;
        int width;
        int ascent, descent, internal, external, ave, max;
    } cases[] = {
        {-12, 0, 0, 12, 3, 3, 1, 6, 12}, {-12, fsBold, 0, 12, 3, 3, 1, 7, 14},
        {0, 0, 0, 12, 3, 3, 1, 6, 12},   {20, 0, 0, 16, 4, 4, 2, 8, 16}, // a positive height is the cell height
        {-16, 0, 3, 16, 4, 4, 2, 3, 6},  {-1, 0, 0, 1, 0, 0, 0, 1, 2},
    };
    for (const auto &c : cases) {
        TFont font;
        font.Height = c.height;
        font.Style = c.style;
        font.Width = c.width;
        const TTextMetric m = MetricsOf(font);
        SCOPED_TRACE(c.height);
        EXPECT_EQ(m.tmAscent, c.ascent);
        EXPECT_EQ(m.tmDescent, c.descent);
        EXPECT_EQ(m.tmHeight, c.ascent + c.descent);
        EXPECT_EQ(m.tmInternalLeading, c.internal);
        EXPECT_EQ(m.tmExternalLeading, c.external);
        EXPECT_EQ(m.tmAveCharWidth, c.ave);
        EXPECT_EQ(m.tmMaxCharWidth, c.max);
        EXPECT_EQ(m.tmWeight, (c.style & fsBold) ? 700 : 400);
    }
}

TEST(CanvasFixedMetrics, ExtentsCountEveryCharacterAndTheCharacterExtra)
{
    Canvas canvas(nullptr, TextMetricsSource::Fixed);
    canvas.Font().Height = -12; // advance 6, ideographs 12
    const QString text = QStringLiteral("a\u200Bb\u4E00") + QString::fromUcs4(U"\U0001F600", 1) + "c";
    // Extents are indexed by UTF-16 unit, seven here. The zero-width space still advances 6, and
    // both halves of the surrogate pair carry the same extent. A limit of 29 lies between 18 and
    // 30, so 3 units fit; one equal to an extent (24 with extra 2) still admits it, and -1 sets no
    // limit.
    struct Case
    {
        int extra;
        int maxExtent;
        int fit;
        std::vector<int> extents;
    } cases[] = {
        {0, -1, 7, {6, 12, 18, 30, 36, 36, 42}}, {0, 29, 3, {6, 12, 18, 30, 36, 36, 42}},
        {0, 36, 6, {6, 12, 18, 30, 36, 36, 42}}, // both halves of the pair fit together
        {2, 24, 3, {8, 16, 24, 38, 46, 46, 54}}, // the pair takes the extra once
        {0, 0, 0, {6, 12, 18, 30, 36, 36, 42}},
    };
    for (const auto &c : cases) {
        canvas.SetTextCharacterExtra(c.extra);
        int fit = -1;
        std::vector<int> extents(text.size());
        TSize size;
        ASSERT_TRUE(canvas.GetTextExtentExPoint(text, c.maxExtent, &fit, extents.data(), size));
        EXPECT_EQ(fit, c.fit) << c.extra << " " << c.maxExtent;
        EXPECT_EQ(extents, c.extents);
        EXPECT_EQ(size, (TSize{c.extents.back(), 15}));
        EXPECT_EQ(canvas.TextExtent(text), size);
    }
    EXPECT_EQ(canvas.SetTextCharacterExtra(0), 0);
    EXPECT_EQ(canvas.TextExtent(u""), (TSize{0, 15}));
}

TEST(CanvasFixedMetrics, FontChangesTakeEffectOnTheNextCall)
{
    Canvas canvas(nullptr, TextMetricsSource::Fixed);
    canvas.Font().Height = -12;
    EXPECT_EQ(canvas.TextWidth(u"ab"), 12);
    canvas.Font().Style = fsBold;
    EXPECT_EQ(canvas.TextWidth(u"ab"), 14);
    // The bold pixel is added per character after halving the height: 2 * (10 + 1) = 22.
    canvas.Font().Height = -20;
    EXPECT_EQ(canvas.TextWidth(u"ab"), 22);
    EXPECT_EQ(canvas.TextHeight(u"ab"), 25);
}

TEST(CanvasFont, SizeAndHeightConvertThroughThePixelsPerInch)
{
    TFont font;
    font.PixelsPerInch = 96;
    // 10 * 96 / 72 = 13.33 is rounded to 13 and stored negative; going back, 13 * 72 / 96 = 9.75
    // rounds to 10.
    font.SetSize(10);
    EXPECT_EQ(font.Height, -13);
    EXPECT_EQ(font.Size(), 10);
    font.PixelsPerInch = 600;
    font.SetSize(12);
    EXPECT_EQ(font.Height, -100);
    EXPECT_EQ(font.Size(), 12);
}

TEST(CanvasFont, AFontAssignedToACanvasKeepsTheCanvasResolutionAndItsSizeInPoints)
{
    TFont screenFont;
    screenFont.Name = QStringLiteral("DejaVu Serif");
    screenFont.SetSize(12); // -16 at 96 ppi
    screenFont.Style = fsBold;
    struct Case
    {
        int canvasPpi;
        int height;
    } cases[] = {{96, -16}, {150, -25}, {300, -50}, {144, -24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.canvasPpi);
        Canvas canvas(nullptr, TextMetricsSource::Fixed);
        // Must come before the font is assigned, which is then rescaled to it: 12 points at 150
        // ppi are 12 * 150 / 72 = 25 pixels.
        canvas.SetPixelsPerInch(c.canvasPpi, c.canvasPpi);
        canvas.Font() = screenFont;
        EXPECT_EQ(canvas.Font().PixelsPerInch, c.canvasPpi);
        EXPECT_EQ(canvas.Font().Height, c.height);
        EXPECT_EQ(canvas.Font().Size(), 12);
        EXPECT_EQ(canvas.Font().Name, screenFont.Name);
        EXPECT_EQ(canvas.Font().Style, fsBold);
        // Text sizes set afterwards are still computed at the canvas's resolution.
        canvas.Font().SetSize(10);
        EXPECT_EQ(canvas.Font().Height, -MulDiv(10, c.canvasPpi, 72));
    }
}
