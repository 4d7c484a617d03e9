/*
 * Checks a panel's colour, bevels, border, child area and caption, mostly by reading single pixels
 * from a grabbed picture. Border, outer bevel and inner bevel lie inside one another, and the same
 * insets decide both where lines are drawn and where a layout puts children. RowsWith finds the
 * caption by its exact colour, so the caption test first removes the bevels and sets a known text
 * colour.
 */
#include "kit/nolt_panel.h"

#include "kit/color_math.h"
#include "kit_pixels.h"
#include "qt_print.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;
using bv::TColor;

namespace {

constexpr TColor kPanelColor = 0x70A0C0;

// Rows of the picture that hold a pixel of color.
std::pair<int, int> RowsWith(const QImage &image, TColor color)
{
    // Both stay -1 when no pixel matches, which the caption test uses to tell that a colour is
    // absent. Only exact matches count, so smoothed edges of letters are passed over.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == color) {
                if (first < 0)
                    first = y;
                last = y;
                // One match is enough for a row, so the scan goes on with the next one.
                break;
            }
    return {first, last};
}

} // namespace

TEST(NoltPanel, StartsAsARaisedPanelInItsParentsColour)
{
    QWidget parent;
    QPalette colors = parent.palette();
    // The panel has no colour of its own yet and has to report this one. SetColor below ends that
    // link to the parent.
    colors.setColor(QPalette::Window, bv::platform::ToQColor(kPanelColor));
    parent.setPalette(colors);
    TnoltPanel panel(&parent);
    EXPECT_EQ(panel.size(), QSize(100, 90));
    EXPECT_TRUE(panel.ParentColor());
    EXPECT_EQ(panel.Color(), kPanelColor);
    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.BorderStyle(), bsNone);

    panel.SetColor(0x102030);
    EXPECT_FALSE(panel.ParentColor());
    EXPECT_EQ(panel.Color(), 0x102030);
}

TEST(NoltPanel, WideBevelsDrawOnePixelLinesAndInsetTheFill)
{
    TnoltPanel panel;
    panel.SetColor(kPanelColor);
    panel.SetCaption(QStringLiteral("Caption"));
    panel.SetBevelWidth(2);
    panel.resize(60, 40);
    const TColor light = ShiftColor(kPanelColor, 64);
    const TColor dark = ShiftColor(kPanelColor, -48);

    QImage shot = GrabImage(&panel);
    EXPECT_EQ(PixelAt(shot, 0, 0), light);
    // Row 38 is the last light one on the left, as row 39 belongs to the dark bottom line. The top
    // right corner likewise goes to the dark side.
    EXPECT_EQ(PixelAt(shot, 0, 38), light);
    EXPECT_EQ(PixelAt(shot, 59, 0), dark);
    EXPECT_EQ(PixelAt(shot, 30, 39), dark);
    EXPECT_EQ(PixelAt(shot, 1, 1), kPanelColor); // the bevel line is one pixel, whatever its width
    // A bevel width of 2 is taken off each side: 60 - 4 = 56 and 40 - 4 = 36.
    EXPECT_EQ(panel.InnerRect(), QRect(2, 2, 56, 36));
    EXPECT_EQ(panel.contentsRect(), panel.InnerRect()); // children sit inside the bevel

    // Lowered outer bevel, raised inner bevel and a border: each inside the one before.
    panel.SetBevelOuter(bvLowered);
    panel.SetBevelInner(bvRaised);
    panel.SetBorderStyle(bsSingle);
    shot = GrabImage(&panel);
    EXPECT_EQ(PixelAt(shot, 0, 0), dark);                          // border, outer line
    EXPECT_EQ(PixelAt(shot, 59, 39), ShiftColor(kPanelColor, 32)); // border, outer line
    EXPECT_EQ(PixelAt(shot, 1, 1), kPanelColor);                   // border, inner line
    EXPECT_EQ(PixelAt(shot, 2, 2), dark);                          // lowered bevel
    EXPECT_EQ(PixelAt(shot, 57, 37), light);                       // lowered bevel
    EXPECT_EQ(PixelAt(shot, 4, 4), light);                         // raised bevel
    EXPECT_EQ(PixelAt(shot, 55, 35), dark);                        // raised bevel
    // Border, outer bevel and inner bevel take 2 pixels each, 6 a side: 60 - 12 = 48 and 40 - 12 =
    // 28. Their lines therefore start at 0, 2 and 4.
    EXPECT_EQ(panel.contentsRect(), QRect(6, 6, 48, 28));

    panel.SetBevelOuter(bvSpace);
    shot = GrabImage(&panel);
    EXPECT_EQ(PixelAt(shot, 2, 2), kPanelColor);
}

TEST(NoltPanel, LayoutsPlaceChildrenInsideBorderAndBevels)
{
    TnoltPanel panel;
    panel.SetBorderStyle(bsSingle);
    panel.SetBevelInner(bvLowered);
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *child = new QWidget(&panel);
    layout->addWidget(child);
    panel.resize(80, 50);
    panel.show();
    QApplication::processEvents();
    // The border takes 2 pixels and the two bevels 1 each, so 4 a side: 80 - 8 = 72 and 50 - 8 =
    // 42. The layout's own margins are 0 and add nothing.
    EXPECT_EQ(child->geometry(), QRect(4, 4, 72, 42));
}

TEST(NoltPanel, CaptionIsCentredVerticallyAndGreyedWhenDisabled)
{
    TnoltPanel panel;
    panel.SetColor(kPanelColor);
    panel.SetBevelOuter(bvNone);
    panel.SetCaption(QStringLiteral("Welcome"));
    panel.resize(160, 80);
    QPalette colors = panel.palette();
    colors.setColor(QPalette::WindowText, Qt::black);
    panel.setPalette(colors);

    QImage shot = GrabImage(&panel);
    const auto [top, bottom] = RowsWith(shot, bv::clBlack);
    ASSERT_GE(top, 0);
    const int lineHeight = panel.fontMetrics().height();
    // The ink lies inside the centred line.
    EXPECT_GE(top, (80 - lineHeight) / 2);
    // With a line height of 16, for example, the line starts at (80 - 16) / 2 = 32 and the ink has
    // to stay within rows 32 to 47.
    EXPECT_LT(bottom, (80 - lineHeight) / 2 + lineHeight);

    panel.setEnabled(false);
    shot = GrabImage(&panel);
    EXPECT_EQ(RowsWith(shot, bv::clBlack).first, -1);
    const auto gray = RowsWith(shot, Rgb(bv::clGrayText));
    const auto shadow = RowsWith(shot, Rgb(bv::clBtnHighlight));
    ASSERT_GE(gray.first, 0);
    EXPECT_EQ(shadow.second, gray.second + 1); // the highlight copy sits one pixel lower
}
