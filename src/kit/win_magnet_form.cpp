#include "kit/win_magnet_form.h"

#include "kit/kit_form_colors.h"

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
    QDialog::keyPressEvent(event);
}

} // namespace kit
