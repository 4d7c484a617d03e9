/*
 * Draws the four message pictures in code, with coordinates measured on a 32 by 32 canvas whose
 * middle is (16, 16). MessagePicture chooses a drawing routine by kind and hands it to
 * KitDrawnIcon, which returns the icon. The error, information and question routines paint the
 * shared disc first and put their mark on top.
 */
#include "kit/message_pictures.h"

#include "kit/drawn_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

using bv::platform::TMessageKind;

constexpr QSize kPicture(MessagePictureSize, MessagePictureSize);

// A disc with a darker rim, lit from the upper left.
void Disc(QPainter &p, QColor face, QColor rim)
{
    // The light sits up and left of the disc's middle; its radius of 24 reaches just past the far
    // rim, about 23 away, so the plain face colour is met there.
    QRadialGradient light(QPointF(11, 9), 24);
    light.setColorAt(0, face.lighter(135));
    light.setColorAt(1, face);
    p.setPen(QPen(rim, 1.5));
    p.setBrush(light);
    // Half of the 1.5 pen lies outside this outline, so the disc spans 1 to 31 and keeps one pixel
    // free on each side.
    p.drawEllipse(QRectF(1.75, 1.75, 28.5, 28.5));
}

// A bold character centred in the picture.
void Sign(QPainter &p, const QString &text, QColor color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(0, 0, MessagePictureSize, MessagePictureSize), Qt::AlignCenter, text);
}

void DrawWarning(QPainter &p)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30, 28.5);
    triangle.lineTo(2, 28.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(150, 100, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 206, 38));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
    p.drawEllipse(QRectF(14.5, 22.5, 3, 3));
}

void DrawError(QPainter &p)
{
    Disc(p, QColor(220, 40, 30), QColor(140, 20, 15));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

void DrawInformation(QPainter &p)
{
    Disc(p, QColor(40, 110, 210), QColor(20, 60, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14, 6.5, 4, 4));
    p.drawRoundedRect(QRectF(14.25, 13, 3.5, 13), 1, 1);
}

void DrawQuestion(QPainter &p)
{
    Disc(p, QColor(40, 110, 210), QColor(20, 60, 140));
    Sign(p, QStringLiteral("?"), Qt::white);
}

} // namespace

QIcon MessagePicture(TMessageKind kind)
{
    switch (kind) {
    case bv::platform::mkWarning:
        return KitDrawnIcon(kPicture, DrawWarning);
    case bv::platform::mkError:
        return KitDrawnIcon(kPicture, DrawError);
    case bv::platform::mkInformation:
        return KitDrawnIcon(kPicture, DrawInformation);
    case bv::platform::mkConfirmation:
        return KitDrawnIcon(kPicture, DrawQuestion);
    }
    // A value that is none of the four kinds gets a null icon.
    return {};
}

} // namespace kit
