// The table tells the editor control of its document that it changed.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"

namespace dv {

void TDVTableItemInfo::Changed()
{
    ChangedEx(true);
}

void TDVTableItemInfo::ChangedEx(bool clearRedo)
{
    if (TCustomDocViewEdit *root = RootEditorOf(*this))
        root->DoChange(clearRedo);
}

} // namespace dv
