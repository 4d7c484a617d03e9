#include "app/ui/link_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace bv {

namespace {

constexpr int PictureSize = 16;

QImage Blank()
{
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A globe with its meridian and parallels.
void DrawGlobe(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(30, 90, 150), 1));
    p.setBrush(QColor(90, 170, 230));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}

} // namespace

QImage LinkPicture()
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlobe(painter, QRectF(0.5, 0.5, 12, 12));
    // A small arrow pointing out of the globe.
    painter.setPen(QPen(QColor(20, 110, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(8.5, 14.5), QPointF(14.5, 8.5));
    painter.drawLine(QPointF(10.5, 8.5), QPointF(14.5, 8.5));
    painter.drawLine(QPointF(14.5, 8.5), QPointF(14.5, 12.5));
    return image;
}

} // namespace bv
