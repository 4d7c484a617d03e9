// The table's own queries: its index, whether it lives in an editor that records undo.
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

int TDVTableItemInfo::GetMyItemNo()
{
    TCustomDVData *document = Rows->MainDVData;
    if (document == nullptr)
        return -1;
    // The cached number is used only while it is in range and still leads to this table. If an
    // item inserted earlier moves the table from 3 to 4, the check fails and the document is
    // searched again.
    if (ItemNoCache < 0 || ItemNoCache >= document->GetItemCount() || document->GetItem(ItemNoCache) != this)
        ItemNoCache = document->GetItemNo(this);
    return ItemNoCache;
}

bool TDVTableItemInfo::IsInEditor() const
{
    return dynamic_cast<TDVEditDVData *>(Rows->MainDVData) != nullptr;
}

bool TDVTableItemInfo::IsUndoEnabled() const
{
    if ((State & dvtsInserted) == 0 || Rows->MainDVData == nullptr)
        return false;
    // Asks the root document, so a table nested in a cell follows the outer editor; MaxGroups of 0
    // means undo is off.
    auto *root = dynamic_cast<TDVEditDVData *>(Rows->MainDVData->GetRootData());
    return root != nullptr && root->UndoList().MaxGroups != 0;
}

int TDVTableItemInfo::GetUndoItemNo()
{
    // Here the table's direct document must be an editor's as well, not just the root.
    return IsInEditor() && IsUndoEnabled() ? GetMyItemNo() : -1;
}

} // namespace dv
