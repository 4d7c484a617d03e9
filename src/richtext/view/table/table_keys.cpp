// The caret entering the table from outside, and whether a cell may be edited by the user.
#include "richtext/view/table/table_item_info.h"

namespace dv {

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

} // namespace dv
