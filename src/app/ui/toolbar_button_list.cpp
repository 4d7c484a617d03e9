/*
 * A single-selection list that reports drops and state changes through callbacks and moves no
 * entries itself. Drags are accepted when they come from a list of this same class; dropEvent then
 * passes the source list and the target row to OnDropped, whose owner does the move. Focus gains
 * and selection changes share OnStateChanged, so the owner can refresh its buttons from one place.
 */
#include "app/ui/toolbar_button_list.h"

#include <QDropEvent>
#include <QMouseEvent>

namespace bv {

namespace {

TToolbarButtonList *SourceList(QDropEvent *event)
{
    // The source is null for a drag from another application, and the cast then gives null too, so
    // such drags are refused by all three handlers.
    return qobject_cast<TToolbarButtonList *>(event->source());
}

} // namespace

TToolbarButtonList::TToolbarButtonList(const QString &objectName, QWidget *parent) : kit::TnoltListBox(parent)
{
    setObjectName(objectName);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setUniformItemSizes(true);
    // One column as wide as the list: long captions are cut short rather than scrolled.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (OnStateChanged)
            OnStateChanged();
    });
}

QListWidgetItem *TToolbarButtonList::SelectedEntry() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TToolbarButtonList::SelectEntry(QListWidgetItem *entry)
{
    // Null is a valid argument, so a caller may pass item(0) of an empty list.
    if (!entry) {
        clearSelection();
        return;
    }
    setCurrentItem(entry, QItemSelectionModel::ClearAndSelect);
    scrollToItem(entry);
}

void TToolbarButtonList::dragEnterEvent(QDragEnterEvent *event)
{
    if (SourceList(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TToolbarButtonList::dragMoveEvent(QDragMoveEvent *event)
{
    if (SourceList(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TToolbarButtonList::dropEvent(QDropEvent *event)
{
    TToolbarButtonList *source = SourceList(event);
    if (!source) {
        event->ignore();
        return;
    }
    // The move is ours: answered as a copy, the dragging list removes nothing itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QModelIndex target = indexAt(event->position().toPoint());
    // The row is found before the callback runs, since the callback may insert and remove entries.
    // A drop below the last entry has no valid index and is passed as -1.
    if (OnDropped)
        OnDropped(source, target.isValid() ? target.row() : -1);
}

void TToolbarButtonList::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space clears the selection before the base class handles the press.
    if (!itemAt(event->position().toPoint()))
        clearSelection();
    kit::TnoltListBox::mousePressEvent(event);
}

void TToolbarButtonList::focusInEvent(QFocusEvent *event)
{
    // The base class goes first, so the callback finds the list with its focus handling done.
    kit::TnoltListBox::focusInEvent(event);
    if (OnStateChanged)
        OnStateChanged();
}

} // namespace bv
