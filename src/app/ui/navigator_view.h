#pragma once

#include "app/core/folder_commands.h"
#include "kit/kit_tree_view.h"

#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>
#include <optional>

namespace bv {

class TNavigatorDelegate;

// The navigator tree `vst`: a tree view with kit scroll bars and border, dotted tree lines and
// expand buttons, rows 20 pixels high and indented by 14, single selection, in-place editing, and drag
// and drop of folders and items whose rules its owner gives through the hooks.
class TNavigatorView : public kit::TKitTreeView
{
    Q_OBJECT

public:
    static constexpr int Indent = 14;
    static constexpr int AutoExpandDelay = 1000;

    explicit TNavigatorView(QWidget *parent = nullptr);

    TNavigatorDelegate *Delegate() const { return FDelegate; }

    using QTreeView::edit;
    // An in-place edit is open.
    bool Editing() const { return state() == EditingState; }
    // Ends an in-place edit without taking its text.
    void CancelEdit();

    // The row under a point of the viewport and where a drop there would land; nullopt over no row.
    struct TDropPlace
    {
        QModelIndex Target;
        TDropPosition Position;
    };
    std::optional<TDropPlace> DropPlaceAt(QPoint point) const;
    // The drop place shown while something is dragged over the tree.
    std::optional<TDropPlace> ShownDropPlace() const;

    // Whether data may be dropped at place, and the drop itself.
    std::function<bool(const QMimeData *data, const TDropPlace &place)> OnCanDrop;
    std::function<void(const QMimeData *data, const TDropPlace &place)> OnDrop;
    // The Delete key.
    std::function<void()> OnDeleteKey;
    // An in-place edit of index ended other than by cancelling.
    std::function<void(const QModelIndex &index)> OnEdited;

protected:
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Accepts or refuses a drag at its position and shows where it would land.
    bool TakeDrag(QDropEvent *event);
    void ClearDropPlace();

    TNavigatorDelegate *FDelegate;
    QPersistentModelIndex FDropTarget;
    TDropPosition FDropPosition = TDropPosition::On;
    QPersistentModelIndex FEditing;
};

} // namespace bv
