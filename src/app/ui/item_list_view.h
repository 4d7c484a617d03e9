#pragma once

#include "kit/kit_tree_view.h"

#include <QTreeView>

#include <functional>

class QMimeData;

namespace bv {

class TItemListDelegate;
class TItemListHeader;

// Where a dragged entry would land relative to the entry under the pointer.
enum class TDropPlace { Above, On, Below };

// The item list control "vdt": a flat, multi-select list with full-row selection under the
// item list header, kit scroll bars, rows 20 pixels high. It turns the user's gestures into
// calls of its hooks; what they do to the items is the controller's business.
//
// Dragging: a drag starts from the selected entries with the data DragData makes. While the
// drag of this list's own data moves over it, it is accepted over any entry but the focused
// one, with a drop mark above or below that entry; a drop there runs OnReorderDrop.
class TItemListView : public kit::TKitTreeView
{
    Q_OBJECT

public:
    explicit TItemListView(QWidget *parent = nullptr);

    TItemListHeader *Header() const { return FHeader; }

    // The tree view gives the header back its own sorting settings with a model; the list's
    // header stays clickable with sort glyphs.
    void setModel(QAbstractItemModel *model) override;
    TItemListDelegate *Delegate() const { return FDelegate; }

    // The place of a drop at a point of the viewport over the entry at row (above, on or below
    // it by the pointer's height in the row).
    TDropPlace DropPlaceAt(QPoint point) const;

    // The data of a drag from the selected entries; null refuses the drag.
    std::function<QMimeData *()> DragData;
    // Right before a drag runs.
    std::function<void()> OnStartDrag;
    // A drop of the list's own drag onto the entry at target.
    std::function<void(int target, TDropPlace place)> OnReorderDrop;
    // The Delete key was released after it was pressed in the list. A key pressed while another
    // window had the focus (Enter that closed a dialog) does not count when it is released here.
    std::function<void()> OnDeleteKey;
    // Enter was released after it was pressed in the list, likewise.
    std::function<void()> OnEnterKey;
    // A double click on an entry.
    std::function<void()> OnDoubleClick;
    // A request for the pop-up menu at a global position.
    std::function<void(QPoint)> OnContextMenu;
    // The keyboard focus came in by a key or from the program (not by a click, which selects what
    // it hits, nor back from a pop-up or another window).
    std::function<void()> OnFocusEntered;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The entry a drag at point may be dropped onto, or -1.
    int DropTargetAt(QPoint point, const QMimeData *data, QObject *source) const;
    void SetDropMark(int row, TDropPlace place);

    TItemListHeader *FHeader;
    TItemListDelegate *FDelegate;
    int FDropRow = -1;
    TDropPlace FDropPlace = TDropPlace::On;
    // The command key (Delete or Enter) last pressed in the list and not yet released; 0 for none.
    int FPressedKey = 0;
};

} // namespace bv
