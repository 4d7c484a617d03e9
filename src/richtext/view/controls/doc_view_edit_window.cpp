// The editor's window: its drop target, focus, scrolling, input language and posted undo steps.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/model/base/library_globals.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/edit/edit_data.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

namespace dv {

namespace {

// The 8-bit character set that text of the locale's language is written in (the default set when none fits).
uint8_t CharsetOfLocale(const QLocale &locale)
{
    switch (locale.script()) {
    case QLocale::CyrillicScript:
        return 204;
    case QLocale::GreekScript:
        return 161;
    case QLocale::HebrewScript:
        return 177;
    case QLocale::ArabicScript:
        return 178;
    case QLocale::ThaiScript:
        return 222;
    case QLocale::JapaneseScript:
        return 128;
    case QLocale::KoreanScript:
        return 129;
    case QLocale::SimplifiedHanScript:
        return 134;
    case QLocale::TraditionalHanScript:
        return 136;
    default:
        break;
    }
    switch (locale.language()) {
    case QLocale::Turkish:
        return 162;
    case QLocale::Vietnamese:
        return 163;
    case QLocale::Lithuanian:
    case QLocale::Latvian:
    case QLocale::Estonian:
        return 186;
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
        return 238;
    default:
        return 0;
    }
}

} // namespace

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

bool TCustomDocViewEdit::event(QEvent *event)
{
    if (RunDeferredHistoryStep(event))
        return true;
    if (event->type() == QEvent::KeyboardLayoutChange)
        InputLanguageChanged(CharsetOfLocale(QGuiApplication::inputMethod()->locale()));
    return TCustomDocView::event(event);
}

} // namespace dv
