// The editor's window: its drop target, focus and scrolling.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/model/base/library_globals.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

void TCustomDocViewEdit::CreateParams()
{
    TCustomDocView::CreateParams();
    SetKeepVScrollBar(true);
}

void TCustomDocViewEdit::CreateWnd()
{
    TCustomDocView::CreateWnd();
    if (FDropTarget == nullptr)
        FDropTarget = std::make_unique<TDVDropTarget>(*this);
    FDropTarget->Register();
}

void TCustomDocViewEdit::DestroyWnd()
{
    if (FDropTarget != nullptr)
        FDropTarget->Revoke();
    TCustomDocView::DestroyWnd();
}

void TCustomDocViewEdit::VScrolled()
{
    TCustomDocView::VScrolled();
    EditData().UpdateCaret(false, true, false);
}

void TCustomDocViewEdit::HScrolled()
{
    TCustomDocView::HScrolled();
    EditData().UpdateCaret(false, true, false);
}

void TCustomDocViewEdit::focusInEvent(QFocusEvent *event)
{
    TCustomDocView::focusInEvent(event);
    if (DVFocusSwitch)
        return;
    TDVEditDVData &data = EditData();
    data.EnsureNotEmpty();
    if (Style() != nullptr && data.DrawItemCount() > 0) {
        data.UpdateCaret(false, true, false);
        viewport()->update();
    }
}

void TCustomDocViewEdit::focusOutEvent(QFocusEvent *event)
{
    TCustomDocView::focusOutEvent(event);
    if (IsDestroying())
        return;
    TDVEditDVData &data = EditData();
    data.LeaveJumpMode();
    // A cell editor losing the focus takes the Ctrl hyperlinks of the table's document with it.
    if (!GetReadOnly())
        if (auto *parent = dynamic_cast<TDVEditDVData *>(data.GetParentData())) {
            parent->ClearJumps();
            parent->SetDocumentFlags(parent->GetDocumentFlags() & ~dvflUseJumps);
            parent->State &= ~TDVEditDVData::dvstCaretLitJump;
        }
    GenerateMouseMove();
    if (Style() != nullptr && data.DrawItemCount() > 0) {
        HideCaret();
        DestroyCaret();
    }
}

} // namespace dv
