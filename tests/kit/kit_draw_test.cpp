/*
 * Checks the kit's drawing helpers pixel by pixel. Draw hands each helper a small image filled
 * with kPaper, and Map turns the result into rows of letters, so a pixel the helper left alone
 * shows as '.' and can be told from one it painted. Rectangles are given as left, top, right and
 * bottom, with the right and bottom edges lying just outside. Arrow corners and rectangle sizes
 * are checked as plain values, without an image.
 */
#include "kit/kit_draw.h"

#include "image_probe.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"
#include "qt_print.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace bv;
using namespace kit;

using namespace kit_test;

TEST(KitDraw, FrameGivesTheTopRightAndBottomLeftCornersToTheSecondColour)
{
    // The rectangle covers columns 1 to 5 and rows 1 to 4. The corners where the two colours meet,
    // (5, 1) and (1, 4), both come out as 'b'.
    const QImage image = Draw(7, 6, [](QPainter &p) { KitDrawFrame(p, KitRect(1, 1, 6, 5), kFirst, kSecond); });
    const std::vector<std::string> expected = {
        ".......", //
        ".aaaab.", //
        ".a...b.", //
        ".a...b.", //
        ".bbbbb.", //
        ".......", //
    };
    EXPECT_EQ(Map(image), expected);
}

TEST(KitDraw, EditBorderIsShadowFrameAroundFaceFrame)
{
    // The base colour is process-wide, so the test resets it at the end. A failing EXPECT does not
    // return, so the reset is still reached.
    KitSetBaseColor(KitDefaultBlue);
    const QImage image = Draw(6, 6, [](QPainter &p) { KitDrawEditBorder(p, KitRect(0, 0, 6, 6)); });
    EXPECT_EQ(PixelAt(image, 0, 0), KitColor(kcBtnShadow));
    EXPECT_EQ(PixelAt(image, 5, 3), KitColor(kcBtnHighlight));
    EXPECT_EQ(PixelAt(image, 1, 1), KitColor(kcBtnFace));
    EXPECT_EQ(PixelAt(image, 4, 4), KitColor(kcBtnFace));
    EXPECT_EQ(PixelAt(image, 2, 2), kPaper);
    KitResetPalette();
}

TEST(KitDraw, ArrowCornersInANineByNineRectangle)
{
    const QRect r = KitRect(0, 0, 9, 9);
    using Points = std::array<QPoint, 3>;
    EXPECT_EQ(KitArrowPoints(r, kadLeft), (Points{QPoint(5, 6), QPoint(3, 4), QPoint(5, 2)}));
    EXPECT_EQ(KitArrowPoints(r, kadUp), (Points{QPoint(6, 5), QPoint(4, 3), QPoint(2, 5)}));
    EXPECT_EQ(KitArrowPoints(r, kadRight), (Points{QPoint(4, 6), QPoint(6, 4), QPoint(4, 2)}));
    // The base lies on the centre row 4 from x = 2 to x = 6, and the tip is two rows below at (4,
    // 6).
    EXPECT_EQ(KitArrowPoints(r, kadDown), (Points{QPoint(6, 4), QPoint(4, 6), QPoint(2, 4)}));
    // A direction outside the four known ones gives a result that tests false instead of some
    // default triangle.
    EXPECT_FALSE(KitArrowPoints(r, 4));
    EXPECT_FALSE(KitArrowPoints(r, -1));
    // A tiny rectangle still gets a triangle one pixel high rather than a flat one.
    EXPECT_EQ(KitArrowPoints(KitRect(0, 0, 6, 6), kadDown), (Points{QPoint(3, 2), QPoint(2, 3), QPoint(1, 2)}));
}

TEST(KitDraw, ArrowIsFilledAndUnknownDirectionsDrawNothing)
{
    const QImage down = Draw(9, 9, [](QPainter &p) { KitDrawArrow(p, KitRect(0, 0, 9, 9), kadDown, kFirst); });
    EXPECT_EQ(PixelAt(down, 4, 5), kFirst); // inside the triangle
    EXPECT_EQ(PixelAt(down, 4, 6), kFirst); // its tip
    EXPECT_EQ(PixelAt(down, 4, 2), kPaper); // above its base
    const QImage none = Draw(9, 9, [](QPainter &p) { KitDrawArrow(p, KitRect(0, 0, 9, 9), 7, kFirst); });
    EXPECT_EQ(Map(none), std::vector<std::string>(9, "........."));
}

TEST(KitDraw, EmptyRectangles)
{
    EXPECT_TRUE(KitIsRectEmpty(KitRect(5, 0, 5, 100)));  // Right = Left
    EXPECT_TRUE(KitIsRectEmpty(KitRect(0, 10, 100, 4))); // Bottom < Top
    EXPECT_FALSE(KitIsRectEmpty(KitRect(0, 0, 1, 1)));
    EXPECT_EQ(KitRectWidth(KitRect(3, 4, 10, 20)), 7);
    EXPECT_EQ(KitRectHeight(KitRect(3, 4, 10, 20)), 16);
    // Nothing is painted into an empty rectangle.
    const QImage image = Draw(3, 3, [](QPainter &p) { KitFillRect(p, KitRect(2, 0, 1, 3), kFirst); });
    EXPECT_EQ(Map(image), std::vector<std::string>(3, "..."));
}

TEST(KitDraw, GradientRunsFromFirstToLastRowOrColumn)
{
    const QImage vertical =
        Draw(2, 5, [](QPainter &p) { KitGradientFill(p, KitRect(0, 0, 2, 5), kFirst, kSecond, true); });
    EXPECT_EQ(PixelAt(vertical, 0, 0), kFirst);
    EXPECT_EQ(PixelAt(vertical, 1, 4), kSecond);
    // Row 2 of 5 is exactly halfway because the steps are counted to the last row: red is 200 -
    // 200 * 2 / 4 = 100 and blue is 200 * 2 / 4 = 100.
    EXPECT_EQ(PixelAt(vertical, 1, 2), RGBColor(100, 0, 100));
    EXPECT_EQ(PixelAt(vertical, 0, 2), PixelAt(vertical, 1, 2));
    const QImage horizontal =
        Draw(3, 2, [](QPainter &p) { KitGradientFill(p, KitRect(0, 0, 3, 2), kFirst, kSecond, false); });
    EXPECT_EQ(PixelAt(horizontal, 0, 1), kFirst);
    EXPECT_EQ(PixelAt(horizontal, 1, 0), RGBColor(100, 0, 100));
    EXPECT_EQ(PixelAt(horizontal, 2, 1), kSecond);
}
