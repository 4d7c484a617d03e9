// The table's cell selection: a rectangle of cells from a start cell to an end cell, widened to the spans of
// both, held by the table as its document's selection holder.
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_layout_cells.h"
#include "richtext/view/table/table_mouse_support.h"

#include <QWidget>

#include <algorithm>

namespace dv {

namespace {

// The rows top..bottom - 1 and columns left..right - 1 that the selection covers.
struct TDVCellRect
{
    int Top, Left, Bottom, Right;
};

bool InGrid(const TDVTableRows &rows, int row, int col)
{
    return row >= 0 && col >= 0 && row < rows.Count() && col < rows.GetColCount();
}

// The selected rectangle; false without selected cells or when a change of the grid left the start or the end
// cell outside it.
bool SelectedRect(const TDVTableItemInfo &table, TDVCellRect &rect)
{
    const TDVTableRows &rows = *table.Rows;
    // Offsets are signed, so a selection can run up or left: start row 3 with offset -2 ends at
    // row 1. Zero offsets mean the start cell alone.
    const int endRow = table.SelStartRow + table.SelRowOffs;
    const int endCol = table.SelStartCol + table.SelColOffs;
    if ((table.State & dvtsCellsSelected) == 0 || !InGrid(rows, table.SelStartRow, table.SelStartCol) ||
        !InGrid(rows, endRow, endCol))
        return false;
    int startRow = 0;
    int startCol = 0;
    int lastRow = 0;
    int lastCol = 0;
    // Either end may name a slot that a spanning cell covers, so both are moved to the slot where
    // their covering cell starts.
    const TDVTableCellData *start = rows.GetCoveringCell(table.SelStartRow, table.SelStartCol, startRow, startCol);
    const TDVTableCellData *end = rows.GetCoveringCell(endRow, endCol, lastRow, lastCol);
    rect.Top = std::min(startRow, lastRow);
    rect.Left = std::min(startCol, lastCol);
    // Both ends count here, because the upper cell may reach lower. A start at row 1 with span 1
    // and an end at row 0 with span 3 give Top 0 and Bottom max(2, 3) = 3.
    rect.Bottom = std::max(startRow + start->RowSpan, lastRow + end->RowSpan);
    rect.Right = std::max(startCol + start->ColSpan, lastCol + end->ColSpan);
    return true;
}

// The document shows the new selection and tells the application.
void ShowSelectionChange(TCustomDVFormattedData &owner)
{
    owner.InvalidateDocView();
    owner.DoSelect();
}

} // namespace

bool IsInCellContent(const TDVTableItemInfo &table, const TDVTableCellData &cell, int x, int y)
{
    const int padding = table.CellPadding;
    // With Left 10, Width 100 and padding 2 the box starts at 12 and is 96 wide.
    return IsPointInBox(x, y, cell.Left + padding, cell.Top + padding, cell.Width - 2 * padding,
                        cell.Height - 2 * padding);
}

bool TDVTableItemInfo::IsCellSelected(int row, int col) const
{
    TDVCellRect rect{};
    if (!SelectedRect(*this, rect))
        return false;
    int cellRow = 0;
    int cellCol = 0;
    const TDVTableCellData *cell = Rows->GetCoveringCell(row, col, cellRow, cellCol);
    // An overlap test, so a cell that only partly lies in the rectangle counts as selected. With
    // Top 0 and Bottom 2, a cell at row 1 with span 2 passes the row test (1 < 2 and 3 > 0),
    // although row 2 is outside.
    return cellRow < rect.Bottom && cellRow + cell->RowSpan > rect.Top && cellCol < rect.Right &&
           cellCol + cell->ColSpan > rect.Left;
}

bool TDVTableItemInfo::GetSelectionBounds(bool useEditedCell, int &topRow, int &leftCol, int &rowCount, int &colCount)
{
    TCustomDVFormattedData *owner = TableOwner(*this);
    // This query can change state: a selection flag without a start cell is dropped here, together
    // with the mouse capture and the drag that relied on it.
    if ((State & dvtsCellsSelected) != 0 && (SelStartRow < 0 || SelStartCol < 0)) {
        State &= static_cast<uint16_t>(~dvtsCellsSelected);
        MouseSelecting = false;
        if (owner != nullptr) {
            owner->ClearCaptureItem(this);
            if (owner->GetChosenDVData() != nullptr)
                owner->SetInplaceEditorItem(nullptr);
        }
    }
    TDVCellRect rect{};
    if (SelectedRect(*this, rect)) {
        topRow = rect.Top;
        leftCol = rect.Left;
        rowCount = rect.Bottom - rect.Top;
        colCount = rect.Right - rect.Left;
        return true;
    }
    // Without a rectangle the edited cell stands in, if the caller allows it. On false the output
    // arguments are left untouched.
    int row = -1;
    int col = -1;
    if (!useEditedCell || !GetEditedCell(row, col))
        return false;
    const TDVTableCellData &edited = *GetCell(row, col);
    topRow = row;
    leftCol = col;
    rowCount = edited.RowSpan;
    colCount = edited.ColSpan;
    return true;
}

bool TDVTableItemInfo::GetSelectionCornerCell(bool bottomRight, int &row, int &col) const
{
    TDVCellRect rect{};
    int cornerRow = -1;
    int cornerCol = -1;
    if (SelectedRect(*this, rect)) {
        cornerRow = bottomRight ? rect.Bottom - 1 : rect.Top;
        cornerCol = bottomRight ? rect.Right - 1 : rect.Left;
    } else if (const TDVTableCellData *edited = GetEditedCell(); edited != nullptr && GetEditedCell(row, col)) {
        // The condition above has already filled row and col with the edited cell's position. Row
        // 2 with span 2 gives bottom row 3.
        cornerRow = bottomRight ? row + edited->RowSpan - 1 : row;
        cornerCol = bottomRight ? col + edited->ColSpan - 1 : col;
    } else {
        cornerRow = ChosenRow;
        cornerCol = ChosenCol;
    }
    // The corner slot becomes the start of its covering cell: for a 2 by 2 cell at (2, 2), the
    // corner (3, 3) returns (2, 2).
    if (!InGrid(*Rows, cornerRow, cornerCol) || Rows->GetCoveringCell(cornerRow, cornerCol, row, col) == nullptr) {
        row = -1;
        col = -1;
        return false;
    }
    return true;
}

void TDVTableItemInfo::UpdateCellSelection()
{
    // IsCellSelected reads the flag, start and offsets, so callers set these first. The start cell
    // keeps the selection inside its own document even when no cells are selected.
    ForEachTableCell(*Rows, [this](TDVTableCellData &cell, int row, int col) {
        if (IsCellSelected(row, col)) {
            cell.State |= dvstCompletelySelected;
            return;
        }
        cell.State &= ~dvstCompletelySelected;
        if (row != SelStartRow || col != SelStartCol)
            cell.Deselect(nullptr, true);
    });
    if (TCustomDVFormattedData *owner = TableOwner(*this))
        owner->ResetAnimation();
}

bool TDVTableItemInfo::StartMouseSelection(int row, int col)
{
    TCustomDVFormattedData *owner = TableOwner(*this);
    if (owner == nullptr || (owner->GetOptions() & dvoAllowSelection) == 0 || (Options & dvtoNoCellSelect) != 0)
        return false;
    // Only the start is recorded; the flag stays off, so no cell counts as selected yet.
    SelStartCol = col;
    SelStartRow = row;
    SelColOffs = 0;
    SelRowOffs = 0;
    State &= static_cast<uint16_t>(~dvtsCellsSelected);
    owner->SetSelectionHolder(this);
    owner->GetCaptureItemCoords(this, DocX, DocY);
    UpdateCellSelection();
    MouseSelecting = true;
    return true;
}

void TDVTableItemInfo::Select(int startRow, int startCol, int rowOffs, int colOffs)
{
    if ((State & dvtsInserted) == 0)
        return;
    DestroyInplaceEditor(true);
    TCustomDVFormattedData *owner = TableOwner(*this);
    if (owner == nullptr || (owner->GetOptions() & dvoAllowSelection) == 0)
        return;
    owner->SetSelectionHolder(this);
    State |= dvtsCellsSelected;
    // Positions are stored unchecked; SelectedRect treats a start or end outside the grid as no
    // selection.
    SelStartRow = startRow;
    SelStartCol = startCol;
    SelRowOffs = rowOffs;
    SelColOffs = colOffs;
    UpdateCellSelection();
    ShowSelectionChange(*owner);
}

void TDVTableItemInfo::SelectRows(int row, int count)
{
    // The end is inclusive, hence count - 1: row 2 with count 3 selects rows 2 to 4.
    if (row >= 0 && row < Rows->Count())
        Select(row, 0, count - 1, Rows->GetRow(row)->Count() - 1);
}

void TDVTableItemInfo::SelectCols(int col, int count)
{
    Select(0, col, Rows->Count() - 1, count - 1);
}

void TDVTableItemInfo::Deselect()
{
    DestroyInplaceEditor(true);
    State &= static_cast<uint16_t>(~dvtsCellsSelected);
    // Reset before UpdateCellSelection, so that no cell matches the start and the former start
    // cell is deselected inside too.
    SelStartCol = -1;
    SelStartRow = -1;
    SelColOffs = 0;
    SelRowOffs = 0;
    UpdateCellSelection();
    UnchooseCell();
    if (TCustomDVFormattedData *owner = TableOwner(*this))
        ShowSelectionChange(*owner);
}

} // namespace dv
