// What the documents of an editor, its cells' among them, tell the editor at the outermost level.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"

namespace dv {

void TDVEditDVData::EditorNotification(TCustomDVFormattedData &sender, TDVEditorNotification notification)
{
    if (FormattedOutermost() != nullptr) {
        TDocViewDVData::EditorNotification(sender, notification);
        return;
    }
    TCustomDocViewEdit *editor = EditorControl();
    if (editor == nullptr)
        return;
    const bool clearRedo = notification == dvenChanged;
    // A cell editor around the changed document (the one holding a nested table whose cell changed) may keep
    // undone steps of its own; they went before this change and can no longer be redone.
    if (clearRedo)
        for (TCustomDVData *document = &sender; document != nullptr && document != this;
             document = document->GetAbsoluteParentData())
            if (auto *between = dynamic_cast<TDVEditDVData *>(document))
                between->RedoList().Clear();
    editor->DoChange(clearRedo);
}

} // namespace dv
