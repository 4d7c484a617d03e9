#pragma once

#include <QList>
#include <QRadioButton>

class QAbstractButton;

namespace kit {

// A radio button whose group is one stop of the Tab order at its checked choice: when a choice
// is checked, it alone of its exclusive group (its button group, or its auto-exclusive siblings)
// takes the focus by Tab, so Tab enters the group where the arrow keys then move and check.
// While no choice is checked every choice is a stop.
class TnoltRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TnoltRadioButton(QWidget *parent = nullptr);
    explicit TnoltRadioButton(const QString &text, QWidget *parent = nullptr);

    // The checkable buttons of its exclusive group, itself included; itself alone outside one.
    QList<QAbstractButton *> ExclusiveGroup() const;

private:
    void KeepTabStopAtCheckedChoice();
};

} // namespace kit
