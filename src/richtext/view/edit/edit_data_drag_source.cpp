/*
 * Gives dragging a selection its editing side: a move is offered at the start, and the moved
 * selection is deleted at the end. Both additions apply to the outermost document; a nested one
 * just gets the base behaviour.
 */
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

bool TDVEditDVData::CreateDropSource(TDVDropSource *&source, bool &created)
{
    const bool made = TDocViewDVData::CreateDropSource(source, created);
    if (FormattedOutermost() != nullptr || source == nullptr)
        return made;
    const TCustomDocViewEdit *editor = EditorControl();
    // A move ends by deleting the selection, so it is offered only where that deletion is
    // possible.
    if (editor != nullptr && !editor->GetReadOnly() && CanDeleteSelection())
        source->AllowedEffects |= Qt::MoveAction;
    return made;
}

void TDVEditDVData::ReleaseDropSource(bool moved)
{
    TDocViewDVData::ReleaseDropSource(moved);
    // The dragged selection went elsewhere by a move: it leaves this document.
    if (moved && FormattedOutermost() == nullptr)
        if (TCustomDocViewEdit *editor = EditorControl())
            editor->DeleteSelection();
}

} // namespace dv
