#include "app/ui/form_placement.h"

#include <QWidget>

namespace bv {

void ApplyFormPlacement(QWidget *form, const TFormPlacement &placement)
{
    if (placement.Maximized.value_or(false)) {
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
        return;
    }
    // A form with no stored position keeps the place the window system gives it (centred over its
    // owner): moving it to its unplaced coordinates would pin it to the screen's corner.
    if (placement.Left || placement.Top)
        form->move(placement.Left.value_or(form->x()), placement.Top.value_or(form->y()));
    if (placement.Width || placement.Height)
        form->resize(placement.Width.value_or(form->width()), placement.Height.value_or(form->height()));
}

TFormPlacement CaptureFormPlacement(const QWidget *form, bool withSize)
{
    TFormPlacement placement;
    placement.Maximized = form->isMaximized();
    if (form->isMaximized())
        return placement;
    placement.Top = form->y();
    placement.Left = form->x();
    if (withSize) {
        placement.Width = form->width();
        placement.Height = form->height();
    }
    return placement;
}

} // namespace bv
