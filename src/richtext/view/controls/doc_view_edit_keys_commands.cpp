// The editing commands of Backspace, Delete and Enter, and the report of a caret that wants to leave.
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

void TCustomDocViewEdit::DoBackspace(bool byWord)
{
    EditData().BackspaceChar(byWord, false, false);
    Change();
}

void TCustomDocViewEdit::DoDelete(bool byWord)
{
    EditData().DeleteChar(byWord, false);
    Change();
}

void TCustomDocViewEdit::DoEnter(bool lineBreak)
{
    if (!BeforeChange(false) || !EditData().InsertLineBreak(lineBreak, false))
        return;
    // The layout marked what the new line changed for the next paint, as after an insertion.
    Change();
}

void TCustomDocViewEdit::FireCaretGetOut(TDVGetOutDirection direction)
{
    if (OnCaretGetOut)
        OnCaretGetOut(this, direction);
}

} // namespace dv
