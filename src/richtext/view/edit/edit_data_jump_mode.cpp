// The editor control behind the document, and jump mode: hyperlinks that work inside the editor (Ctrl held, a
// read-only editor, saving).
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/format/formatted_types.h"

namespace dv {

TCustomDocViewEdit *TDVEditDVData::EditorControl() const
{
    return dynamic_cast<TCustomDocViewEdit *>(&DocView);
}

bool TDVEditDVData::IsEditorReadOnly() const
{
    const TCustomDocViewEdit *editor = EditorControl();
    return editor != nullptr && editor->GetReadOnly();
}

int TDVEditDVData::EnterJumpMode(bool always)
{
    if ((!always && IsEditorReadOnly()) || Interaction().CaptureItem != nullptr)
        return 0;
    ClearJumps();
    int jumps = 0;
    BuildJumpList(jumps, Interaction().JumpList);
    SetDocumentFlags(GetDocumentFlags() | dvflUseJumps);
    State &= ~dvstCaretLitJump;
    InvalidateDocView();
    return jumps;
}

void TDVEditDVData::LeaveJumpMode()
{
    if (IsEditorReadOnly() || Interaction().CaptureItem != nullptr || (GetDocumentFlags() & dvflUseJumps) == 0)
        return;
    ClearJumps();
    SetDocumentFlags(GetDocumentFlags() & ~dvflUseJumps);
    State &= ~dvstCaretLitJump;
    UpdateCaret(false, true, false);
    InvalidateDocView();
}

} // namespace dv
