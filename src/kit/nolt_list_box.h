#pragma once

#include "kit/scroll_host.h"

#include <QListWidget>

namespace kit {

// A list box with kit scroll bars and a palette border; it scrolls by whole items.
class TnoltListBox : public TKitScrollHost<QListWidget>
{
    Q_OBJECT

public:
    explicit TnoltListBox(QWidget *parent = nullptr);

    // The first visible item.
    int TopIndex() const;
    void SetTopIndex(int index);
};

// A list box whose items carry check boxes.
class TnoltCheckListBox : public TnoltListBox
{
    Q_OBJECT

public:
    explicit TnoltCheckListBox(QWidget *parent = nullptr);

    void AddItem(const QString &text, bool checked = false);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
};

} // namespace kit
