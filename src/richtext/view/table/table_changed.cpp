// The table tells the editor control of its document that it changed.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"

namespace dv {

void TDVTableItemInfo::Changed()
{
    ChangedEx(true);
}

void TDVTableItemInfo::ChangedEx(bool clearRedo)
{
    TDVEditDVData *owner = OwnerEditor(*this);
    auto *editor = owner != nullptr ? dynamic_cast<TCustomDocViewEdit *>(owner->GetParentControl()) : nullptr;
    if (editor == nullptr)
        return;
    TCustomDocViewEdit &root = editor->GetRootEditor();
    // What the cell editors between the table's document and the root could still redo went before this change
    // (a nested cell's undone typing kept by the cell editor around it): a new change clears their redo lists
    // as it clears the root's.
    if (clearRedo)
        for (QWidget *widget = editor; widget != nullptr && widget != &root; widget = widget->parentWidget())
            if (auto *between = dynamic_cast<TCustomDocViewEdit *>(widget))
                between->EditData().RedoList().Clear();
    root.DoChange(clearRedo);
}

} // namespace dv
