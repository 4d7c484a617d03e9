/*
 * Handles the list's mouse, keyboard and drag events and passes them on through hooks that its
 * owner fills in; an unset hook is skipped. A drag takes its data from DragData, then each move
 * goes through DropTargetAt and DropPlaceAt to place the mark that paintEvent draws, and a drop
 * works out its target again before calling OnReorderDrop. The rows themselves are not moved here.
 * Delete and Enter share FPressedKey, so that a release counts only after a matching press in this
 * list.
 */
#include "app/ui/item_list_view.h"

#include "app/core/item_list_drag.h"
#include "app/ui/item_list_cell.h"
#include "app/ui/item_list_delegate.h"
#include "app/ui/item_list_header.h"
#include "kit/kit_keys.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <utility>

namespace bv {

namespace {

// Delete and Enter act when they are released, as commands of the list.
bool IsCommandKey(int key)
{
    return key == Qt::Key_Delete || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TItemListView::TItemListView(QWidget *parent)
    : TKitTreeView(kit::TScrollHostKind::DrawGrid, kit::kcWindow, parent), FHeader(new TItemListHeader(this)),
      FDelegate(new TItemListDelegate(this))
{
    setObjectName(QStringLiteral("vdt"));
    setHeader(FHeader);
    setItemDelegate(FDelegate);
    SetUpRowList(this);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setAutoScroll(true);
    // The tree view makes its header's first section fixed; every column of the list may move.
    FHeader->setFirstSectionMovable(true);
}

void TItemListView::setModel(QAbstractItemModel *model)
{
    TKitTreeView::setModel(model);
    FHeader->setSectionsClickable(true);
    FHeader->setSortIndicatorShown(true);
}

TDropPlace TItemListView::DropPlaceAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return TDropPlace::On;
    const QRect row = visualRect(index);
    // A quarter of the row at either edge, at least one pixel. In a 20-pixel row edge is 5:
    // offsets 0 to 4 give Above, 5 to 14 On and 15 to 19 Below.
    const int edge = std::max(1, row.height() / 4);
    if (point.y() < row.top() + edge)
        return TDropPlace::Above;
    if (point.y() > row.bottom() - edge)
        return TDropPlace::Below;
    return TDropPlace::On;
}

void TItemListView::startDrag(Qt::DropActions)
{
    // The data is asked for first, so that a refused drag never reaches OnStartDrag.
    QMimeData *data = DragData ? DragData() : nullptr;
    if (!data)
        return;
    if (OnStartDrag)
        OnStartDrag();
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    // exec returns only when the drag is over; this list's own drag and drop handlers run
    // meanwhile.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

int TItemListView::DropTargetAt(QPoint point, const QMimeData *data, QObject *source) const
{
    if (source != this || !data || !data->hasFormat(ItemDragMimeType))
        return -1;
    const QModelIndex index = indexAt(point);
    // The current row is refused, so a drop cannot name the focused entry as its own target.
    if (!index.isValid() || index.row() == currentIndex().row())
        return -1;
    return index.row();
}

void TItemListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this && event->mimeData()->hasFormat(ItemDragMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TItemListView::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint point = event->position().toPoint();
    const int target = DropTargetAt(point, event->mimeData(), event->source());
    if (target < 0) {
        SetDropMark(-1, TDropPlace::On);
        event->ignore();
    } else {
        SetDropMark(target, DropPlaceAt(point));
        event->acceptProposedAction();
    }
    // The base handler is not called, so scrolling near the top and bottom edges is started here,
    // also where no drop is allowed.
    const QRect area = viewport()->rect();
    const int margin = autoScrollMargin();
    if (hasAutoScroll() && (point.y() < area.top() + margin || point.y() > area.bottom() - margin))
        startAutoScroll();
}

void TItemListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    SetDropMark(-1, TDropPlace::On);
    stopAutoScroll();
    event->accept();
}

void TItemListView::dropEvent(QDropEvent *event)
{
    SetDropMark(-1, TDropPlace::On);
    stopAutoScroll();
    const QPoint point = event->position().toPoint();
    // Worked out afresh, as the mark is already cleared and the drop may lie at another point than
    // the last move.
    const int target = DropTargetAt(point, event->mimeData(), event->source());
    if (target < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (OnReorderDrop)
        OnReorderDrop(target, DropPlaceAt(point));
}

void TItemListView::focusInEvent(QFocusEvent *event)
{
    // The tree view makes its first entry current when there is none.
    TKitTreeView::focusInEvent(event);
    if (kit::KitFocusCameByKey(event->reason()) && OnFocusEntered)
        OnFocusEntered();
}

void TItemListView::focusOutEvent(QFocusEvent *event)
{
    // A press is forgotten when the focus leaves, so a release after it returns runs no command.
    FPressedKey = 0;
    TKitTreeView::focusOutEvent(event);
}

void TItemListView::keyPressEvent(QKeyEvent *event)
{
    if (IsCommandKey(event->key())) {
        event->accept();
        // An auto-repeat is no new press: a key already held when the list gets the focus stays
        // without effect.
        if (!event->isAutoRepeat())
            FPressedKey = event->key();
        return;
    }
    TKitTreeView::keyPressEvent(event);
}

void TItemListView::keyReleaseEvent(QKeyEvent *event)
{
    if (IsCommandKey(event->key())) {
        event->accept();
        // The exchange clears FPressedKey on a real release, matching or not; a repeat skips it.
        // Press Delete, then Enter, and release Delete first: the stored key is Enter, so neither
        // command runs.
        if (event->isAutoRepeat() || event->key() != std::exchange(FPressedKey, 0))
            return;
        const auto &command = event->key() == Qt::Key_Delete ? OnDeleteKey : OnEnterKey;
        if (command)
            command();
        return;
    }
    TKitTreeView::keyReleaseEvent(event);
}

void TItemListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    TKitTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid() && OnDoubleClick)
        OnDoubleClick();
}

void TItemListView::contextMenuEvent(QContextMenuEvent *event)
{
    if (OnContextMenu)
        OnContextMenu(event->globalPos());
    event->accept();
}

void TItemListView::paintEvent(QPaintEvent *event)
{
    TKitTreeView::paintEvent(event);
    if (FDropRow < 0)
        return;
    const QModelIndex index = model()->index(FDropRow, 0);
    // The mark spans the whole viewport width, not just the first column's cell.
    const QRect row(0, visualRect(index).top(), viewport()->width(), visualRect(index).height());
    QPainter painter(viewport());
    painter.setPen(QPen(platform::ToQColor(kit::KitColor(kit::kcHighlight)), 2));
    switch (FDropPlace) {
    case TDropPlace::Above:
        painter.drawLine(row.left(), row.top() + 1, row.right(), row.top() + 1);
        break;
    case TDropPlace::Below:
        painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        break;
    case TDropPlace::On:
        painter.drawRect(row.adjusted(1, 1, -1, -1));
        break;
    }
}

void TItemListView::SetDropMark(int row, TDropPlace place)
{
    // Drag moves come in quick succession; an unchanged mark costs no repaint.
    if (row == FDropRow && place == FDropPlace)
        return;
    FDropRow = row;
    FDropPlace = place;
    viewport()->update();
}

} // namespace bv
