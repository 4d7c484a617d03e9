// The caret entering the table from outside, the keyboard moving the cell editor from cell to cell or out of
// the table, and whether a cell may be edited by the user.
#include "richtext/view/table/table_mouse_support.h"

#include <QWidget>

namespace dv {

namespace {

// Directions of a move of the cell editor (the cell directions, and the two ends of the whole document).
enum : int {
    dvcdLeft = 0,
    dvcdUp = 1,
    dvcdRight = 2,
    dvcdDown = 3,
    dvcdDocStart = 4,
    dvcdDocEnd = 5,
    dvcdNext = 6,
    dvcdPrevious = 7
};

// The caret stands in document at (itemNo, offs) and the document's control takes the focus.
void PlaceCaretOutside(TCustomDVFormattedData &document, int itemNo, int offs)
{
    document.SetSelectionAndNotify(itemNo, offs, itemNo, offs);
    if (auto *control = qobject_cast<QWidget *>(document.GetAbsoluteRootData()->GetParentControl()))
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace

bool TDVTableItemInfo::CanEditCell(int row, int col)
{
    bool allowEdit = true;
    if (OnCellEditing)
        OnCellEditing(*this, row, col, false, allowEdit);
    return allowEdit;
}

bool TDVTableItemInfo::TakeCaret(int direction, int x)
{
    if (Rows->IsEmpty() || (Options & dvtoEditing) == 0)
        return false;
    const int lastRow = Rows->Count() - 1;
    int row = 0;
    int col = 0;
    switch (direction) {
    case 0:
        EditCell(-1, 0, 0, false, false, false, true, false);
        return true;
    case 1:
        Rows->GetCoveringCell(lastRow, Rows->GetColCount() - 1, row, col);
        EditCell(-1, row, col, false, false, true, false, false);
        return true;
    case 2:
    case 3: {
        const int column = GetColumnAt(x);
        if (column < 0)
            return false;
        Rows->GetCoveringCell(direction == 2 ? 0 : lastRow, column, row, col);
        EditCell(-1, row, col, false, false, direction == 3, direction == 2, false);
        return true;
    }
    default:
        return false;
    }
}

void TDVTableItemInfo::MoveEditorToCell(int direction)
{
    if (direction == dvcdDocStart || direction == dvcdDocEnd) {
        auto *root = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData->GetAbsoluteRootData());
        if (root == nullptr || root->GetItemCount() == 0)
            return;
        const int itemNo = direction == dvcdDocStart ? 0 : root->GetItemCount() - 1;
        PlaceCaretOutside(*root, itemNo,
                          direction == dvcdDocStart ? root->GetItemStartOffset(itemNo)
                                                    : root->GetItemEndOffset(itemNo));
        return;
    }
    int row = -1;
    int col = -1;
    if (!GetEditedCell(row, col))
        return;
    int newRow = -1;
    int newCol = -1;
    if (GetCellTo(row, col, direction, newRow, newCol, false)) {
        const bool caretToEnd = direction == dvcdLeft || direction == dvcdUp || direction == dvcdPrevious;
        EditCell(-1, newRow, newCol, false, false, caretToEnd, !caretToEnd, false);
        return;
    }
    const TDVTableCellData &cell = *GetCell(row, col);
    int offs = -1;
    if ((direction == dvcdLeft && col == 0) || (direction == dvcdUp && row == 0))
        offs = 0;
    else if ((direction == dvcdRight && col + cell.ColSpan == Rows->GetColCount()) ||
             (direction == dvcdDown && row + cell.RowSpan == Rows->Count()))
        offs = 1;
    TCustomDVFormattedData *owner = TableOwner(*this);
    const int itemNo = GetMyItemNo();
    if (offs >= 0 && owner != nullptr && itemNo >= 0)
        PlaceCaretOutside(*owner, itemNo, offs);
}

} // namespace dv
