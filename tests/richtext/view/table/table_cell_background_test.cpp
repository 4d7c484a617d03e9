/*
 * Checks which colour and picture a cell reports as lying behind one of its items. The first test
 * goes down the order of precedence, from the item's own paragraph through selection, cell, table
 * and the table's paragraph to the document, by setting the higher levels to clNone one after
 * another. The second checks the rectangle that the call itself works out, which has to allow for
 * the cell's padding.
 */
#include "table_test_document.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_types.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::TRect;
using testing::TableTestDocument;

TEST(TableCellBackgroundTest, WhatLiesBehindAnItem)
{
    struct Case
    {
        const char *Name;
        bv::TColor ItemPara, CellColor, TableColor, TablePara;
        bool CellSelected, CellPicture;
        bv::TColor Expected;
        bool Bitmap;
    };
    constexpr bv::TColor none = bv::clNone;
    // Lower levels stay filled in where possible, to show that they lose: in the first row the
    // cell is selected and blue, yet the item's red comes out. In the last row the picture is
    // reported in addition to the cell's colour, not instead of it.
    const Case cases[] = {
        {"the item's paragraph", bv::clRed, bv::clBlue, bv::clGreen, none, true, false, bv::clRed, false},
        {"a selected cell", none, bv::clBlue, bv::clGreen, none, true, false, bv::clNavy, false},
        {"the cell's colour", none, bv::clBlue, bv::clGreen, none, false, false, bv::clBlue, false},
        {"the table's colour", none, none, bv::clGreen, bv::clYellow, false, false, bv::clGreen, false},
        {"the table's paragraph", none, none, none, bv::clYellow, false, false, bv::clYellow, false},
        {"the document's colour", none, none, none, none, false, false, bv::clWhite, false},
        {"a cell picture", none, bv::clBlue, bv::clGreen, none, false, true, bv::clBlue, true},
    };
    for (const Case &c : cases) {
        TableTestDocument document;
        document.Style.SelColor = bv::clNavy;
        // The two added styles are used as numbers 1 and 2, one for the item and one for the
        // table, so that their background colours can differ.
        document.Style.ParaStyles().Add();
        document.Style.ParaStyles().Add();
        document.Style.ParaStyles().GetItem(1)->Background.Color = c.ItemPara;
        document.Style.ParaStyles().GetItem(2)->Background.Color = c.TablePara;
        TDVTableItemInfo *table = document.AddTable(1, 1);
        table->ParaNo = 2;
        table->Color = c.TableColor;
        TDVTableCellData *cell = table->GetCell(0, 0);
        cell->GetItem(0)->ParaNo = 1;
        cell->Color = c.CellColor;
        cell->Width = 40;
        cell->Height = 30;
        if (c.CellSelected)
            cell->State |= dvstCompletelySelected;
        TBitmap picture;
        picture.SetSize(8, 8);
        if (c.CellPicture) {
            cell->SetBackgroundImage(&picture);
            cell->SetBackgroundStyle(dvbsTiled);
        }
        TRect rect{2, 3, 22, 13};
        // Black is expected in no case, and useBitmap starts as true, so the cases without a
        // picture pass only if the call sets both.
        bv::TColor color = bv::clBlack;
        std::unique_ptr<TBitmap> bitmap;
        bool useBitmap = true;
        cell->GetItemBackground(0, rect, false, color, bitmap, useBitmap);
        EXPECT_EQ(color, c.Expected) << c.Name;
        EXPECT_EQ(useBitmap, c.Bitmap) << c.Name;
        if (c.Bitmap) {
            // Stops the test here, since the next lines dereference the bitmap.
            ASSERT_NE(bitmap, nullptr) << c.Name;
            // The bitmap has the size of the rectangle asked for, 22 - 2 by 13 - 3, not the
            // picture's 8 x 8.
            EXPECT_EQ(bitmap->Width(), 20) << c.Name;
            EXPECT_EQ(bitmap->Height(), 10) << c.Name;
        }
    }
}

TEST(TableCellBackgroundTest, ItemAreaIncludesThePadding)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    table->CellPadding = 4;
    TDVTableCellData *cell = table->GetCell(0, 0);
    cell->Color = bv::clBlue;
    TBitmap picture;
    picture.SetSize(8, 8);
    cell->SetBackgroundImage(&picture);
    cell->SetBackgroundStyle(dvbsTiled);
    // Ties the item to the line added next by hand, so its area is known without formatting the
    // cell.
    cell->GetItem(0)->DrawItemNo = 0;
    cell->DrawItemList.Add(std::make_unique<TDVDrawLineInfo>(5, 6, 30, 12, 0, true));
    TRect rect{};
    bv::TColor color = bv::clNone;
    std::unique_ptr<TBitmap> bitmap;
    bool useBitmap = false;
    // With true as the third argument the call fills in rect, which goes in empty; the test above
    // passes false and a rectangle of its own.
    cell->GetItemBackground(0, rect, true, color, bitmap, useBitmap);
    const TRect area = cell->GetItemImageArea(0);
    // The area is moved by the padding of 4 both ways and keeps its size: its left edge is 5 plus
    // the border width, so rect starts at 9 plus that width.
    EXPECT_EQ(rect, (TRect{area.Left + 4, area.Top + 4, area.Right + 4, area.Bottom + 4}));
    EXPECT_EQ(area.Left, 5 + cell->GetItem(0)->GetBorderWidth());
    EXPECT_TRUE(useBitmap);
}

} // namespace
} // namespace dv
