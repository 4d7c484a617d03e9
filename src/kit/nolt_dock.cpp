/*
 * Reserves a one-pixel contents margin for each chosen edge and paints the lines there.
 */
#include "kit/nolt_dock.h"

#include "kit/noltgray_paint.h"

#include <QPainter>

namespace kit {

TnoltDock::TnoltDock(QWidget *parent) : QWidget(parent) {}

void TnoltDock::SetBoundLines(int edges)
{
    // Other bits are dropped, so zero reliably means no lines when paintEvent tests it.
    FBoundLines = edges & (ndeTop | ndeBottom | ndeLeft | ndeRight);
    setContentsMargins(FBoundLines & ndeLeft ? 1 : 0, FBoundLines & ndeTop ? 1 : 0, FBoundLines & ndeRight ? 1 : 0,
                       FBoundLines & ndeBottom ? 1 : 0);
    update();
}

void TnoltDock::paintEvent(QPaintEvent *)
{
    if (FBoundLines == 0)
        return;
    QPainter painter(this);
    NoltPaintDockBorder(painter, rect(), FBoundLines);
}

} // namespace kit
