#pragma once

#include "kit/nolt_list_box.h"

#include <functional>

namespace bv {

// One of the two lists of the toolbar editor: entries can be dragged to either list; a drop
// is handed to OnDropped, which does the move. A mouse press selects the entry under the
// pointer or, on empty space, none.
class TToolbarButtonList : public kit::TnoltListBox
{
    Q_OBJECT

public:
    explicit TToolbarButtonList(const QString &objectName, QWidget *parent = nullptr);

    // The selected entry, null when none.
    QListWidgetItem *SelectedEntry() const;
    // Selects an entry (or none) and makes it the current one.
    void SelectEntry(QListWidgetItem *entry);

    // A drop from source before the entry at row (-1: at the end).
    std::function<void(TToolbarButtonList *source, int row)> OnDropped;
    // The list gained the focus, or the selection changed.
    std::function<void()> OnStateChanged;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace bv
