// The view's keyboard, focus, copy and context-menu handling.
#include "richtext/model/base/library_globals.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/clipboard_copy.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMetaObject>

#include <utility>

namespace dv {

namespace {

// Ctrl held without Alt.
bool CtrlOnly(Qt::KeyboardModifiers shift)
{
    // Windows can report AltGr as Ctrl+Alt, so without the Alt test a character typed with AltGr
    // could be taken for a shortcut.
    return (shift & Qt::ControlModifier) != 0 && (shift & Qt::AltModifier) == 0;
}

// The popup menu of the nearest view from control outwards that has one.
QMenu *NearestPopupMenu(QWidget *control)
{
    for (QWidget *widget = control; widget != nullptr; widget = widget->parentWidget())
        if (auto *view = dynamic_cast<TCustomDocView *>(widget); view != nullptr && view->PopupMenu != nullptr)
            return view->PopupMenu;
    return nullptr;
}

} // namespace

bool TCustomDocView::IsCopyShortcut(Qt::KeyboardModifiers shift, int key)
{
    return CtrlOnly(shift) && (key == Qt::Key_C || key == Qt::Key_Insert);
}

bool TCustomDocView::IsCutShortcut(Qt::KeyboardModifiers shift, int key)
{
    return (CtrlOnly(shift) && key == Qt::Key_X) || ((shift & Qt::ShiftModifier) != 0 && key == Qt::Key_Delete);
}

bool TCustomDocView::IsPasteShortcut(Qt::KeyboardModifiers shift, int key)
{
    return (CtrlOnly(shift) && key == Qt::Key_V) || ((shift & Qt::ShiftModifier) != 0 && key == Qt::Key_Insert);
}

// The scroller handles the key first. Since key is passed by reference, a value of 0 afterwards
// means there is nothing left to handle, and the scroller's own result is returned.
bool TCustomDocView::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    const bool used = TDVScroller::KeyDown(key, shift);
    if (key == 0 || FStyle == nullptr)
        return used;
    if (IsCopyShortcut(shift, key)) {
        Copy();
        return true;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (shift & Qt::ControlModifier) != 0 &&
        (shift & Qt::AltModifier) == 0 && FDVData->TabNavigation == dvtnCtrlTab) {
        // Qt usually reports Shift+Tab as Key_Backtab, so either that key or Shift with Tab means
        // going backwards.
        FDVData->DoTabNavigation(key == Qt::Key_Backtab || (shift & Qt::ShiftModifier) != 0, this);
        return true;
    }
    // Enter is used up just when Tab navigation has an item focused, which -1 rules out; otherwise
    // the scroller's result stands.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FDVData->TabNavItemNo != -1) {
        FDVData->ActivateFocusedItem();
        return true;
    }
    return used;
}

// Qt calls this for Tab and Shift+Tab. In dvtnTab mode the document moves through its own items,
// and returning true tells Qt that the focus change is done.
bool TCustomDocView::focusNextPrevChild(bool next)
{
    if (FDVData->TabNavigation != dvtnTab || FStyle == nullptr)
        return TDVScroller::focusNextPrevChild(next);
    // Tab pressed in the view or in one of its embedded controls.
    QWidget *from = QApplication::focusWidget();
    // With the focus outside the view and its children, navigation starts from the view itself.
    if (from == nullptr || !(from == this || isAncestorOf(from)))
        from = this;
    FDVData->DoTabNavigation(!next, from);
    return true;
}

void TCustomDocView::focusInEvent(QFocusEvent *event)
{
    TDVScroller::focusInEvent(event);
    if (IsDestroying() || DVFocusSwitch)
        return;
    // Just focus that arrives by Tab or Shift+Tab moves to an item; a click leaves the items
    // alone. The null control stands for coming in from outside, where focusNextPrevChild passes
    // the control that had the focus.
    if (FStyle != nullptr && FDVData->TabNavigation != dvtnNone &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
        FDVData->DoTabNavigation(event->reason() == Qt::BacktabFocusReason, nullptr);
    InvalidateForFocusChange();
}

void TCustomDocView::focusOutEvent(QFocusEvent *event)
{
    TDVScroller::focusOutEvent(event);
    InvalidateForFocusChange();
}

void TCustomDocView::InvalidateForFocusChange()
{
    // Focus shows in the selection colours, so when the active and inactive pairs are equal the
    // repaint is spared.
    if (FStyle != nullptr &&
        (FStyle->SelTextColor != FStyle->InactiveSelTextColor || FStyle->SelColor != FStyle->InactiveSelColor))
        Invalidate();
}

void TCustomDocView::Copy()
{
    if (auto *editor = dynamic_cast<TCustomDocView *>(GetInplaceEditor())) {
        // The editor copies once the current event is done; the request goes with the editor.
        QMetaObject::invokeMethod(
            editor, [editor] { editor->Copy(); }, Qt::QueuedConnection);
        return;
    }
    CopyDef();
}

bool TCustomDocView::CopyDef()
{
    return CopySelectionToClipboard(*FDVData, GetEffectiveColor(), &FBackground);
}

// Gives the view that holds the root document, or this view when there is no root or its control
// is not such a view.
TCustomDocView &TCustomDocView::OutermostView()
{
    TCustomDVData *root = FDVData->GetAbsoluteRootData();
    auto *view = dynamic_cast<TCustomDocView *>(root != nullptr ? root->GetParentControl() : nullptr);
    return view != nullptr ? *view : *this;
}

void TCustomDocView::AdjustPopupMenuPos(QPoint &) {}

bool TCustomDocView::DoContextPopup(QPoint mousePos)
{
    bool handled = false;
    if (OnContextPopup)
        OnContextPopup(this, mousePos, handled);
    return handled;
}

// The host's handler comes first and can suppress the menu by setting handled. Without that, the
// menu is looked up from this view outwards.
void TCustomDocView::ShowContextPopup(QPoint mousePos, QPoint screenPos)
{
    if (DoContextPopup(mousePos))
        return;
    if (QMenu *menu = NearestPopupMenu(this))
        menu->popup(screenPos);
}

void TCustomDocView::ContextPopup(QPoint point)
{
    // The point belongs to this view's viewport while the outermost view expects its own
    // coordinates, so it is converted by way of the screen position, which also places the menu.
    const QPoint screen = viewport()->mapToGlobal(point);
    TCustomDocView &outer = OutermostView();
    outer.ShowContextPopup(outer.viewport()->mapFromGlobal(screen), screen);
}

// A mouse popup menu appears at the right button's release; the menu key opens the outermost view's menu
// where KeyboardPopupMenuPos says.
void TCustomDocView::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted even when nothing is opened here, because Qt passes an ignored context menu event
    // on to the parent widget.
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    // A menu opened by key has no mouse position, so the handler gets (-1, -1) in its place.
    OutermostView().ShowContextPopup(QPoint(-1, -1), KeyboardPopupMenuPos());
}

void TCustomDocView::DragOver(QObject *source, int x, int y, TDragState state, bool &accept)
{
    // A host that handles drags takes them unless its handler says otherwise.
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, state, accept);
}

void TCustomDocView::DragDrop(QObject *source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TCustomDocView::DoStartDrag(QDrag &drag)
{
    if (OnStartDrag)
        OnStartDrag(this, drag);
}

void TCustomDocView::DoEndDrag(QObject *target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

// Turns Qt's drag events into the host's drag handlers. True means the event is used up; false
// leaves it to other handling.
bool TCustomDocView::HostDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the one cast fits both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QPoint point = drag->position().toPoint();
        bool accept = false;
        DragOver(drag->source(), point.x(), point.y(), event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove,
                 accept);
        // Kept for the events that follow: a leave event carries no source or position, and a drop
        // needs the last answer. Over records that a handler was asked, even if it refused, so
        // that it hears of the leave as well.
        FHostDrag = {OnDragOver != nullptr, accept, drag->source(), point};
        if (!accept)
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave: {
        // Takes the stored drag and clears it before the handler runs, so nothing of it carries
        // over to the next drag.
        const THostDrag left = std::exchange(FHostDrag, {});
        if (left.Over) {
            bool accept = false;
            DragOver(left.Source, left.Point.x(), left.Point.y(), dsDragLeave, accept);
        }
        // The editor's own drop handling hears of the leave too.
        return false;
    }
    case QEvent::Drop: {
        const THostDrag dropped = std::exchange(FHostDrag, {});
        // A drop counts just when the last enter or move was accepted; otherwise the host's drop
        // handler is not called.
        if (!dropped.Accepted)
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        drop->acceptProposedAction();
        const QPoint point = drop->position().toPoint();
        DragDrop(drop->source(), point.x(), point.y());
        return true;
    }
    default:
        return false;
    }
}

} // namespace dv
