// What the caret and the resizer of the editing document ask of the editor.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/system_caret.h"
#include "richtext/view/format/formatted_types.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>

namespace dv {

bool TCustomDocViewEdit::CaretHostFocused()
{
    return IsFocusedEx();
}

bool TCustomDocViewEdit::CaretAllowed()
{
    // A drag over this editor or the editor that holds it (a cell editor asks its host) shows the drop caret
    // in place of this one.
    const bool dragOver = EditData().GetDragDropCaretInfo() != nullptr;
    return !dragOver && !(GetReadOnly() && (FEditorOptions & dvoHideReadOnlyCaret) != 0);
}

void TCustomDocViewEdit::CreateCaret(int width, int height)
{
    FCaret->Create(width, height);
}

void TCustomDocViewEdit::SetCaretPos(int x, int y)
{
    FCaret->SetPos(x, y);
}

void TCustomDocViewEdit::ShowCaret()
{
    FCaret->Show();
}

void TCustomDocViewEdit::HideCaret()
{
    FCaret->Hide();
}

void TCustomDocViewEdit::DestroyCaret()
{
    FCaret->Destroy();
}

void TCustomDocViewEdit::RepaintNow()
{
    // The window's pending update is delivered now instead of from the event loop: what was invalidated is
    // painted, and nothing when nothing was.
    if (QWidget *top = window(); top != nullptr && isVisible())
        QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
}

void TCustomDocViewEdit::CaretMoved()
{
    // The input method shows its windows at the caret: it is told of every move while the focus is in this
    // editor or in an editor inside it (a cell editor moves with the view when the view scrolls).
    const QWidget *focus = QApplication::focusWidget();
    if (!IsDestroying() && focus != nullptr && (focus == this || isAncestorOf(focus)))
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    DoCaretMove();
}

void TCustomDocViewEdit::SetCurParaStyle(int paraNo)
{
    EditData().SetCurParaStyleNo(paraNo);
}

void TCustomDocViewEdit::SetCurTextStyle(int styleNo)
{
    EditData().SetCurTextStyleNo(styleNo);
}

bool TCustomDocViewEdit::HighlightsJumpsAtCaret()
{
    return (FEditorOptions & dvoNoCaretHighlightJumps) == 0;
}

bool TCustomDocViewEdit::ItemResizingAllowed()
{
    // A read-only editor resizes only when its outermost document allows it.
    const TCustomDVData *root = EditData().GetAbsoluteRootData();
    const bool rootAllows = root != nullptr && (root->GetDocumentFlags() & dvflReadOnlyEditorDrops) != 0;
    return (!GetReadOnly() || rootAllows) && (FEditorOptions & dvoNoImageResize) == 0;
}

bool TCustomDocViewEdit::BeforeChange()
{
    return BeforeChange(false);
}

void TCustomDocViewEdit::Changed()
{
    TDVEditDVData &data = EditData();
    Modified = true;
    if ((data.State & dvstInsertingText) == 0)
        data.CurrentTag = TDVTag{};
    DoChange(true);
}

} // namespace dv
