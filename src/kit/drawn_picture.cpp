/*
 * Runs a caller's paint function on an image of the requested pixel density, and builds icons by
 * doing so once per density.
 */
#include "kit/drawn_picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

namespace kit {

qreal KitScreenPixelRatio()
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return application != nullptr ? application->devicePixelRatio() : 1.0;
}

QImage KitDrawnImage(QSize size, qreal ratio, const TKitPaint &paint, QColor fill)
{
    // Rounds up so that no part of the picture is cut off: 15 pixels at ratio 1.5 need 22.5 and
    // get 23.
    QImage image(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    // Must come before the painter is created, which takes its scale from the image.
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return image;
}

QIcon KitDrawnIcon(QSize size, const TKitPaint &paint)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(QPixmap::fromImage(KitDrawnImage(size, ratio, paint)));
    return icon;
}

} // namespace kit
