// The table tells the editor of its document that it changed.
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"

namespace dv {

void TDVTableItemInfo::Changed()
{
    ChangedEx(true);
}

void TDVTableItemInfo::ChangedEx(bool clearRedo)
{
    if (TDVEditDVData *owner = OwnerEditor(*this))
        owner->EditorNotification(*owner, clearRedo ? dvenChanged : dvenChangedKeepRedo);
}

} // namespace dv
