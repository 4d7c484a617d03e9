/*
 * Moves a radio group's Tab stop to the choice that becomes checked. Each button listens to its
 * own toggled signal and, when checked, collects its exclusive group and adjusts the focus
 * policies; unchecking alone changes nothing.
 */
#include "kit/nolt_radio_button.h"

#include <QButtonGroup>

namespace kit {

TnoltRadioButton::TnoltRadioButton(QWidget *parent) : TnoltRadioButton(QString(), parent) {}

TnoltRadioButton::TnoltRadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            KeepTabStopAtCheckedChoice();
    });
}

QList<QAbstractButton *> TnoltRadioButton::ExclusiveGroup() const
{
    auto *self = const_cast<TnoltRadioButton *>(this);
    QList<QAbstractButton *> buttons;
    if (const QButtonGroup *buttonGroup = group()) {
        // A non-exclusive button group leaves the list empty, so the button ends up alone; its
        // siblings are not searched.
        if (buttonGroup->exclusive())
            buttons = buttonGroup->buttons();
    } else if (autoExclusive() && parentWidget()) {
        for (QAbstractButton *sibling :
             parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && !sibling->group())
                buttons << sibling;
    }
    buttons.removeIf([](const QAbstractButton *button) { return !button->isCheckable(); });
    return buttons.isEmpty() ? QList<QAbstractButton *>{self} : buttons;
}

void TnoltRadioButton::KeepTabStopAtCheckedChoice()
{
    for (QAbstractButton *button : ExclusiveGroup()) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        // Only the Tab bit changes, so the other choices can still take the focus by a click.
        button->setFocusPolicy(button == this ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                              : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

} // namespace kit
