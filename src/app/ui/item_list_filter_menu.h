#pragma once

#include <QMenu>

#include <functional>

namespace bv {

// The type filter's drop-down "All types of items" (hint "Item Display Filter"): "Show all types
// of items", one "Show only ... items" entry per type, "Cancel". Its caption names the filter
// chosen last; the check mark stays on "Show all types of items".
class TItemFilterMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TItemFilterMenu(QWidget *parent = nullptr);

    // The filter chosen last (0 all types, 1..7 one type), which the caption names.
    int FilterIndex() const { return FFilterIndex; }
    // Sets the caption for a filter index (SetTypeFilterCaption).
    void SetFilterCaption(int filterIndex);

    // The entry of a filter index.
    QAction *FilterAction(int filterIndex) const;

    // Run with the filter index of the entry chosen.
    std::function<void(int)> OnFilterChosen;

private:
    int FFilterIndex = 0;
};

} // namespace bv
