#include "kit/win_magnet_form.h"

#include "kit/kit_form_colors.h"

#include <QKeyEvent>

namespace kit {

TWinMagnetForm::TWinMagnetForm(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags), WinMagnet(this)
{
    KitApplyColorsToForm(this);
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
