/*
 * Paints single pieces of the theme into small blank images and checks chosen pixels, so a shape
 * that is off by one pixel shows up. A test calls Draw with an image size and a lambda that runs
 * one of the Nolt painting functions, then reads the result through PixelAt, Map or InkedColumns.
 * Pixels the painter leaves alone keep the paper colour, which is how cut corners and unfilled
 * areas are recognised. Expected colours come from the kit palette, which the fixture sets before
 * a test and resets afterwards.
 */
#include "kit/noltgray_paint.h"

#include "image_probe.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace bv;
using namespace kit;
using namespace kit_test;
using E = TNoltElement;
using P = TNoltPart;

namespace {

// The x positions of a row whose pixels are not paper.
std::vector<int> InkedColumns(const QImage &image, int y)
{
    // Columns are collected from left to right, so callers compare with an ascending list. A pixel
    // painted in exactly the paper colour counts as blank, and a row without ink gives an empty
    // list.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (PixelAt(image, x, y) != kPaper)
            columns.push_back(x);
    return columns;
}

// The palette is shared by the whole test program, so it is set to the default blue before a test
// and reset after it. Without the reset, a later test would start from the colours left here.
class NoltGrayPaint : public ::testing::Test
{
protected:
    void SetUp() override { KitSetBaseColor(KitDefaultBlue); }
    void TearDown() override { KitResetPalette(); }

    // Expected colours are looked up instead of written as numbers, so the tests that use this pin
    // down where a colour lands and not its value. States default to 0, the plain look.
    static TColor Rule(E element, P part, TNoltStates states = 0) { return NoltGrayColor(element, part, states); }
};

} // namespace

TEST_F(NoltGrayPaint, CutCornerFrameCutsLeftAndRightCornersSeparately)
{
    // The right and bottom edges of a KitRect are exclusive: this one covers columns 1 to 7 and
    // rows 1 to 6. A left cut of 2 starts the top edge at column 1 + 2 = 3, and a right cut of 1
    // ends it at 7 - 1 = 6.
    const QImage image = Draw(9, 7, [](QPainter &p) { NoltDrawCutCornerFrame(p, KitRect(1, 1, 8, 7), 2, 1, kFirst); });
    const std::vector<std::string> expected = {
        ".........", //
        "...aaaa..", //
        "..a....a.", //
        ".a.....a.", //
        ".a.....a.", //
        "..a....a.", //
        "...aaaa..", //
    };
    EXPECT_EQ(Map(image), expected);
}

TEST_F(NoltGrayPaint, DitherIsACheckerboardAnchoredAtTheOrigin)
{
    const TColor a = RGBColor(10, 20, 30), b = RGBColor(40, 50, 60);
    const QImage image = Draw(6, 4, [&](QPainter &p) { NoltDitherFill(p, KitRect(1, 1, 5, 4), a, b); });
    // An even x + y takes the first colour: (1, 1) sums to 2 and gives a, (2, 1) sums to 3 and
    // gives b.
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(PixelAt(image, x, y), (x + y) % 2 == 0 ? a : b) << x << "," << y;
    EXPECT_EQ(PixelAt(image, 0, 0), kPaper);
    // Column 5 is the exclusive right edge of the rectangle, so the fill has to stop at column 4.
    EXPECT_EQ(PixelAt(image, 5, 3), kPaper);
}

TEST_F(NoltGrayPaint, CloseCrossIsCentredSevenBySix)
{
    // With an odd width the cross has equal margins: columns 2 to 8 of 11 leave two free on both
    // sides. Its two middle rows are identical because six rows have no single centre row.
    const QImage image = Draw(11, 10, [](QPainter &p) { NoltDrawCloseCross(p, KitRect(0, 0, 11, 10), kFirst); });
    // x = (0 + 11 - 7 + 1) / 2 = 2, y = (0 + 10 - 6 + 1) / 2 = 2.
    const std::vector<std::string> expected = {
        "...........", //
        "...........", //
        "..aa...aa..", //
        "...aa.aa...", //
        "....aaa....", //
        "....aaa....", //
        "...aa.aa...", //
        "..aa...aa..", //
        "...........", //
        "...........", //
    };
    EXPECT_EQ(Map(image), expected);
}

TEST_F(NoltGrayPaint, ButtonFacesFollowTheirState)
{
    const QRect r = KitRect(0, 0, 12, 10);
    // A hot button: a dither one pixel inside a frame whose corners are cut by two pixels.
    const QImage hot = Draw(12, 10, [&](QPainter &p) { NoltPaintButton(p, r, E::ToolbarButton, nsHot, 2, 2); });
    const TColor hotFrame = Rule(E::ToolbarButton, P::Frame, nsHot);
    // A cut of two pixels makes column 2 the first inked one in row 0, and row 2 the first inked
    // one in column 0.
    EXPECT_EQ(PixelAt(hot, 2, 0), hotFrame);
    EXPECT_EQ(PixelAt(hot, 0, 2), hotFrame);
    EXPECT_EQ(PixelAt(hot, 0, 0), kPaper);
    EXPECT_EQ(PixelAt(hot, 1, 0), kPaper);
    EXPECT_EQ(PixelAt(hot, 11, 9), kPaper);
    const TNoltFill face = NoltGrayFill(E::ToolbarButton, P::Face, nsHot);
    // The face follows the checkerboard rule: 4 + 4 is even and takes the first colour, 5 + 4 is
    // odd and takes the second.
    EXPECT_EQ(PixelAt(hot, 4, 4), face.first);
    EXPECT_EQ(PixelAt(hot, 5, 4), face.second);

    // A checked button shows the info colour inside the dark frame; a plain one draws nothing.
    const QImage checked = Draw(12, 10, [&](QPainter &p) { NoltPaintButton(p, r, E::ToolbarButton, nsChecked, 2, 1); });
    EXPECT_EQ(PixelAt(checked, 5, 5), platform::ColorToRGB(KitColor(kcInfoBk)));
    EXPECT_EQ(PixelAt(checked, 5, 0), KitColor(kc3DDkShadow));
    // The right corners are cut by one pixel only.
    EXPECT_EQ(PixelAt(checked, 10, 0), KitColor(kc3DDkShadow));
    EXPECT_EQ(PixelAt(checked, 11, 0), kPaper);
    EXPECT_EQ(PixelAt(checked, 11, 1), KitColor(kc3DDkShadow));
    EXPECT_EQ(PixelAt(checked, 1, 0), kPaper);
    const QImage plain = Draw(12, 10, [&](QPainter &p) { NoltPaintButton(p, r, E::ToolbarButton, 0, 2, 2); });
    // Row 0 would show a frame and row 5 a face, so two empty rows rule out both for the plain
    // state.
    EXPECT_EQ(InkedColumns(plain, 0), std::vector<int>{});
    EXPECT_EQ(InkedColumns(plain, 5), std::vector<int>{});
}

TEST_F(NoltGrayPaint, DropDownArrowMovesWhenPressed)
{
    // Centre x = (0 + 10) / 2 = 5, y = (0 + 10) / 2 - 1 = 4: a triangle from (3, 4) to (7, 4) down to (5, 6).
    const QImage normal =
        Draw(10, 10, [](QPainter &p) { NoltPaintDropDownArrow(p, KitRect(0, 0, 10, 10), kFirst, false, false); });
    // The rows narrow from five pixels to three to one, and row 7 has to be blank again.
    EXPECT_EQ(InkedColumns(normal, 4), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(InkedColumns(normal, 6), std::vector<int>{5});
    EXPECT_EQ(InkedColumns(normal, 7), std::vector<int>{});
    const QImage pressed =
        Draw(10, 10, [](QPainter &p) { NoltPaintDropDownArrow(p, KitRect(0, 0, 10, 10), kFirst, true, false); });
    // Pressing shifts the whole triangle by one pixel right and one down: columns 3 to 7 of row 4
    // become columns 4 to 8 of row 5.
    EXPECT_EQ(InkedColumns(pressed, 5), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(InkedColumns(pressed, 7), std::vector<int>{6});
}

TEST_F(NoltGrayPaint, ToolbarGripDotsComeInStaggeredPairsOrSingly)
{
    const QRect handle = KitRect(0, 0, 9, 40);
    const TColor darkest = NoltGripDot(E::ToolbarGrip)[3].color; // pixel (1, 1)
    // Returns the top rows of the dots whose left edge is at the given column. The colour searched
    // for sits at offset (1, 1) inside a dot, hence column + 1 when reading and y - 1 when
    // storing.
    auto dotRows = [&](bool doubleDots, int column) {
        const QImage image = Draw(9, 40, [&](QPainter &p) { NoltPaintToolbarGrip(p, handle, true, doubleDots); });
        std::vector<int> rows;
        for (int y = 0; y < 40; ++y)
            if (PixelAt(image, column + 1, y) == darkest)
                rows.push_back(y - 1);
        return rows;
    };
    // Double dots: a column at x = 1 every 8 pixels from y = 4 and one at x = 4 four pixels lower,
    // a pair only while both fit above the bottom.
    EXPECT_EQ(dotRows(true, 1), (std::vector<int>{4, 12, 20, 28}));
    // The next pair would start at rows 36 and 40. Row 40 is already outside the 40-pixel handle,
    // so the dot at 36 is left out along with its partner.
    EXPECT_EQ(dotRows(true, 4), (std::vector<int>{8, 16, 24, 32}));
    // Single dots: one column every 4 pixels.
    EXPECT_EQ(dotRows(false, 1), (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32}));
    EXPECT_EQ(dotRows(false, 4), std::vector<int>{});
}

TEST_F(NoltGrayPaint, StatusGripIsATriangleOfSixDotsInTheCorner)
{
    // The search finds a dot by this one colour, so the colour must occur once per dot, or the
    // list would hold extra entries.
    const TColor darkest = NoltGripDot(E::StatusGrip)[3].color; // pixel (1, 1) of each dot
    const QImage image = Draw(20, 20, [](QPainter &p) { NoltPaintStatusGrip(p, KitRect(0, 0, 20, 20)); });
    std::vector<std::pair<int, int>> dots;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (PixelAt(image, x, y) == darkest)
                dots.emplace_back(x - 1, y - 1);
    // The scan runs row by row, which fixes the order of this list. The dots are 4 pixels apart,
    // with one, two and three of them in the rows at 8, 12 and 16.
    const std::vector<std::pair<int, int>> expected = {{16, 8}, {12, 12}, {16, 12}, {8, 16}, {12, 16}, {16, 16}};
    EXPECT_EQ(dots, expected);
}

TEST_F(NoltGrayPaint, SeparatorsAndStatusBar)
{
    const QImage menu = Draw(12, 7, [](QPainter &p) { NoltPaintMenuSeparator(p, KitRect(0, 0, 12, 7)); });
    // The menu line is dotted, with ink on every second column from 3 to 7, in the middle row of
    // the seven.
    EXPECT_EQ(InkedColumns(menu, 3), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(PixelAt(menu, 3, 3), Rule(E::MenuSeparator, P::Shadow));

    const QImage toolbar = Draw(6, 10, [](QPainter &p) { NoltPaintToolbarSeparator(p, KitRect(0, 0, 6, 10), true); });
    EXPECT_EQ(InkedColumns(toolbar, 5), (std::vector<int>{2, 3}));
    EXPECT_EQ(PixelAt(toolbar, 2, 1), Rule(E::ToolbarSeparator, P::Shadow));
    EXPECT_EQ(PixelAt(toolbar, 3, 8), Rule(E::ToolbarSeparator, P::Light));
    // The toolbar line keeps one row free at both ends: of rows 0 to 9 it uses 1 to 8.
    EXPECT_EQ(PixelAt(toolbar, 2, 0), kPaper);
    EXPECT_EQ(PixelAt(toolbar, 2, 9), kPaper);

    const QImage status = Draw(30, 22, [](QPainter &p) {
        // The bar goes first because its gradient fills the area where the separator is then
        // drawn.
        NoltPaintStatusBar(p, KitRect(0, 0, 30, 22));
        NoltPaintStatusSeparator(p, 10, 0, 22);
    });
    EXPECT_EQ(PixelAt(status, 5, 0), KitColor(kcBtnShadow));
    EXPECT_EQ(PixelAt(status, 5, 1), KitColor(kcBtnHighlight));
    EXPECT_EQ(PixelAt(status, 5, 21), KitColor(kcBtnHighlight)); // the gradient ends in the highlight
    EXPECT_EQ(PixelAt(status, 10, 4), KitColor(kcBtnShadow));
    EXPECT_EQ(PixelAt(status, 11, 18), KitColor(kcBtnHighlight));
    // Rows 3 and 19 lie just beyond the ends of the dark line. They show the bar's gradient and
    // not paper, so the check is only that they differ from the line's colour.
    EXPECT_NE(PixelAt(status, 10, 3), KitColor(kcBtnShadow));
    EXPECT_NE(PixelAt(status, 10, 19), KitColor(kcBtnShadow));
}

TEST_F(NoltGrayPaint, EditItemsFillOnlyWhenEnabled)
{
    const QRect r = KitRect(0, 0, 30, 16);
    const QImage enabled = Draw(30, 16, [&](QPainter &p) { NoltPaintEditFrame(p, r, 0); });
    EXPECT_EQ(PixelAt(enabled, 0, 0), KitColor(kcBtnShadow));
    EXPECT_EQ(PixelAt(enabled, 1, 1), KitColor(kcBtnFace));
    EXPECT_EQ(PixelAt(enabled, 2, 2), KitColor(kcWindow));
    // The frame is two pixels thick, so the inside ends at column 30 - 3 = 27 and row 16 - 3 = 13.
    EXPECT_EQ(PixelAt(enabled, 27, 13), KitColor(kcWindow));
    const QImage disabled = Draw(30, 16, [&](QPainter &p) { NoltPaintEditFrame(p, r, nsDisabled); });
    EXPECT_EQ(PixelAt(disabled, 1, 1), KitColor(kcBtnFace));
    // A disabled frame still draws its border, but the inside stays as it was before painting.
    EXPECT_EQ(PixelAt(disabled, 2, 2), kPaper);
}

TEST_F(NoltGrayPaint, SpinButtonArrowsMoveWhenTheirHalfIsPressed)
{
    const QRect r = KitRect(0, 0, 17, 20);
    const TColor mark = Rule(E::SpinButton, P::Mark);
    // Collects the pixels in the arrow colour from top to bottom. The first entry is therefore the
    // tip of the upper arrow, and the last one belongs to the lowest row of the lower arrow.
    auto arrowPixels = [&](bool up, bool down) {
        const QImage image = Draw(17, 20, [&](QPainter &p) { NoltPaintSpinButtons(p, r, 0, up, down); });
        std::vector<std::pair<int, int>> pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 17; ++x)
                if (PixelAt(image, x, y) == mark)
                    pixels.emplace_back(x, y);
        return pixels;
    };
    const auto normal = arrowPixels(false, false);
    const auto upPressed = arrowPixels(true, false);
    const auto downPressed = arrowPixels(false, true);
    // front() and back() on an empty vector are undefined, so the test stops here if no arrow
    // pixel was found.
    ASSERT_FALSE(normal.empty());
    // Upper arrow: tip at x = (3 + 15) / 2 = 9, y = (3 * 2 + 18) / 4 - 1 = 5.
    EXPECT_EQ(normal.front(), std::make_pair(9, 5));
    EXPECT_EQ(upPressed.front(), std::make_pair(10, 6));
    // Pressing one half must leave the other alone: the upper tip stays put while the lower arrow
    // drops by one row, and the other way round.
    EXPECT_EQ(downPressed.front(), normal.front());
    EXPECT_EQ(downPressed.back().second, normal.back().second + 1);
    EXPECT_EQ(upPressed.back(), normal.back());
}

TEST_F(NoltGrayPaint, CheckBoxTicksByState)
{
    const QRect r = KitRect(0, 0, 13, 13);
    // Returns two colours: a pixel of the tick, and the pixel (3, 3), which lies inside the box
    // but off the tick and so shows the background.
    auto tickColour = [&](TNoltStates states) {
        const QImage image = Draw(13, 13, [&](QPainter &p) { NoltPaintCheckBox(p, r, states); });
        // The tick's corner pixel: centre (6, 6) + (-1, +3).
        return std::make_pair(PixelAt(image, 5, 9), PixelAt(image, 3, 3));
    };
    EXPECT_EQ(tickColour(nsChecked), std::make_pair(KitColor(kcBtnText), KitColor(kcWindow)));
    // Without a tick both pixels show the same background, which proves that the first one is
    // coloured by the tick alone.
    EXPECT_EQ(tickColour(0), std::make_pair(KitColor(kcWindow), KitColor(kcWindow)));
    EXPECT_EQ(tickColour(nsMixed), std::make_pair(KitColor(kcBtnShadow), KitColor(kcWindow)));
    // A disabled box keeps its tick visible, greyed, on the face colour.
    EXPECT_EQ(tickColour(nsDisabled | nsChecked), std::make_pair(KitColor(kcGrayText), KitColor(kcBtnFace)));
}
