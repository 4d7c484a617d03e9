#pragma once

#include "app/core/item.h"
#include "app/core/user_settings.h"
#include "kit/kit_tree_view.h"

#include <QTreeView>

#include <functional>
#include <vector>

class QMenu;

namespace bv {

class TDetailsDelegate;
class TDetailsModel;

// The details pane "vdtFields": the fields of one item as rows of a label and a value, without a
// header, multi-select, vertical kit scroll bar only. Its pop-up menu holds "Copy to clipboard",
// "Help" and "Cancel"; a double click on a link row opens the link.
class TDetailsPane : public kit::TKitTreeView
{
    Q_OBJECT

public:
    static constexpr int FieldColumnWidth = 90;
    static constexpr int ValueColumnWidth = 217;

    explicit TDetailsPane(QWidget *parent = nullptr);

    TDetailsModel *Model() const { return FModel; }
    TDetailsDelegate *Delegate() const { return FDelegate; }
    QMenu *PopupMenu() const { return FPopupMenu; }

    // Shows the rows of item's type for item; Clear removes every row.
    void ShowItem(const TItem &item);
    void Clear();
    bool HasItem() const;

    // The label and value colours and fonts, and the style dates are shown in.
    void ApplyStyles(const TAreaStyle &labels, const TAreaStyle &data, int dateStyle);

    // The selected rows, ascending.
    std::vector<int> SelectedRows() const;
    // "Copy to clipboard": with a focused row, at least one selected row and an item shown, puts
    // the selected rows' values (DetailsCopyText) on the clipboard as plain text, replacing what
    // was there even when the text is empty. False when it did nothing.
    bool CopyToClipboard();
    // Opens the focused row's value when it is a link row and not empty; false otherwise.
    bool OpenFocusedLink();

    // "Help" of the pop-up menu.
    std::function<void()> OnHelp;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // The value column fills the width the field column leaves.
    void FitValueColumn();

    TDetailsModel *FModel;
    TDetailsDelegate *FDelegate;
    QMenu *FPopupMenu;
};

} // namespace bv
