/*
 * Shows a tree with its own dotted lines, expand boxes and drop mark, and passes drops, the Delete
 * key and finished edits to the owner's hooks. During a drag, TakeDrag turns the pointer position
 * into a drop place, asks OnCanDrop and keeps an accepted place in two fields, from which
 * paintEvent draws the mark; dropEvent clears it, asks again and then calls OnDrop. In the same
 * way edit stores the row being edited, and closeEditor takes it out again to report it. Both rows
 * are held as persistent indexes, so they follow their row when others are inserted or removed.
 */
#include "app/ui/navigator_view.h"

#include "app/ui/navigator_delegate.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace bv {

namespace {

// Every other pixel of a line, on the pixels whose coordinates add up to an even number, so that the
// dots of neighbouring rows meet.
void DottedLine(QPainter &painter, QPoint from, QPoint to)
{
    // Works for straight lines only, with from above or left of to; both ends are included, and a
    // reversed pair draws nothing. At x 10, a row from y 20 to 39 gets dots at 20, 22 up to 38,
    // and the row below goes on at 40.
    const bool vertical = from.x() == to.x();
    const int start = vertical ? from.y() : from.x();
    const int end = vertical ? to.y() : to.x();
    for (int i = start; i <= end; ++i) {
        const QPoint point = vertical ? QPoint(from.x(), i) : QPoint(i, from.y());
        if ((point.x() + point.y()) % 2 == 0)
            painter.drawPoint(point);
    }
}

bool HasNextSibling(const QModelIndex &index)
{
    // Needs a valid index, since an invalid one has no model to ask.
    return index.row() + 1 < index.model()->rowCount(index.parent());
}

} // namespace

TNavigatorView::TNavigatorView(QWidget *parent)
    : TKitTreeView(kit::TScrollHostKind::ListBox, kit::kcWindow, parent), FDelegate(new TNavigatorDelegate(this))
{
    setObjectName(QStringLiteral("vst"));
    setItemDelegate(FDelegate);
    setHeaderHidden(true);
    // The view measures one row and takes its height for all, so the delegate must not give rows
    // different heights.
    setUniformRowHeights(true);
    // The same constant drives drawBranches, which steps back one Indent per level; the two have
    // to agree or the lines miss their parents.
    setIndentation(Indent);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setExpandsOnDoubleClick(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false); // drawn by paintEvent, from the drop place the rules accepted
    setAutoExpandDelay(AutoExpandDelay);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setStretchLastSection(true);
}

std::optional<TNavigatorView::TDropPlace> TNavigatorView::DropPlaceAt(QPoint point) const
{
    const QModelIndex target = indexAt(point);
    if (!target.isValid())
        return std::nullopt;
    const QRect row = visualRect(target);
    // The outer quarters of a row mean above and below, the middle means on. A row 20 high with
    // its top at 100 has a margin of 5: y 100 to 104 is Above, 105 to 114 On, 115 to 119 Below.
    // The minimum of 2 keeps the edges reachable in very low rows.
    const int margin = std::max(2, row.height() / 4);
    TDropPosition position = TDropPosition::On;
    if (point.y() < row.top() + margin)
        position = TDropPosition::Above;
    else if (point.y() > row.bottom() - margin)
        position = TDropPosition::Below;
    return TDropPlace{target, position};
}

std::optional<TNavigatorView::TDropPlace> TNavigatorView::ShownDropPlace() const
{
    // Also the case when the marked row has been removed from the model, as the persistent index
    // then turns invalid.
    if (!FDropTarget.isValid())
        return std::nullopt;
    return TDropPlace{FDropTarget, FDropPosition};
}

void TNavigatorView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    painter->fillRect(rect, palette().color(QPalette::Base));
    // The row's own cell is the last Indent pixels of rect. On the second level rect spans 0 to
    // 27, so the cell starts at 14, midX is 21, and the parent's line runs at 21 - 14 = 7.
    const int cellLeft = rect.right() + 1 - Indent;
    const int midX = cellLeft + Indent / 2;
    const int midY = rect.top() + rect.height() / 2;
    painter->setPen(palette().color(QPalette::Dark));

    // The row's own cell: up to the row above, on to the next sibling, across to the picture.
    const bool hasAbove = index.row() > 0 || index.parent().isValid();
    // The first top-level row has nothing above it, so its line starts at the middle; a last
    // child's line stops there.
    DottedLine(*painter, {midX, hasAbove ? rect.top() : midY}, {midX, HasNextSibling(index) ? rect.bottom() : midY});
    DottedLine(*painter, {midX, midY}, {rect.right(), midY});
    // Ancestors with a sibling still to come carry their line through this row.
    int x = midX - Indent;
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent(), x -= Indent) {
        if (HasNextSibling(ancestor))
            DottedLine(*painter, {x, rect.top()}, {x, rect.bottom()});
    }

    if (!model()->hasChildren(index))
        return;
    // Nine pixels each way, so that midX and midY fall on the centre pixel. It is filled first to
    // blank out the dots beneath, and drawn one smaller because a one-pixel outline adds a pixel
    // to the right and bottom.
    const QRect box(midX - 4, midY - 4, 9, 9);
    painter->fillRect(box, palette().color(QPalette::Base));
    painter->setPen(palette().color(QPalette::Dark));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->setPen(palette().color(QPalette::Text));
    painter->drawLine(midX - 2, midY, midX + 2, midY);
    if (!isExpanded(index))
        painter->drawLine(midX, midY - 2, midX, midY + 2);
}

void TNavigatorView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    if (!FDropTarget.isValid())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    const QRect row = visualRect(FDropTarget);
    switch (FDropPosition) {
    case TDropPosition::On:
        painter.drawRect(row.adjusted(1, 1, -1, -1));
        break;
    case TDropPosition::Above:
        painter.drawLine(row.left(), row.top() + 1, row.right(), row.top() + 1);
        break;
    case TDropPosition::Below:
        painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        break;
    }
}

void TNavigatorView::keyPressEvent(QKeyEvent *event)
{
    // Plain Delete is consumed even when no hook is set; with a modifier such as Shift or Ctrl it
    // goes on to the tree view.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (OnDeleteKey)
            OnDeleteKey();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TNavigatorView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeView::keyReleaseEvent(event);
    viewport()->update();
}

void TNavigatorView::startDrag(Qt::DropActions)
{
    // The folder dragged is the focused one.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(model()->flags(current) & Qt::ItemIsDragEnabled))
        return;
    QMimeData *data = model()->mimeData({current});
    if (!data)
        return;
    // The drag takes over the mime data, and Qt disposes of the drag object when it is finished.
    // The result of exec is not used and no row is removed here: moving the folder is left to
    // whoever handles the drop.
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(current.data(Qt::DecorationRole).value<QPixmap>());
    drag->exec(Qt::MoveAction);
}

bool TNavigatorView::TakeDrag(QDropEvent *event)
{
    const auto place = DropPlaceAt(event->position().toPoint());
    // Without a hook, or over no row, every drag is refused.
    const bool accepted = place && OnCanDrop && OnCanDrop(event->mimeData(), *place);
    if (accepted) {
        FDropTarget = place->Target;
        FDropPosition = place->Position;
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        ClearDropPlace();
        event->ignore();
    }
    viewport()->update();
    return accepted;
}

void TNavigatorView::ClearDropPlace()
{
    FDropTarget = QPersistentModelIndex();
}

void TNavigatorView::dragEnterEvent(QDragEnterEvent *event)
{
    // Taken whenever the data is of a kind the tree knows, so that the moves that follow arrive;
    // each move then accepts or refuses its own position.
    QTreeView::dragEnterEvent(event);
    if (!event->isAccepted())
        return;
    // May call ignore() on the event, so the accept() has to come after it.
    TakeDrag(event);
    event->accept();
}

void TNavigatorView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeView::dragMoveEvent(event); // expands a folder the pointer rests on, scrolls at the edges
    // Comes second, so that its answer replaces the one the base class gave.
    TakeDrag(event);
}

void TNavigatorView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeView::dragLeaveEvent(event);
    ClearDropPlace();
    viewport()->update();
}

void TNavigatorView::dropEvent(QDropEvent *event)
{
    // The drop is carried out here, not by the model.
    const auto place = DropPlaceAt(event->position().toPoint());
    // QTreeView::dropEvent is not called, so the mark, the auto-scrolling and the dragging state
    // have to be ended here, for refused drops too. It is done before OnDrop, so the hook runs
    // with the drag state already cleared.
    ClearDropPlace();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!place || !OnCanDrop || !OnCanDrop(event->mimeData(), *place)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (OnDrop)
        OnDrop(event->mimeData(), *place);
}

void TNavigatorView::CancelEdit()
{
    // The revert hint drops the typed text and also tells closeEditor not to call OnEdited.
    if (QWidget *editor = FEditing.isValid() ? indexWidget(FEditing) : nullptr)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool TNavigatorView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool started = QTreeView::edit(index, trigger, event);
    if (started)
        FEditing = index;
    return started;
}

void TNavigatorView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Copied and cleared before the base call, because a hint such as EditNextItem makes the base
    // class open the next editor through edit, which stores a new index in FEditing. Clearing it
    // afterwards would lose that one.
    const QPersistentModelIndex edited = FEditing;
    FEditing = QPersistentModelIndex();
    QTreeView::closeEditor(editor, hint);
    if (hint != QAbstractItemDelegate::RevertModelCache && edited.isValid() && OnEdited)
        OnEdited(edited);
}

} // namespace bv
