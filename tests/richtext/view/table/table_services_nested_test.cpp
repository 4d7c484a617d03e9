/*
 * Checks what a table does on behalf of the documents in its cells: finding them by point,
 * tracking the chosen and focused cell, locating controls, numbering hyperlinks and passing style
 * changes on. The fixture merges two cells of a 2 x 3 table and lays it out, so that covered slots
 * can be tested. Tests that change a cell's content and then need positions or a selection lay the
 * table out again first.
 */
#include "table_test_document.h"

#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/kinds_test_document.h"
#include "richtext/model/items/style_usage.h"
#include "richtext/view/format/jump_info.h"
#include "richtext/view/table/table_cell_data.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::FakeControl;
using testing::TableTestDocument;

// A laid-out 2 x 3 table whose cells (1, 1) and (1, 2) are merged, 200 pixels wide.
class TableServicesNestedTest : public ::testing::Test
{
protected:
    TableTestDocument Document;
    // Points to the table held by Document.
    TDVTableItemInfo *Table = nullptr;

    void SetUp() override
    {
        Table = Document.AddTable(2, 3);
        // The merge precedes the layout, so the box of (1, 1) is computed across both columns.
        Table->Rows->MergeCells(1, 1, true, false, 1, 2);
        Table->UpdateLayout(200, Table->FormattingInfo, &Document.Canvas, true, false);
    }
};

TEST_F(TableServicesNestedTest, DocumentUnderAPointIsTheCellWhoseBoxHoldsIt)
{
    struct Case
    {
        const char *Name;
        int Row, Col; // -1: none
        int DX, DY;   // from the cell box's top-left corner
    };
    // The boxes come from the layout, so the points are given relative to a cell. The third case
    // borrows cell (0, 1) and tests the point one pixel left of it and three below its top.
    const Case cases[] = {
        {"inside the first cell", 0, 0, 3, 3},
        {"inside the merged cell, in its second column", 1, 1, -1, 3},
        {"on the spacing left of a cell", -1, -1, -1, 0},
    };
    for (const Case &c : cases) {
        const TDVTableCellData *target = Table->GetCell(c.Row < 0 ? 0 : c.Row, c.Col < 0 ? 1 : c.Col);
        // -1 as DX: the right end of the box; in the spacing case the pixel before the box.
        const int x =
            c.Row < 0 ? target->Left - 1 : (c.DX < 0 ? target->Left + target->Width - 3 : target->Left + c.DX);
        const int y = target->Top + c.DY + (c.Row < 0 ? 3 : 0);
        TCustomDVData *expected = c.Row < 0 ? nullptr : Table->GetCell(c.Row, c.Col);
        EXPECT_EQ(Table->GetNestedDocumentAt(x, y), expected) << c.Name;
    }
}

TEST_F(TableServicesNestedTest, ChosenAndFocusCellsAreKeptInsideTheGrid)
{
    struct Case
    {
        int Row, Col, ChosenRow, ChosenCol, FocusRow, FocusCol;
    };
    // The two differ for the covered slot (1, 2): the chosen cell moves to the owner (1, 1), while
    // the focus cell keeps the slot. Outside the grid both become -1, row and column together.
    const Case cases[] = {
        {0, 2, 0, 2, 0, 2},     // an own cell stays
        {1, 2, 1, 1, 1, 2},     // a slot covered by the merged cell becomes that cell
        {2, 0, -1, -1, -1, -1}, // past the last row
        {0, 3, -1, -1, -1, -1}, // past the last column
        {-1, 0, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        Table->ChosenRow = Table->FocusRow = c.Row;
        Table->ChosenCol = Table->FocusCol = c.Col;
        Table->ValidateChosenCell();
        Table->ValidateFocusCell();
        EXPECT_EQ(std::pair(Table->ChosenRow, Table->ChosenCol), std::pair(c.ChosenRow, c.ChosenCol))
            << c.Row << "," << c.Col;
        EXPECT_EQ(std::pair(Table->FocusRow, Table->FocusCol), std::pair(c.FocusRow, c.FocusCol))
            << c.Row << "," << c.Col;
    }
}

TEST_F(TableServicesNestedTest, ControlsInsideCellsAreFoundWithTheirCell)
{
    auto control = std::make_unique<FakeControl>();
    // Taken now because the control is moved into the cell's item below and the local pointer is
    // empty after that.
    const QObject *widget = control->Object();
    TDVTableCellData *cell = Table->GetCell(1, 1);
    cell->AddItem(QByteArray(), std::make_unique<TDVControlItemInfo>(cell, std::move(control), 0));
    FakeControl elsewhere;

    int row = -1;
    int col = -1;
    int itemNo = -1;
    ASSERT_TRUE(Table->FindControlCell(widget, row, col, itemNo));
    // The cell already had an item 0, so the control was added as item 1.
    EXPECT_EQ(std::tuple(row, col, itemNo), std::tuple(1, 1, 1));
    EXPECT_TRUE(Table->OwnsControl(widget));
    EXPECT_FALSE(Table->OwnsControl(elsewhere.Object()));
    // A failed search must overwrite the earlier result, so that a caller cannot go on with the
    // old (1, 1, 1).
    EXPECT_FALSE(Table->FindControlCell(nullptr, row, col, itemNo));
    EXPECT_EQ(std::tuple(row, col, itemNo), std::tuple(-1, -1, -1));
    // A control placed in a cell is owned by the table but is not its cell editor.
    EXPECT_FALSE(Table->OwnsInplaceEditor(widget));
    EXPECT_FALSE(Table->OwnsInplaceEditor(nullptr)) << "no editor is open";
}

TEST_F(TableServicesNestedTest, HyperlinksOfCellsAreNumberedOnAndPlacedInTheTable)
{
    TFontInfo *link = Document.Style.TextStyles().Add();
    link->Jump = true;
    // The new style is the last one, so its index is the count less one.
    const int linkStyle = Document.Style.TextStyles().Count() - 1;
    for (auto [row, col] : {std::pair{0, 2}, std::pair{1, 0}}) {
        TDVTableCellData *cell = Table->GetCell(row, col);
        cell->Clear();
        cell->AddTextItem("link", linkStyle, 0);
    }
    // A tall first row: the link of (0, 2) sits in the middle of its cell.
    Table->GetCell(0, 2)->BestHeight = 40;
    Table->GetCell(0, 2)->VAlign = dvcMiddle;
    // The new texts, height and alignment reach the boxes and draw items only through another
    // layout.
    Table->UpdateLayout(200, Table->FormattingInfo, &Document.Canvas, true, false);
    // Without a shift above 0 the check of Top below could not tell whether the shift is added.
    ASSERT_GT(Table->GetCell(0, 2)->GetVAlignShift(), 0);

    int nextId = 7;
    TDVJumpList list;
    // The table is placed at (10, 20). Two links are numbered 7 and 8, which leaves 9 as the next
    // free number.
    Table->BuildJumps(10, 20, nextId, list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(nextId, 9);
    int i = 0;
    for (auto [row, col] : {std::pair{0, 2}, std::pair{1, 0}}) {
        TDVTableCellData *cell = Table->GetCell(row, col);
        const TDVJumpInfo &jump = *list[i];
        EXPECT_EQ(jump.Id, 7 + i);
        EXPECT_EQ(jump.Document, cell);
        const TDVDrawLineInfo &drawItem = cell->DrawItem(0);
        // A link's place is the table's origin plus the cell's box, the padding and the line's own
        // offset; the top also takes the vertical alignment shift.
        EXPECT_EQ(jump.Left, 10 + cell->Left + Table->CellPadding + drawItem.Left) << row << "," << col;
        EXPECT_EQ(jump.Top, 20 + cell->Top + Table->CellPadding + cell->GetVAlignShift() + drawItem.Top)
            << row << "," << col;
        ++i;
    }
}

TEST_F(TableServicesNestedTest, StylesOfCellItemsAreMarkedAndRenumbered)
{
    Document.Style.ParaStyles().Add();
    Document.Style.ParaStyles().Add();
    // The table and one cell item use different paragraph styles, so marking one of them cannot
    // hide that the other was missed.
    Table->ParaNo = 1;
    TDVTableCellData *cell = Table->GetCell(1, 1);
    cell->GetItem(0)->StyleNo = 0;
    cell->GetItem(0)->ParaNo = 2;

    TDVStyleUsage usage;
    usage.TextStyles = TDVIntegerList::CreateFilled(1, 0);
    usage.ParaStyles = TDVIntegerList::CreateFilled(3, 0);
    Table->MarkUsedStyles(usage);
    EXPECT_EQ(usage.ParaStyles.Get(1), 1) << "the table's own paragraph";
    EXPECT_EQ(usage.ParaStyles.Get(2), 1) << "a cell item's paragraph";

    // A paragraph style between 0 and 1 was deleted: 0 stays, 1 and 2 move down by one.
    TDVStyleRenumbering renumbering;
    renumbering.TextStyles = TDVIntegerList::CreateFilled(1, 1);
    // An entry is one more than the amount to subtract. With 1, 2, 2 the style 0 stays 0, 1
    // becomes 0 and 2 becomes 1.
    renumbering.ParaStyles = TDVIntegerList::CreateFilled(3, 2);
    renumbering.ParaStyles.Put(0, 1);
    Table->RenumberStyles(renumbering);
    EXPECT_EQ(Table->ParaNo, 0);
    EXPECT_EQ(cell->GetItem(0)->ParaNo, 1);
    EXPECT_EQ(Table->GetCell(0, 0)->GetItem(0)->ParaNo, 0);
}

TEST_F(TableServicesNestedTest, FocusCellIsSetAndTheDocumentFocusesTheTable)
{
    // A second item makes the cached index 1 point at a real item that is not the table.
    Document.AddTextItem("after", 0, 0);
    Table->ItemNoCache = 1;
    Table->SetFocusedCell(1, 1, nullptr, -1);
    EXPECT_EQ(std::pair(Table->FocusRow, Table->FocusCol), std::pair(1, 1));
    ASSERT_FALSE(Document.FocusedItems.empty());
    EXPECT_EQ(Document.FocusedItems.back(), 0) << "the table's index, not the stale cache";
}

TEST_F(TableServicesNestedTest, ChosenCellSelectionIsSeenAndDroppedWithTheChoice)
{
    TDVTableCellData *cell = Table->GetCell(1, 1);
    cell->Clear();
    cell->AddTextItem("abc", 0, 0);
    Table->UpdateLayout(200, Table->FormattingInfo, &Document.Canvas, true, false);
    EXPECT_FALSE(Table->ChosenCellHasSelection()) << "no chosen cell";

    Table->ChosenRow = 1;
    Table->ChosenCol = 2; // covered by the merged cell
    // Both item numbers come first, then the offsets: item 0 from 1 to 1, which selects nothing.
    cell->SetSelectionBounds(0, 0, 1, 1);
    EXPECT_FALSE(Table->ChosenCellHasSelection()) << "a collapsed selection";
    cell->SetSelectionBounds(0, 0, 1, 3);
    EXPECT_TRUE(Table->ChosenCellHasSelection());
    // Asking also corrects the choice: column 2 is covered, so it has been moved to the owning
    // cell's column 1.
    EXPECT_EQ(Table->ChosenCol, 1);

    Table->CleanUpChosen();
    EXPECT_EQ(std::pair(Table->ChosenRow, Table->ChosenCol), std::pair(-1, -1));
    // Dropping the choice must clear the cell's own selection too, not just the table's two
    // indexes.
    EXPECT_FALSE(cell->SelectionExists(false, false));
}

} // namespace
} // namespace dv
