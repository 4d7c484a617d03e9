/*
 * Checks how a rectangle lays out and draws the items of another document at an offset on a page,
 * and which colour ends up behind such an item. The page document is filled and formatted first,
 * then MakeRect builds a formatted rectangle over the cell's data, and the tests read the recorded
 * text or the painted pixels. The cell view keeps the items, so it has to outlive the rectangles.
 */
#include "print_test_fixture.h"

#include "richtext/model/styles/para_infos.h"
#include "richtext/view/print/rect_printable_data.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::NormalStyle;
using dv_test::PrintFixture;

// A cell-like document printed inside a rectangle of the page document.
class RectPrintableTest : public PrintFixture
{
protected:
    RectPrintableTest()
    {
        CellView.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        CellView.SetStyle(&Style);
    }
    std::unique_ptr<TRectPtblDVData> MakeRect()
    {
        auto rect = std::make_unique<TRectPtblDVData>(Print.PrintView(), &CellView.DVData(), &Main());
        // The offsets add up: an item at 0, 0 lands at 100 + 5 = 105 across and 200 + 7 = 207
        // down.
        rect->X = 100;
        rect->DX = 5;
        rect->Y = 200;
        rect->DY = 7;
        rect->RectWidth = 200;
        rect->RectHeight = 100;
        rect->Format(false, true, true, 0, Device.get(), false, false, false);
        return rect;
    }

    TDocView CellView;
};

TEST_F(RectPrintableTest, TheRectangleDrawsItsSharedItemsAtItsPlaceOnThePage)
{
    AddLines(1);
    CellView.DVData().AddTextItem("cell", NormalStyle, 0);
    ASSERT_TRUE(FormatPages());
    std::unique_ptr<TRectPtblDVData> rect = MakeRect();
    ASSERT_EQ(rect->GetItemCount(), 1);
    ASSERT_EQ(rect->DrawItemCount(), 1);
    EXPECT_EQ(rect->DrawItem(0).Left, 0);

    // Dropping what was recorded earlier makes the single entry below come from the rectangle
    // alone.
    Drawn.clear();
    rect->DrawPage(5, *Device, false, false);
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_EQ(Drawn.front().Text, "cell");
    EXPECT_EQ(Drawn.front().Left, 105);
    EXPECT_EQ(Drawn.front().Top, 207 + rect->DrawItem(0).Top);
    EXPECT_EQ(rect->DrawingPageNo, 1);
    // The items stay the cell's.
    EXPECT_EQ(CellView.DVData().GetItemCount(), 1);
}

TEST_F(RectPrintableTest, WhatLiesBehindAnItemComesFromItsParagraphTheRectangleOrThePageBelow)
{
    AddLines(1);
    // TColor keeps red in the low byte while QRgb keeps it in the high one, so 0x0000FF here is
    // expected as 0xFF0000 in the table.
    View->SetColor(0x0000FF); // the page: red
    // The count before Add is the index of the style about to be added.
    const int shaded = Style.ParaStyles().Count();
    Style.ParaStyles().Add()->Background.Color = 0x00FF00;
    ASSERT_TRUE(FormatPages());
    struct Case
    {
        int ParaNo;
        bool Transparent;
        bv::TColor RectColor;
        QRgb Expected;
    };
    const Case cases[] = {
        {0, true, 0xFF0000, 0xFF0000},      // transparent: the page's colour shows through
        {0, false, 0xFF0000, 0x0000FF},     // opaque: the rectangle's own colour
        {0, false, bv::clNone, 0xFFFFFF},   // opaque without a colour: white
        {shaded, true, 0xFF0000, 0x00FF00}, // a coloured paragraph covers both
    };
    for (const Case &c : cases) {
        CellView.DVData().Clear();
        CellView.DVData().AddTextItem("cell", NormalStyle, c.ParaNo);
        std::unique_ptr<TRectPtblDVData> rect = MakeRect();
        rect->Transparent = c.Transparent;
        rect->RectColor = c.RectColor;
        rect->CurrentDrawItem = &rect->DrawItem(0);
        // The background is asked for directly, outside a drawing pass, so both current items are
        // set by hand; the page's is reset afterwards because the page document outlives this pass
        // of the loop.
        Main().CurrentDrawItem = &Main().DrawItem(0);
        TBitmap bitmap;
        bitmap.SetSize(8, 8);
        // This fill matches none of the expected colours, so an unpainted pixel fails the check.
        bitmap.Pixels().fill(QColor(1, 2, 3));
        rect->PrintBackgroundForItem(0, 0, true, 0, Main().Resolution, bitmap);
        Main().CurrentDrawItem = nullptr;
        EXPECT_EQ(bitmap.Pixels().pixel(4, 4) & 0xFFFFFF, c.Expected) << c.ParaNo << ' ' << c.Transparent;
    }
}

} // namespace
} // namespace dv
