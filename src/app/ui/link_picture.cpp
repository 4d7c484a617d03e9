/*
 * Holds one picture, a globe with an arrow, in an image list shared by all callers. LinkPictures
 * fills the list on its first call by having KitDrawnImage run DrawLink at scales 1 and 2; later
 * calls return the same list, so a change made through the reference is seen by every caller.
 */
#include "app/ui/link_picture.h"

#include "kit/drawn_picture.h"
#include "kit/image_list.h"

#include <QPainter>

namespace bv {

namespace {

constexpr int PictureSize = 16;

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

// A globe with a small arrow pointing out of it.
void DrawLink(QPainter &painter)
{
    DrawGlobe(painter, QRectF(0.5, 0.5, 12, 12));
    painter.setPen(QPen(QColor(20, 110, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft, then the two strokes of the head that meet it at (14.5, 8.5).
    painter.drawLine(QPointF(8.5, 14.5), QPointF(14.5, 8.5));
    painter.drawLine(QPointF(10.5, 8.5), QPointF(14.5, 8.5));
    painter.drawLine(QPointF(14.5, 8.5), QPointF(14.5, 12.5));
}

} // namespace

kit::TImageList &LinkPictures()
{
    static kit::TImageList pictures(PictureSize, PictureSize);
    if (pictures.Count() == 0) {
        const QSize size(PictureSize, PictureSize);
        pictures.Add(kit::KitDrawnImage(size, 1.0, DrawLink), kit::KitDrawnImage(size, 2.0, DrawLink));
    }
    return pictures;
}

} // namespace bv
