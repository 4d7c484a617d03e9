/*
 * Draws an icon in the middle of a label, fetching its pixmap anew at each paint for the density
 * of the surface painted on.
 */
#include "kit/icon_picture.h"

#include "platform/paint_surface.h"

#include <QPainter>

namespace kit {

TIconPicture::TIconPicture(const QIcon &icon, int size, QWidget *parent) : QLabel(parent), FIcon(icon), FSize(size) {}

QSize TIconPicture::sizeHint() const
{
    return {FSize, FSize};
}

QSize TIconPicture::minimumSizeHint() const
{
    return sizeHint();
}

void TIconPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSize size(FSize, FSize);
    const QPixmap picture = FIcon.pixmap(size, bv::platform::PaintSurfaceRatio(painter));
    // In a label smaller than FSize the offset turns negative: width 10 and size 16 give -3.
    const QRect target(QPoint((width() - FSize) / 2, (height() - FSize) / 2), size);
    painter.drawPixmap(target, picture);
}

} // namespace kit
