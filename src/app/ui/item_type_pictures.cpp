/*
 * Paints small pictures in code instead of loading them from files. ItemTypePicture and
 * LinkPicture follow the same path: Blank gives a transparent image, Prepare turns on
 * antialiasing, and a Draw function lays shapes over it, later ones covering earlier ones. The
 * Draw functions use fixed coordinates on a 16-unit square; only DrawGlobe takes its rectangle
 * from the caller. Each call paints a new image.
 */
#include "app/ui/item_type_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace bv {

namespace {

constexpr int PictureSize = 16;

QImage Blank()
{
    QImage image(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
}

// A key: ring on the left, blade with two teeth to the right.
void DrawGeneral(QPainter &p)
{
    p.setPen(QPen(QColor(120, 90, 20), 1.2));
    p.setBrush(QColor(235, 190, 60));
    p.drawEllipse(QRectF(1.5, 4.5, 7, 7));
    p.drawRect(QRectF(8, 7, 7, 2));
    p.drawRect(QRectF(11, 9, 1.5, 2.5));
    p.drawRect(QRectF(13.5, 9, 1.5, 2.5));
    // The hole is painted white over the ring, not cut out, and shares its centre (5, 8).
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.5, 6.5, 3, 3));
}

// A card: a rounded body in the given colour with a dark stripe or a gold chip.
void DrawCard(QPainter &p, const QColor &body, bool chip)
{
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    // With a one-pixel pen the half-pixel offsets put the outline on whole pixels: it covers x 0
    // to 16 and y 3 to 14.
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 10), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    if (chip) {
        p.setBrush(QColor(240, 200, 80));
        p.drawRoundedRect(QRectF(2.5, 6, 4, 3.5), 0.8, 0.8);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(QRectF(2.5, 11, 10, 1));
    } else {
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(1, 5.5, 14, 2.5));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(QRectF(2.5, 10, 6, 1.5));
    }
}

// A bank: a roof over four columns on a base.
void DrawBanking(QPainter &p)
{
    const QColor stone(70, 120, 170);
    p.setPen(QPen(stone.darker(150), 1));
    p.setBrush(stone);
    QPainterPath roof;
    roof.moveTo(8, 0.5);
    roof.lineTo(15.5, 4.5);
    roof.lineTo(0.5, 4.5);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    // Left edges at 2, 5.5, 9 and 12.5; the last column ends at 14.3, inside the base.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(2 + i * 3.5, 6, 1.8, 6));
    p.setPen(QPen(stone.darker(150), 1));
    p.drawRect(QRectF(0.5, 12.5, 15, 2.5));
}

// A briefcase.
void DrawOffice(QPainter &p)
{
    const QColor leather(150, 95, 50);
    p.setPen(QPen(leather.darker(160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
    // The body comes after the handle and covers its lower edge.
    p.setBrush(leather);
    p.drawRoundedRect(QRectF(0.5, 4.5, 15, 10), 1.5, 1.5);
    p.setPen(QPen(leather.darker(160), 1));
    p.drawLine(QPointF(1, 9), QPointF(15, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(7, 8, 2, 2.5));
}

// A disc.
void DrawSoftware(QPainter &p)
{
    // The gradient is centred at (6, 6), up and left of the disc's centre (8, 8), so the highlight
    // sits off centre.
    QRadialGradient shine(QPointF(6, 6), 9);
    shine.setColorAt(0, QColor(250, 250, 255));
    shine.setColorAt(0.6, QColor(170, 200, 235));
    shine.setColorAt(1, QColor(120, 150, 200));
    p.setPen(QPen(QColor(70, 90, 130), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
}

// A globe with its meridian and parallels.
void DrawGlobe(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(30, 90, 150), 1));
    p.setBrush(QColor(90, 170, 230));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    // The meridian is inset by 30 % on each side: a globe 15 wide gives an ellipse 6 wide, one 12
    // wide gives 4.8.
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}

} // namespace

QImage ItemTypePicture(int imageIndex)
{
    QImage image = Blank();
    QPainter painter(&image);
    Prepare(painter);
    switch (imageIndex) {
    case 1:
        DrawCard(painter, QColor(60, 150, 90), false);
        break;
    case 2:
        DrawBanking(painter);
        break;
    case 3:
        DrawCard(painter, QColor(60, 90, 170), true);
        break;
    case 4:
        DrawOffice(painter);
        break;
    case 5:
        DrawSoftware(painter);
        break;
    case 6:
        DrawGlobe(painter, QRectF(0.5, 0.5, 15, 15));
        break;
    // Index 0 and every index outside 1 to 6 land here.
    default:
        DrawGeneral(painter);
    }
    return image;
}

QImage LinkPicture()
{
    QImage image = Blank();
    QPainter painter(&image);
    Prepare(painter);
    // Smaller than the 15-unit globe of image index 6, to leave room at the lower right for the
    // arrow.
    DrawGlobe(painter, QRectF(0.5, 0.5, 12, 12));
    // A small arrow pointing out of the globe.
    painter.setPen(QPen(QColor(20, 110, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(8.5, 14.5), QPointF(14.5, 8.5));
    painter.drawLine(QPointF(10.5, 8.5), QPointF(14.5, 8.5));
    painter.drawLine(QPointF(14.5, 8.5), QPointF(14.5, 12.5));
    return image;
}

} // namespace bv
