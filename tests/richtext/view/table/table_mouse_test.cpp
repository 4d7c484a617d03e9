/*
 * Follows the mouse over a table from press through move to release, first by calling the table
 * directly and then through the document that contains it. A press on a cell starts a selection
 * and a press on a column line starts sizing; either way the table captures the mouse until the
 * release. The cursor shape and the dotted sizing line are read back from the real viewport. A
 * second fixture puts the table in a viewer, where lines cannot be dragged.
 */
#include "table_mouse_fixture.h"

#include "../controls/doc_view_fixture.h"
#include "richtext/view/controls/view_options.h"

#include <QCursor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace dv_test {
namespace {

class TableMouseTest : public TableMouseFixture
{
protected:
    Qt::CursorShape CursorAfterMove(Point p)
    {
        // A shift state of 0 means no button is held, so this is plain hovering and starts neither
        // a selection nor a resize.
        Move(p, 0);
        return View->viewport()->cursor().shape();
    }
};

TEST_F(TableMouseTest, DraggingFromCellToCellSelectsTheRectangleBetweenThem)
{
    Press(CellCentre(0, 0));
    EXPECT_TRUE(Table->MouseSelecting);
    EXPECT_EQ(Edit().Interaction().CaptureItem, Table) << "the table follows the mouse until the release";
    Move(CellCentre(1, 1));
    EXPECT_TRUE(Table->HasOwnSelection());
    EXPECT_EQ(SelectedCells(), "XXo | XXo | ooo");
    Move(CellCentre(0, 0));
    EXPECT_FALSE(Table->HasOwnSelection()) << "back on the start cell nothing is selected";
    EXPECT_EQ(SelectedCells(), "ooo | ooo | ooo");
    // The start cell is still (0, 0) although the selection had collapsed, so moving on selects
    // rows 0 to 2 of columns 0 and 1.
    Move(CellCentre(2, 1));
    Release(CellCentre(2, 1));
    EXPECT_FALSE(Table->MouseSelecting);
    EXPECT_EQ(Edit().Interaction().CaptureItem, nullptr);
    EXPECT_EQ(SelectedCells(), "XXo | XXo | XXo") << "the selection stays after the release";
}

TEST_F(TableMouseTest, MovesWithoutTheButtonDoNotExtendTheSelection)
{
    Press(CellCentre(0, 0));
    // The press has started a selection, but this move reports no button held, so it must not
    // stretch it to (2, 2).
    Move(CellCentre(2, 2), 0);
    EXPECT_FALSE(Table->HasOwnSelection());
}

TEST_F(TableMouseTest, RightClicksKeepASelectedCellAndDropTheSelectionElsewhere)
{
    Table->Select(0, 0, 1, 1);
    // Cell (1, 1) lies inside the selection and (2, 2) below lies outside it, which is what
    // decides between keeping and dropping.
    Press(CellCentre(1, 1), dv::mbRight, dv::ssRight);
    Release(CellCentre(1, 1), dv::mbRight);
    EXPECT_EQ(SelectedCells(), "XXo | XXo | ooo");

    Press(CellCentre(2, 2), dv::mbRight, dv::ssRight);
    Release(CellCentre(2, 2), dv::mbRight);
    EXPECT_FALSE(Table->HasOwnSelection());
    int startNo = -1, endNo = -1, startOffs = -1, endOffs = -1;
    Edit().GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    EXPECT_EQ(startNo, TableItemNo) << "the selection collapses after the table";
    EXPECT_EQ(startOffs, 1);
    EXPECT_EQ(endNo, TableItemNo);
    EXPECT_EQ(endOffs, 1);
}

TEST_F(TableMouseTest, TheCursorTellsWhatAPressBesideTheCellsWouldDo)
{
    const Point inColumnOne = CellCentre(0, 1);
    EXPECT_EQ(CursorAfterMove(ColumnLine(1)), Qt::SplitHCursor);
    EXPECT_EQ(CursorAfterMove(RowLine(2)), Qt::SplitVCursor);
    // Y 0 is the top edge of the table. Qt reports BitmapCursor for a cursor made from a custom
    // image, so the shape tells the arrow from the standard cursors.
    EXPECT_EQ(CursorAfterMove({inColumnOne.X, 0}), Qt::BitmapCursor) << "the column selection arrow";
    EXPECT_EQ(CursorAfterMove({Table->GetWidth() + 1, inColumnOne.Y}), Qt::ArrowCursor);
    // The same point gave the split cursor above, so only the removed option can account for the
    // plain arrow.
    Table->Options &= static_cast<dv::TDVTableOptions>(~dv::dvtoColSizing);
    EXPECT_EQ(CursorAfterMove(ColumnLine(1)), Qt::ArrowCursor);
}

TEST_F(TableMouseTest, TheDocumentHandsDragsOverTheTableToIt)
{
    int left = 0;
    int top = 0;
    ASSERT_TRUE(Edit().GetItemClientCoords(TableItemNo, left, top));
    // The document expects viewport coordinates, so the table's client position is added to each
    // table-relative point.
    auto down = [&](Point p) { Edit().MouseDown(dv::mbLeft, dv::ssLeft, left + p.X, top + p.Y); };
    auto move = [&](Point p) { Edit().MouseMove(dv::ssLeft, left + p.X, top + p.Y); };
    auto up = [&](Point p) { Edit().MouseUp(dv::mbLeft, 0, left + p.X, top + p.Y); };

    down(CellCentre(1, 0));
    move(CellCentre(2, 2));
    up(CellCentre(2, 2));
    EXPECT_EQ(SelectedCells(), "ooo | XXX | XXX");
    EXPECT_EQ(Edit().Interaction().CaptureItem, nullptr);

    const int w1 = Table->FormattingInfo.ColWidths[1];
    const Point line = ColumnLine(2);
    down(line);
    move({line.X + 8, line.Y});
    up({line.X + 8, line.Y});
    EXPECT_EQ(Table->GetCell(0, 1)->BestWidth, w1 + 8);
    EXPECT_EQ(Edit().Interaction().XorCallback, nullptr);
}

TEST_F(TableMouseTest, TheSizingLineIsDottedAndStopsAtTheStartOfTheColumn)
{
    int left = 0;
    int top = 0;
    ASSERT_TRUE(Edit().GetItemClientCoords(TableItemNo, left, top));
    const Point line = ColumnLine(2);
    Edit().MouseDown(dv::mbLeft, dv::ssLeft, left + line.X, top + line.Y);
    struct Case
    {
        const char *Name;
        int MouseX;
        int LineX;
    };
    // In the second case the mouse is at the left edge of the table, yet the line must go no
    // further than the start of column 1, the column being sized.
    const Case cases[] = {
        {"dragged right", left + line.X + 9, left + line.X + 9},
        {"dragged past the start of column 1", left + 1, left + Table->FormattingInfo.ColStarts[1]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().MouseMove(dv::ssLeft, c.MouseX, top + line.Y);
        const QImage shown = View->viewport()->grab().toImage();
        // Below the document: single pixels at 0, 2 and 4 of every 8 are inverted from the white background.
        const int band = shown.height() - 8 - shown.height() % 8;
        // With a height of 605, band is 605 - 8 - 5 = 592. It is a multiple of 8, so the eight
        // pixels read begin where the dot pattern begins and stay inside the image.
        std::string dots;
        for (int y = band; y < band + 8; ++y)
            dots += shown.pixelColor(c.LineX, y) == Qt::white ? '.' : '#';
        EXPECT_EQ(dots, "#.#.#...");
        // The first pixel of the band is dark on the line, so white right beside it shows that the
        // line does not spread to the right.
        EXPECT_EQ(shown.pixelColor(c.LineX + 1, band), Qt::white);
    }
    // Ends the drag begun before the loop, so the table does not keep the mouse captured.
    Edit().MouseUp(dv::mbLeft, 0, left + 1, top + line.Y);
}

// The same table in a viewer: nothing is resized there.
class TableMouseInViewerTest : public DocViewFixture
{
protected:
    // Not owned here: the document takes the table over in SetUp, and this pointer is taken before
    // the move empties the unique_ptr.
    dv::TDVTableItemInfo *Table = nullptr;

    void SetUp() override
    {
        Data().AddTextItem("text", NormalStyle, 0);
        auto table = std::make_unique<dv::TDVTableItemInfo>(3, 3, &Data());
        Table = table.get();
        Data().AddItem(QByteArray(), std::move(table));
        Table->State |= dv::dvtsInserted;
        Show();
        View->Format();
    }
    void Click(int x, int y)
    {
        Table->MouseDown(dv::mbLeft, dv::ssLeft, x, y, 1, &Data());
        Table->MouseUp(dv::mbLeft, 0, x, y, 1, &Data());
    }
};

TEST_F(TableMouseInViewerTest, ALeftEdgeClickSelectsTheRowAndLinesNeverStartSizing)
{
    const dv::TDVTableCellData &middle = *Table->GetCell(1, 1);
    Table->MouseDown(dv::mbLeft, dv::ssLeft, 1, middle.Top + 2, 1, &Data());
    // Checked while the button is down, because a sizing line would exist only between press and
    // release.
    EXPECT_EQ(Data().Interaction().XorCallback, nullptr);
    Table->MouseUp(dv::mbLeft, 0, 1, middle.Top + 2, 1, &Data());
    EXPECT_TRUE(Table->HasOwnSelection());
    for (int col = 0; col < 3; ++col)
        EXPECT_TRUE(Table->IsCellSelected(1, col));
    EXPECT_FALSE(Table->IsCellSelected(0, 0));

    Table->Deselect();
    // Assigning the whole value leaves column sizing as the only option. The click at x 1 then no
    // longer selects the row, and the click on the column line still starts no sizing, although
    // the option allows it, because this is a viewer.
    Table->Options = dv::dvtoColSizing;
    Click(Table->FormattingInfo.ColStarts[1] - 1, middle.Top + 2);
    Click(1, middle.Top + 2);
    EXPECT_EQ(Data().Interaction().XorCallback, nullptr);
    EXPECT_EQ(Data().Interaction().CaptureItem, nullptr);
    EXPECT_FALSE(Table->HasOwnSelection());
}

} // namespace
} // namespace dv_test
