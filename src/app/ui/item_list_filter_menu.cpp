/*
 * Builds the type filter's menu, one entry per filter index plus a separator and Cancel; choosing
 * an entry only reports its index through OnFilterChosen, and the caption changes when
 * SetFilterCaption is called.
 */
#include "app/ui/item_list_filter_menu.h"

#include "app/core/item_list_filter.h"

namespace bv {

TItemFilterMenu::TItemFilterMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("TypeFilterMenu"));
    menuAction()->setToolTip(QStringLiteral("Item Display Filter"));
    for (int index = 0; index < TypeFilterCount; ++index) {
        QAction *action = addAction(TypeFilterEntryCaption(index));
        action->setData(index);
        if (index == TypeFilterAll) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        connect(action, &QAction::triggered, this, [this, action, index] {
            // A click toggles a checkable action before triggered is emitted, so the check is put
            // back.
            if (index == TypeFilterAll)
                action->setChecked(true);
            if (OnFilterChosen)
                OnFilterChosen(index);
        });
    }
    addSeparator();
    addAction(QStringLiteral("Cancel"));
    SetFilterCaption(TypeFilterAll);
}

void TItemFilterMenu::SetFilterCaption(int filterIndex)
{
    FFilterIndex = filterIndex;
    setTitle(TypeFilterCaption(filterIndex));
}

QAction *TItemFilterMenu::FilterAction(int filterIndex) const
{
    for (QAction *action : actions()) {
        // Cancel and the separator carry no data, which toInt would turn into 0.
        if (action->data().isValid() && action->data().toInt() == filterIndex)
            return action;
    }
    return nullptr;
}

} // namespace bv
