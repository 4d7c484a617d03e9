/*
 * Checks how a laid-out table maps a client coordinate to the border, column or row beneath it.
 * Expected values come from the live FormattingInfo rather than fixed pixels, so the tests follow
 * the fixture's column widths. Border lookups return an index and fill two out parameters, while
 * cell lookups return just an index; both answer -1 for a point that hits nothing.
 */
#include "table_in_editor_fixture.h"

#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv_test {
namespace {

class TableMouseZonesTest : public TableInEditorFixture
{
};

TEST_F(TableMouseZonesTest, BorderZonesNameTheBorderItsPreviousColumnAndItsPosition)
{
    const dv::TDVTableItemFormattingInfo &info = Table->FormattingInfo;
    // Default spacing: border spacing 2 and cell spacing 2, no border widths; inner borders lie one pixel
    // before the next column's start.
    struct Case
    {
        const char *Name;
        int X;
        int Border, PrevStart, Position;
    };
    // A zone reaches two pixels to either side of its line. With border spacing 2 the left line
    // lies at 1, so x = 3 still answers border 0, while x = -1 is equally near but outside the
    // table and answers -1.
    const Case cases[] = {
        {"left of the table", -1, -1, 0, 0},
        {"the table's left edge", 0, 0, -1, 1},
        {"two pixels into the left zone", 3, 0, -1, 1},
        {"the line before column 1", info.ColStarts[1] - 1, 1, info.ColStarts[0], info.ColStarts[1] - 1},
        {"two pixels after that line", info.ColStarts[1] + 1, 1, info.ColStarts[0], info.ColStarts[1] - 1},
        {"inside column 1", info.ColStarts[1] + 10, -1, 0, 0},
        {"the line before column 2", info.ColStarts[2] - 1, 2, info.ColStarts[1], info.ColStarts[2] - 1},
        {"the table's right edge", info.Width, 3, info.ColStarts[2], info.Width - 1},
        {"right of the table", info.Width + 1, -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        int prevStart = 0;
        int position = 0;
        EXPECT_EQ(Table->GetColBorderAt(c.X, prevStart, position), c.Border);
        // On a miss the two zeros in the case are fillers, so the out parameters are compared just
        // for a hit.
        if (c.Border >= 0) {
            EXPECT_EQ(prevStart, c.PrevStart);
            EXPECT_EQ(position, c.Position);
        }
    }
    int prevStart = 0;
    int position = 0;
    EXPECT_EQ(Table->GetRowBorderAt(info.RowStarts[2] - 1, prevStart, position), 2) << "rows use the row starts";
    EXPECT_EQ(prevStart, info.RowStarts[1]);
}

TEST_F(TableMouseZonesTest, WithoutBordersAndSpacingTheEdgeZoneStillCoversThreePixels)
{
    Table->BorderHSpacing = 0;
    Table->BorderVSpacing = 0;
    // The spacings are plain fields, so the table is marked as changed and formatted again before
    // the new positions are queried.
    Table->SetSizeChanged();
    View->Format();
    int prevStart = 0;
    int position = 0;
    for (int x : {0, 1, 2}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Table->GetColBorderAt(x, prevStart, position), 0);
        EXPECT_EQ(position, 0);
    }
    EXPECT_EQ(Table->GetColBorderAt(-1, prevStart, position), -1) << "points left of the table are in no zone";
    EXPECT_EQ(Table->GetColBorderAt(3, prevStart, position), -1);
}

TEST_F(TableMouseZonesTest, ColumnAndRowUnderAPointCoverTheWholeCellBox)
{
    const dv::TDVTableItemFormattingInfo &info = Table->FormattingInfo;
    // ColWidths and RowHeights leave out the padding, so a cell box ends at start + size + 2 *
    // padding, and that end coordinate still belongs to the cell.
    const int padding = Table->CellPadding;
    struct Case
    {
        const char *Name;
        std::function<int()> Lookup;
        int Expected;
    };
    const Case cases[] = {
        {"start of column 1", [&] { return Table->GetColumnAt(info.ColStarts[1]); }, 1},
        {"right padding of column 0",
         [&] { return Table->GetColumnAt(info.ColStarts[0] + info.ColWidths[0] + 2 * padding); }, 0},
        {"gap before column 1", [&] { return Table->GetColumnAt(info.ColStarts[1] - 1); }, -1},
        {"left of the table", [&] { return Table->GetColumnAt(-5); }, -1},
        {"bottom padding of row 2",
         [&] { return Table->GetRowAt(info.RowStarts[2] + info.RowHeights[2] + 2 * padding); }, 2},
        {"gap before row 1", [&] { return Table->GetRowAt(info.RowStarts[1] - 1); }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Lookup(), c.Expected);
    }
}

} // namespace
} // namespace dv_test
