// The caret and the keyboard between the table's cells: whether a cell may be edited by the user.
#include "richtext/view/table/table_item_info.h"

namespace dv {

bool TDVTableItemInfo::CanEditCell(int row, int col)
{
    bool allowEdit = true;
    if (OnCellEditing)
        OnCellEditing(*this, row, col, false, allowEdit);
    return allowEdit;
}

} // namespace dv
