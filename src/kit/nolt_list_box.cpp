/*
 * Both list boxes are thin layers over QListWidget. Scrolling by whole items is switched on at
 * construction, and that is what lets the top index be read from and written to the vertical
 * scroll bar's value directly. The check list keeps its state in the items themselves, not in a
 * list of its own.
 */
#include "kit/nolt_list_box.h"

#include <QScrollBar>

namespace kit {

TnoltListBox::TnoltListBox(QWidget *parent) : TKitScrollHost(TScrollHostKind::ListBox, kcWindow, parent)
{
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

int TnoltListBox::TopIndex() const
{
    return verticalScrollBar()->value();
}

void TnoltListBox::SetTopIndex(int index)
{
    verticalScrollBar()->setValue(index);
}

TnoltCheckListBox::TnoltCheckListBox(QWidget *parent) : TnoltListBox(parent) {}

void TnoltCheckListBox::AddItem(const QString &text, bool checked)
{
    auto *entry = new QListWidgetItem(text, this);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TnoltCheckListBox::Checked(int index) const
{
    const QListWidgetItem *entry = item(index);
    // An index outside the list yields a null item, which reads as unchecked.
    return entry && entry->checkState() == Qt::Checked;
}

void TnoltCheckListBox::SetChecked(int index, bool checked)
{
    if (QListWidgetItem *entry = item(index))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace kit
