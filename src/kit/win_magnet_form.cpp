#include "kit/win_magnet_form.h"

#include "kit/kit_form_colors.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QShowEvent>

namespace kit {

TWinMagnetForm::TWinMagnetForm(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags), WinMagnet(this)
{
    KitApplyColorsToForm(this);
}

void TWinMagnetForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown by the program (not restored by the window system): the size and place it was given,
    // stored or centred over its owner, may reach past a small screen's edges.
    if (!event->spontaneous())
        FitOntoScreen();
}

void TWinMagnetForm::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    WindowMoved();
}

void TWinMagnetForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !isModal()) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A push button that has the focus is the one Enter presses, as Space does; the dialog's
        // default button answers Enter only while the focus is on another control. Push buttons
        // press themselves (they take the default role while they have the focus); this catches
        // the ones that pass Enter on, such as tool buttons.
        auto *button = qobject_cast<QAbstractButton *>(focusWidget());
        if (button && !button->isCheckable() && button->isEnabled() && button->isVisible()) {
            event->accept();
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace kit
