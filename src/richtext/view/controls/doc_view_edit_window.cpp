// The editor's window: its drop target, focus, scrolling, input language and posted undo steps.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/base/library_globals.h"
#include "richtext/model/text/code_page_conversion.h"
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

void TCustomDocViewEdit::UpdateCaretInEvent()
{
    // A caret found invalid is reset to the document start and reported; in an event handler the reset is
    // all that is needed, and the report must not reach the event loop.
    try {
        EditData().UpdateCaret(false, true, false);
    } catch (const EDocViewError &error) {
        qWarning("%s", error.what());
    }
}

void TCustomDocViewEdit::VScrolled()
{
    TCustomDocView::VScrolled();
    UpdateCaretInEvent();
}

void TCustomDocViewEdit::HScrolled()
{
    TCustomDocView::HScrolled();
    UpdateCaretInEvent();
}

void TCustomDocViewEdit::focusInEvent(QFocusEvent *event)
{
    TCustomDocView::focusInEvent(event);
    if (DVFocusSwitch)
        return;
    TDVEditDVData &data = EditData();
    data.EnsureNotEmpty();
    if (Style() != nullptr && data.DrawItemCount() > 0) {
        UpdateCaretInEvent();
        viewport()->update();
    }
}

void TCustomDocViewEdit::focusOutEvent(QFocusEvent *event)
{
    TCustomDocView::focusOutEvent(event);
    if (IsDestroying())
        return;
    // A composition does not outlive the focus; the input method ends or sends it again.
    HidePreedit();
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

bool TCustomDocViewEdit::HandleEvent(QEvent *event)
{
    if (RunDeferredHistoryStep(event))
        return true;
    if (event->type() == QEvent::KeyboardLayoutChange)
        InputLanguageChanged(CodePageToCharset(GetKeyboardCodePage()));
    return TCustomDocView::HandleEvent(event);
}

} // namespace dv
