// The table's cells seen from the document that holds it: the cell under a point, controls inside cells,
// the chosen and focus cells, hyperlink areas, styles and the moves into and out of undo records.
#include "richtext/model/items/style_usage.h"
#include "richtext/view/controls/control_data.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/jump_info.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QWidget>

#include <functional>

namespace dv {

namespace {

// Calls visit(row, col, cell) for every cell in row-major order until it answers true; true then.
bool AnyCell(const TDVTableRows &rows, const std::function<bool(int, int, TDVTableCellData &)> &visit)
{
    // A slot without a cell of its own gives null and is skipped. Each row's own Count is used, so
    // rows of different lengths are walked within their bounds.
    for (int row = 0; row < rows.Count(); ++row)
        for (int col = 0; col < rows.GetRow(row)->Count(); ++col)
            if (TDVTableCellData *cell = rows.GetCell(row, col); cell != nullptr && visit(row, col, *cell))
                return true;
    return false;
}

// Visits the cells in the same order as AnyCell; the wrapper always answers false so that the walk
// never stops early.
void ForEachCell(const TDVTableRows &rows, const std::function<void(TDVTableCellData &)> &visit)
{
    AnyCell(rows, [&visit](int, int, TDVTableCellData &cell) {
        visit(cell);
        return false;
    });
}

bool InsideGrid(const TDVTableRows &rows, int row, int col)
{
    // The value -1, used for no cell, fails this test and so counts as outside.
    return row >= 0 && row < rows.Count() && col >= 0 && col < rows.GetColCount();
}

} // namespace

TCustomDVData *TDVTableItemInfo::GetNestedDocumentAt(int x, int y) const
{
    int row = -1;
    int col = -1;
    if (!FindCellAt(x, y, row, col))
        return nullptr;
    return GetCell(row, col)->GetContentData();
}

bool TDVTableItemInfo::OwnsControl(const QObject *control) const
{
    int row = -1;
    int col = -1;
    int itemNo = -1;
    return FindControlCell(control, row, col, itemNo);
}

bool TDVTableItemInfo::OwnsInplaceEditor(const QObject *editor) const
{
    // The null test matters: with no editor open InplaceEditor holds null, and a null argument
    // would otherwise match it.
    return editor != nullptr && editor == InplaceEditor.get();
}

bool TDVTableItemInfo::FindControlCell(const QObject *control, int &row, int &col, int &itemNo) const
{
    // Reset first, so a failed search leaves -1 in all three. The visitor writes them just for the
    // cell that has the control, and its true ends the walk.
    row = -1;
    col = -1;
    itemNo = -1;
    return control != nullptr && AnyCell(*Rows, [&](int r, int c, TDVTableCellData &cell) {
               const int found = cell.GetContentData()->FindControlItemNo(control);
               if (found < 0)
                   return false;
               row = r;
               col = c;
               itemNo = found;
               return true;
           });
}

// Finds the next focusable item in tab order, starting in the focus cell or, without one, in the
// first or last cell. Cells are then taken one after another through GetCellTo. A hit stores the
// focus cell and the item inside it, which is where the next call goes on from. When the cells run
// out the focus cell is cleared, so that a later call enters the table afresh.
bool TDVTableItemInfo::FindFocusableInside(bool forward, TCustomDVData *&document, int &itemNo)
{
    if (Rows->IsEmpty())
        return false;
    ValidateFocusCell();
    int row = FocusRow;
    int col = FocusCol;
    // The cell's focused item is where the search goes on from; a cell entered afresh is searched whole.
    int from = -1;
    if (row < 0) {
        const int lastRow = Rows->Count() - 1;
        // The corner slot may be covered by a merged cell, so the covering cell is asked for;
        // GetCell on the bare slot could give null.
        if (forward)
            Rows->GetCoveringCell(0, 0, row, col);
        else
            Rows->GetCoveringCell(lastRow, Rows->GetRow(lastRow)->Count() - 1, row, col);
    } else if (auto *cell = dynamic_cast<TCustomDVFormattedData *>(GetCell(row, col)->GetContentData())) {
        from = cell->FocusedItemNo;
    }
    for (;;) {
        if (auto *cell = dynamic_cast<TCustomDVFormattedData *>(GetCell(row, col)->GetContentData())) {
            TCustomDVFormattedData *found = nullptr;
            int foundNo = -1;
            const int next = FindFocusableItemIn(*cell, from, forward, found, foundNo);
            if (next >= 0) {
                FocusRow = row;
                FocusCol = col;
                // The cell remembers its own item, next, while the caller gets found and foundNo,
                // which may name an item in a document further inside.
                cell->FocusedItemNo = next;
                document = found;
                itemNo = foundNo;
                return true;
            }
        }
        if (!GetCellTo(row, col, forward ? 6 : 7, row, col, true))
            break;
        // The starting item belongs to the first cell searched and means nothing in the next one.
        from = -1;
    }
    FocusRow = -1;
    FocusCol = -1;
    return false;
}

bool TDVTableItemInfo::FindControl(const QObject *control, TCustomDVData *&document, int &itemNo)
{
    int row = -1;
    int col = -1;
    int found = -1;
    // Returns before the focus cell is touched, so an unknown control does not move the focus.
    if (!FindControlCell(control, row, col, found))
        return false;
    FocusRow = row;
    FocusCol = col;
    TCustomDVData *cell = GetCell(row, col)->GetContentData();
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(cell))
        formatted->FocusedItemNo = found;
    TCustomDVItemInfo *item = cell->GetItem(found);
    item->FindControl(control, document, itemNo);
    // When the item itself is the direct owner of the control, the answer is this cell's document
    // and item number, replacing whatever the item's own search wrote.
    if (item->GetBoolProperty(dvbpImmediateControlOwner)) {
        document = cell;
        itemNo = found;
    }
    return true;
}

void TDVTableItemInfo::ValidateChosenCell()
{
    if (!InsideGrid(*Rows, ChosenRow, ChosenCol)) {
        ChosenRow = -1;
        ChosenCol = -1;
        return;
    }
    // Copies go in because the members receive the answer. If slot (1, 1) is now covered by a cell
    // that starts at (0, 0), the chosen cell becomes (0, 0).
    int row = ChosenRow;
    int col = ChosenCol;
    Rows->GetCoveringCell(row, col, ChosenRow, ChosenCol);
}

void TDVTableItemInfo::ValidateFocusCell()
{
    // Just the range is checked: unlike the chosen cell, a focus slot inside the grid is not moved
    // to its covering cell.
    if (InsideGrid(*Rows, FocusRow, FocusCol))
        return;
    FocusRow = -1;
    FocusCol = -1;
}

bool TDVTableItemInfo::ChosenCellHasSelection()
{
    // Must run first, since rows or columns may have gone since the cell was chosen; afterwards a
    // row of 0 or more can be looked up.
    ValidateChosenCell();
    if (ChosenRow < 0)
        return false;
    auto *content = dynamic_cast<TCustomDVFormattedData *>(GetCell(ChosenRow, ChosenCol)->GetContentData());
    return content != nullptr && content->SelectionExists(false, false);
}

void TDVTableItemInfo::CleanUpChosen()
{
    // The selection is cleared while the chosen cell is still known; once the numbers are -1 its
    // content could not be found.
    ValidateChosenCell();
    if (ChosenRow >= 0)
        if (auto *content = dynamic_cast<TCustomDVFormattedData *>(GetCell(ChosenRow, ChosenCol)->GetContentData()))
            content->Deselect(nullptr, false);
    ChosenRow = -1;
    ChosenCol = -1;
    DestroyInplaceEditor(true);
}

void TDVTableItemInfo::BuildJumps(int left, int top, int &nextId, TDVList<TDVJumpInfo> &list)
{
    ForEachCell(*Rows, [&](TDVTableCellData &cell) {
        // The cell open in the editor is left to NumberEditorJumps, which gets the same nextId,
        // and it adds no areas to the list here.
        if (&cell == GetEditedCell()) {
            NumberEditorJumps(nextId);
            return;
        }
        // Marks where this cell's entries begin, so that areas of earlier cells are not shifted
        // twice. With 3 entries before and 5 after, entries 3 and 4 are moved. For left 10,
        // cell.Left 50 and CellPadding 2 they move right by 62.
        const int first = list.Count();
        cell.BuildJumpList(nextId, list);
        const int dx = left + cell.Left + CellPadding;
        const int dy = top + cell.Top + CellPadding + cell.GetVAlignShift();
        for (int i = first; i < list.Count(); ++i) {
            list.Items(i)->Left += dx;
            list.Items(i)->Top += dy;
        }
    });
}

void TDVTableItemInfo::MarkUsedStyles(TDVStyleUsage &usage) const
{
    TDVFullLineItemInfo::MarkUsedStyles(usage);
    // Styles used inside cells are reached just through this walk; without it they would be
    // missing from usage.
    ForEachCell(*Rows, [&usage](TDVTableCellData &cell) { cell.MarkItemStyles(usage); });
}

void TDVTableItemInfo::RenumberStyles(const TDVStyleRenumbering &renumbering)
{
    TDVFullLineItemInfo::RenumberStyles(renumbering);
    // Must cover the same places as MarkUsedStyles, or cell content would keep old style numbers.
    ForEachCell(*Rows, [&renumbering](TDVTableCellData &cell) { cell.RenumberItemStyles(renumbering); });
}

void TDVTableItemInfo::BeforeMoveToUndo(int itemNo, TCustomDVData *document)
{
    // The editor's document adds the record that takes the item before handing the item over.
    TDVUndoInfo *record = nullptr;
    // Picks the newest record of the newest undo group; it stays null when the document records
    // nothing or the group is empty.
    if (auto *editData = dynamic_cast<TDVEditDVData *>(document))
        if (TDVUndoList *list = editData->GetRecordingList(); list != nullptr && !list->IsEmpty())
            record = list->Last()->IsEmpty() ? nullptr : list->Last()->Last();
    // The order matters: the editor closes while its cell is still in the grid, the cells move
    // while Rows still has its document, and then the link is cut. From there GetMyItemNo answers
    // -1.
    DestroyInplaceEditor(false);
    Rows->MoveCellsToUndo(0, 0, record, Rows->Count(), Rows->GetColCount());
    Rows->MainDVData = nullptr;
    TDVFullLineItemInfo::BeforeMoveToUndo(itemNo, document);
}

void TDVTableItemInfo::AfterMoveFromUndo(int itemNo, TCustomDVData *document)
{
    TDVFullLineItemInfo::AfterMoveFromUndo(itemNo, document);
    // Reverses BeforeMoveToUndo: the base class goes first, and the document is set again before
    // the cells come back.
    Rows->MainDVData = document;
    Rows->RestoreCellsFromUndo(0, 0, Rows->Count(), Rows->GetColCount());
}

} // namespace dv
