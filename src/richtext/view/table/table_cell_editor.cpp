// The in-place cell editor control: its settings and history shared with the owning editor, its own
// messages, and the events it passes to the outermost view.
#include "richtext/view/table/table_cell_editor.h"

#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/controls/view_messages.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor_data.h"
#include "richtext/view/table/table_cell_editor_support.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>

namespace dv {

TDVTableInplaceEdit::TDVTableInplaceEdit()
    : TDocViewEdit(nullptr, [](TCustomDocView &view) { return std::make_unique<TDVTableInplaceDVData>(view); })
{
    SetBorderStyle(bsNone);
    setVisible(false);
    DocumentFlags = static_cast<uint16_t>(DocumentFlags & ~(dvflEditor | dvflRoot));
    SetWheelStep(0);
    // The view behind the editor must not get the editor's mouse input a second time: the scroll area leaves
    // its mouse events unaccepted, and Qt would pass them on to the parent view, which closes the editor.
    setAttribute(Qt::WA_NoMousePropagation);
    viewport()->setAttribute(Qt::WA_NoMousePropagation);
    CellData().Editor = this;
}

TDVTableInplaceEdit::~TDVTableInplaceEdit()
{
    // Whoever frees the editor, the table no longer owns it from here on.
    if (Table != nullptr && Table->InplaceEditor.get() == this)
        (void)Table->InplaceEditor.release();
    if (auto *nested = dynamic_cast<TDVTableInplaceEdit *>(GetInplaceEditor()); nested != nullptr && Closing)
        nested->Closing = true;
    DestroyInplaceEditor();
    if (auto *host = dynamic_cast<TCustomDVFormattedData *>(HostDocument); host != nullptr && Cell != nullptr)
        host->CloseInplaceEditor(Cell);
    if (Table != nullptr)
        Table->CloseInplaceEditor(*this, Closing);
    if (!Closing)
        if (TCustomDocView *host = HostView())
            FocusInplaceControl(host);
    CellData().Editor = nullptr;
}

TDVTableInplaceDVData &TDVTableInplaceEdit::CellData() const
{
    return static_cast<TDVTableInplaceDVData &>(DVData());
}

TCustomDocViewEdit *TDVTableInplaceEdit::HostEditor() const
{
    return dynamic_cast<TDVEditDVData *>(HostDocument) != nullptr ? EditorOf(HostDocument) : nullptr;
}

TCustomDocView *TDVTableInplaceEdit::HostView() const
{
    return dynamic_cast<TCustomDocView *>(DocumentWindow(HostDocument));
}

void TDVTableInplaceEdit::NotifyCurrentStyles()
{
    DoCurTextStyleChanged();
    DoCurParaStyleChanged();
}

void TDVTableInplaceEdit::ShowAsSelected(bool on)
{
    TDVTableInplaceDVData &data = CellData();
    if (((data.State & dvstCompletelySelected) != 0) == on)
        return;
    if (on) {
        data.State |= dvstCompletelySelected;
        SavedColor = Color();
        if (const TDVStyle *style = Style())
            SetColor(style->SelColor);
    } else {
        data.State &= ~dvstCompletelySelected;
        SetColor(SavedColor);
    }
    data.UpdateCaret(true, false, true);
}

void TDVTableInplaceEdit::TakeCellColor(const TDVTableCellData &cell)
{
    if (Table == nullptr)
        return;
    SetColor(Table->GetCellColor(cell));
    Transparent = Table->IsCellTransparent(cell);
}

void TDVTableInplaceEdit::ScrollToY(int32_t y, bool redraw)
{
    if (Overflow)
        TDocViewEdit::ScrollToY(y, redraw);
}

void TDVTableInplaceEdit::ScrollToX(int32_t) {}

void TDVTableInplaceEdit::RedrawNested(bool refresh)
{
    if (Transparent)
        TDocViewEdit::RedrawNested(refresh);
}

bool TDVTableInplaceEdit::GetReadOnly() const
{
    const TCustomDocViewEdit *host = HostEditor();
    return host != nullptr && host->GetReadOnly();
}

void TDVTableInplaceEdit::SetReadOnly(bool value)
{
    if (TCustomDocViewEdit *host = HostEditor())
        host->SetReadOnly(value);
}

bool TDVTableInplaceEdit::BeforeChange(bool)
{
    TCustomDocViewEdit *host = HostEditor();
    return host != nullptr && host->BeforeChange(true);
}

void TDVTableInplaceEdit::DoChange(bool clearRedo)
{
    TDocViewEdit::DoChange(clearRedo);
    if (ChangeEventLock <= 0 && InplaceChanged)
        InplaceChanged(*this, clearRedo);
}

void TDVTableInplaceEdit::Undo()
{
    if (UndoAction() != 0)
        TDocViewEdit::Undo();
    else if (TCustomDocViewEdit *host = HostEditor())
        host->Undo();
}

void TDVTableInplaceEdit::Redo()
{
    if (RedoAction() != 0)
        TDocViewEdit::Redo();
    else if (TCustomDocViewEdit *host = HostEditor())
        host->Redo();
}

void TDVTableInplaceEdit::StepHandedHistory(bool redo)
{
    redo ? TDocViewEdit::Redo() : TDocViewEdit::Undo();
}

bool TDVTableInplaceEdit::EditBoxRequest(TEditBoxRequest request)
{
    TCustomDocViewEdit *host = HostEditor();
    return host != nullptr && host->EditBoxRequest(request);
}

TDVRTFReaderProperties &TDVTableInplaceEdit::GetRTFReadProperties()
{
    TCustomDocView *host = HostView();
    return host != nullptr ? host->GetRTFReadProperties() : TDocViewEdit::GetRTFReadProperties();
}

bool TDVTableInplaceEdit::HasRTFReadProperties() const
{
    const TCustomDocView *host = HostView();
    return host != nullptr ? host->HasRTFReadProperties() : TDocViewEdit::HasRTFReadProperties();
}

void TDVTableInplaceEdit::PostToRoot(std::unique_ptr<TDVMessageData> data)
{
    PostDVMessage(DocumentWindow(CellData().GetAbsoluteRootData()), std::move(data));
}

void TDVTableInplaceEdit::MouseDown(int button, int shift, int x, int y)
{
    TDocViewEdit::MouseDown(button, shift, x, y);
    if (button != mbLeft || Table == nullptr)
        return;
    auto *root = dynamic_cast<TCustomDVFormattedData *>(CellData().GetAbsoluteRootData());
    if (root != nullptr && (root->State & dvstDragStartPending) != 0)
        return;
    if (!Table->StartMouseSelection(Row, Col))
        return;
    // The selection may reach cells outside the window: the view showing the table scrolls toward the mouse.
    if (TCustomDocView *host = HostView())
        host->StartAutoScrollTimer(false);
    MouseActionRunning = true;
}

void TDVTableInplaceEdit::MouseMove(int shift, int x, int y)
{
    if ((shift & ssLeft) == 0 && (CellData().State & dvstMakingSelection) != 0)
        MouseUp(mbLeft, shift, x, y);
    else if ((shift & ssLeft) != 0 && Table != nullptr && Table->MouseSelecting)
        if (TCustomDocView *host = HostView())
            host->MouseMove(shift, x + this->x(), y + this->y());
    TDocViewEdit::MouseMove(shift, x, y);
}

void TDVTableInplaceEdit::MouseUp(int button, int shift, int x, int y)
{
    TDocViewEdit::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    MouseActionRunning = false;
    TCustomDocView *host = HostView();
    if (Table == nullptr || !Table->MouseSelecting || host == nullptr)
        return;
    {
        // The release ends the cell selection in the view; it is not the view's own hyperlink release.
        auto detached = std::exchange(host->OnDVMouseUp, nullptr);
        const auto restore = qScopeGuard([&] { host->OnDVMouseUp = std::move(detached); });
        host->MouseUp(button, shift, x + this->x(), y + this->y());
    }
    if ((CellData().State & dvstCompletelySelected) != 0)
        PostMessage(dvimFreeSelf);
    else
        ShowAsSelected(false);
}

void TDVTableInplaceEdit::Click()
{
    PostToRoot(std::make_unique<TDVClickMessageData>(dvmkClick));
}

void TDVTableInplaceEdit::PostDragEvent(TDVMessageKind kind, QObject *object, int x, int y)
{
    auto data = std::make_unique<TDVDNDMessageData>(kind);
    const QPoint global = viewport()->mapToGlobal(QPoint(x, y));
    auto *root = dynamic_cast<TDVScroller *>(DocumentWindow(CellData().GetAbsoluteRootData()));
    const QPoint point = root != nullptr ? root->viewport()->mapFromGlobal(global) : global;
    data->X = point.x();
    data->Y = point.y();
    data->Obj = object;
    PostToRoot(std::move(data));
}

void TDVTableInplaceEdit::DragDrop(QObject *source, int x, int y)
{
    PostDragEvent(dvmkDragDrop, source, x, y);
}

void TDVTableInplaceEdit::DoEndDrag(QObject *target, int x, int y)
{
    PostDragEvent(dvmkEndDrag, target, x, y);
}

void TDVTableInplaceEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        TDocViewEdit::mousePressEvent(event);
        return;
    }
    const int64_t opened = std::exchange(ClickTime, 0);
    if (opened != 0 && QDateTime::currentMSecsSinceEpoch() - opened < QApplication::doubleClickInterval())
        mouseDoubleClickEvent(event);
    else
        TDocViewEdit::mousePressEvent(event);
}

void TDVTableInplaceEdit::PostMessage(int message, int param)
{
    // Delivered to the editor as an event of its own (dropped once the editor is gone), so that the guard of
    // the control's events holds for the message's handler too.
    QMetaObject::invokeMethod(
        this, [this, message, param] { HandleMessage(message, param); }, Qt::QueuedConnection);
}

bool TDVTableInplaceEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return TDocViewEdit::KeyDown(key, shift);
    if ((shift & Qt::ControlModifier) != 0)
        TDocViewEdit::KeyDown(key, shift);
    else
        PostMessage(dvimMoveToCell, (shift & Qt::ShiftModifier) != 0 || key == Qt::Key_Backtab ? 7 : 6);
    key = 0;
    return true;
}

void TDVTableInplaceEdit::KeyPress(char &key)
{
    if (key == '\t' && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) == 0)
        key = 0;
    else
        TDocViewEdit::KeyPress(key);
}

void TDVTableInplaceEdit::HandleMessage(int message, int param)
{
    switch (message) {
    case dvimMoveToCell:
        if (Table != nullptr)
            Table->MoveEditorToCell(param);
        break;
    case dvimFreeSelf: {
        QWidget *parent = parentWidget();
        if (Table != nullptr && Table->GetInplaceEdit() == this)
            Table->DestroyInplaceEditor(true);
        else
            delete this;
        if (parent != nullptr && parent->isVisible())
            FocusInplaceControl(parent);
        break;
    }
    default:
        break;
    }
}

} // namespace dv
