/*
 * Drags column and row lines of the table and checks the BestWidth or BestHeight written to the
 * cells, the layout that follows and the undo step. A value of 0 is the state of an unsized cell,
 * a positive value is in pixels and a negative BestWidth is a percentage. Expected sizes are
 * computed from the laid-out sizes, which therefore have to be read before the drag changes them.
 */
#include "table_mouse_fixture.h"

#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv_test {
namespace {

class TableMouseResizeTest : public TableMouseFixture
{
protected:
    // BestWidth of every cell of row `row`, or BestHeight of every cell of row `row` with heights.
    std::vector<int> Bests(int row, bool heights = false) const
    {
        std::vector<int> values;
        for (int c = 0; c < Table->Rows->GetColCount(); ++c) {
            const dv::TDVTableCellData &cell = *Table->GetCell(row, c);
            values.push_back(heights ? cell.BestHeight : cell.BestWidth);
        }
        return values;
    }
    void DragColumnLine(int col, int dx, int shift)
    {
        const Point line = ColumnLine(col);
        // The shift argument holds only the extra keys: the press adds the left button flag to
        // them, and the release passes them alone.
        Press(line, dv::mbLeft, dv::ssLeft | shift);
        Move({line.X + dx, line.Y});
        Release({line.X + dx, line.Y}, dv::mbLeft, shift);
    }
};

TEST_F(TableMouseResizeTest, DraggingAColumnLineSizesTheColumnAndItsNeighbourAsOneUndoStep)
{
    struct Case
    {
        const char *Name;
        int Dx;
        int Shift;
        // The expected widths from the laid-out content widths w0 and w1 of columns 0 and 1.
        std::vector<int> (*Expected)(int w0, int w1);
    };
    // In the last case the next column gains w0 + 3 and ends at w1 + w0 + 3, while column 0 does
    // not fall to zero or below but keeps a width of 1.
    const Case cases[] = {
        {"right: the next column gives up the same", 10, 0,
         [](int w0, int w1) {
             return std::vector{w0 + 10, w1 - 10, 0};
         }},
        {"left: the next column takes it", -10, 0,
         [](int w0, int w1) {
             return std::vector{w0 - 10, w1 + 10, 0};
         }},
        {"Shift keeps the next column", 10, dv::ssShift,
         [](int w0, int) {
             return std::vector{w0 + 10, 0, 0};
         }},
        {"past the column start: the line stops there", -500, 0,
         [](int w0, int w1) {
             return std::vector{1, w0 + w1 + 3, 0};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const int w0 = Table->FormattingInfo.ColWidths[0];
        const int w1 = Table->FormattingInfo.ColWidths[1];
        DragColumnLine(1, c.Dx, c.Shift);
        // The width belongs to the column, so the cells of all three rows must carry it, not just
        // the row where the line was grabbed.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Bests(row), c.Expected(w0, w1));
        EXPECT_EQ(Edit().Interaction().CaptureItem, nullptr);
        EXPECT_EQ(Edit().Interaction().XorCallback, nullptr) << "the sizing line is removed";
        ASSERT_EQ(Edit().UndoList().Count(), 1);
        EXPECT_EQ(Edit().UndoList().Last()->GroupKind, dv::dvugItemModification);
        // Undoing brings the widths back to 0, so the next case starts from an unsized table.
        Undo();
        EXPECT_EQ(Bests(0), (std::vector{0, 0, 0}));
        // With both lists emptied, the next case can again expect exactly one undo entry.
        Edit().UndoList().Clear();
        Edit().RedoList().Clear();
    }
}

TEST_F(TableMouseResizeTest, TheLaidOutColumnFollowsTheDraggedLine)
{
    const int w0 = Table->FormattingInfo.ColWidths[0];
    DragColumnLine(1, 12, dv::ssShift);
    // The test does not call Format after the drag, so the release itself has to bring the layout
    // up to date.
    EXPECT_EQ(Table->FormattingInfo.ColWidths[0], w0 + 12);
}

TEST_F(TableMouseResizeTest, APressOnALineWithoutMovingChangesNothing)
{
    const Point line = ColumnLine(2);
    Press(line);
    EXPECT_EQ(Edit().Interaction().XorOwner, Table) << "the sizing line follows the mouse while the button is down";
    EXPECT_EQ(Edit().Interaction().CaptureItem, Table);
    Release(line);
    // Releasing at the press point is a drag of 0, which must neither record an undo step nor turn
    // the laid-out widths into best widths.
    EXPECT_EQ(Edit().UndoList().Count(), 0);
    EXPECT_EQ(Bests(0), (std::vector{0, 0, 0}));
}

TEST_F(TableMouseResizeTest, DraggingARowLineSetsTheBestHeightOfTheRowAbove)
{
    const int h0 = Table->FormattingInfo.RowHeights[0];
    const Point line = RowLine(1);
    Press(line);
    Release({line.X, line.Y + 7});
    // Only the row above the line is sized. Unlike a column drag without Shift, the row below
    // gives nothing up and stays at 0.
    EXPECT_EQ(Bests(0, true), (std::vector{h0 + 7, h0 + 7, h0 + 7}));
    EXPECT_EQ(Bests(1, true), (std::vector{0, 0, 0}));
    Undo();
    EXPECT_EQ(Bests(0, true), (std::vector{0, 0, 0}));
}

TEST_F(TableMouseResizeTest, APercentageColumnKeepsPercentagesOfAtLeastOne)
{
    for (int row = 0; row < 3; ++row)
        Table->GetCell(row, 0)->BestWidth = -30;
    // The widths were written directly to the cells, so the table is marked as changed before the
    // layout is computed again.
    Table->SetSizeChanged();
    View->Format();
    DragColumnLine(1, 20, 0);
    const int widened = Table->GetCell(0, 0)->BestWidth;
    // Percentages are stored negated, so a wider column has the smaller number: 40 percent would
    // be -40, which is below -30.
    EXPECT_LT(widened, -30);
    EXPECT_EQ(Bests(1), (std::vector{widened, 0, 0})) << "a pixel neighbour of a percentage column stays";
    Undo();
    DragColumnLine(1, -500, 0);
    // The far drag stops at 1 percent, stored as -1; a result of 0 would look like an unsized
    // cell.
    EXPECT_EQ(Bests(2), (std::vector{-1, 0, 0}));
}

} // namespace
} // namespace dv_test
