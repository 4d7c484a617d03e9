// Moving between neighbouring cells and clearing the selected cells.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_modify_scope.h"
#include "richtext/view/table/table_props.h"

#include <functional>

namespace dv {

namespace {

bool HasCellSelection(const TDVTableItemInfo &table)
{
    return (table.State & dvtsCellsSelected) != 0 && table.SelStartRow >= 0 && table.SelStartCol >= 0;
}

// The root editor control allows a change; an editor document without a control has nobody to refuse it.
bool EditorAllowsChange(const TDVTableItemInfo &table)
{
    if (OwnerEditor(table) == nullptr)
        return false;
    TCustomDocViewEdit *root = RootEditorOf(table);
    return root == nullptr || root->BeforeChange(false);
}

// Calls visit with every selected slot that holds a cell of its own, row by row.
void ForEachSelectedCell(const TDVTableItemInfo &table, const std::function<void(int, int, TDVTableCellData &)> &visit)
{
    for (int r = 0; r < table.Rows->Count(); ++r)
        for (int c = 0; c < table.Rows->GetRow(r)->Count(); ++c)
            if (TDVTableCellData *cell = table.GetCell(r, c); cell != nullptr && table.IsCellSelected(r, c))
                visit(r, c, *cell);
}

// The cell-editing event lets a table-wide operation change the cell.
bool AutomaticEditAllowed(TDVTableItemInfo &table, int row, int col)
{
    bool allow = true;
    if (table.OnCellEditing)
        table.OnCellEditing(table, row, col, true, allow);
    return allow;
}

// The slot of the cell covering (row, col).
bool CoveringSlot(const TDVTableItemInfo &table, int row, int col, int &newRow, int &newCol)
{
    return table.Rows->GetCoveringCell(row, col, newRow, newCol) != nullptr;
}

} // namespace

bool TDVTableItemInfo::GetCellTo(int row, int col, int direction, int &newRow, int &newCol, bool quiet) const
{
    const bool inGrid = row >= 0 && row < Rows->Count() && col >= 0 && col < Rows->GetRow(row)->Count();
    const TDVTableCellData *cell = inGrid ? GetCell(row, col) : nullptr;
    if (cell == nullptr)
        return false;
    switch (direction) {
    case 0:
        if (col > 0)
            return CoveringSlot(*this, row, col - 1, newRow, newCol);
        return row > 0 && GetCellTo(row, col, 7, newRow, newCol, true);
    case 1:
        return row > 0 && CoveringSlot(*this, row - 1, col, newRow, newCol);
    case 2:
        if (col + cell->ColSpan < Rows->GetRow(row)->Count())
            return CoveringSlot(*this, row, col + cell->ColSpan, newRow, newCol);
        return row + cell->RowSpan < Rows->Count() && GetCellTo(row, col, 6, newRow, newCol, true);
    case 3:
        return row + cell->RowSpan < Rows->Count() && CoveringSlot(*this, row + cell->RowSpan, col, newRow, newCol);
    case 6:
    case 7: {
        const int step = direction == 6 ? 1 : -1;
        int r = row;
        int c = col + step;
        if (FindOwnCellSlot(r, c, step)) {
            newRow = r;
            newCol = c;
            return true;
        }
        if (!quiet && Rows->MainDVData != nullptr)
            Rows->MainDVData->Beep();
        return false;
    }
    default:
        return false;
    }
}

bool TDVTableItemInfo::CanClearSelectedCells()
{
    if ((Options & dvtoEditing) == 0)
        return false;
    if (!HasCellSelection(*this) || OwnerEditor(*this) == nullptr)
        return true;
    bool unprotected = true;
    ForEachSelectedCell(
        *this, [&](int, int, TDVTableCellData &cell) { unprotected = unprotected && CellHasNoProtectedItems(cell); });
    return unprotected;
}

void TDVTableItemInfo::ClearSelectedCells()
{
    if (!HasCellSelection(*this) || !EditorAllowsChange(*this))
        return;
    TDVIntegerList rows;
    TDVIntegerList cols;
    ForEachSelectedCell(*this, [&](int row, int col, TDVTableCellData &) {
        if (AutomaticEditAllowed(*this, row, col)) {
            rows.Add(row);
            cols.Add(col);
        }
    });
    if (rows.Count() == 0)
        return;
    const int oldWidth = GetWidthBeforeChange(-1);
    // The table is laid out and reported also when clearing stops half-way. Emptied cells change the rows'
    // heights and the columns' minimal widths while the table keeps its width, so the layout runs in full.
    auto settle = [&] {
        SetSizeChanged();
        ReformatAfterChange(-1, oldWidth);
        RestartLiveSpelling();
        Changed();
    };
    try {
        TDVTableModifyScope modify(*this);
        Rows->ClearCells(rows, cols);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

} // namespace dv
