#include "app/ui/toolbar_icons.h"

#include "kit/drawn_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace bv {

namespace {

constexpr int kSide = 24;
const QColor kOutline(0x2B, 0x3F, 0x5C);

// Drawn at 100 % and 200 %, so that the toolbar shows a sharp picture on either screen.
QIcon Draw(const kit::TKitPaint &paint)
{
    return kit::KitDrawnIcon(QSize(kSide, kSide), paint);
}

void DrawPerson(QPainter &painter)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QColor(0x6C, 0x9B, 0xD8));
    painter.drawEllipse(QRectF(5.5, 2.5, 8, 8));
    QPainterPath shoulders;
    shoulders.moveTo(2.5, 21.5);
    shoulders.cubicTo(2.5, 13, 16.5, 13, 16.5, 21.5);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
}

} // namespace

QIcon NewUserIcon()
{
    return Draw([](QPainter &painter) {
        DrawPerson(painter);
        painter.setPen(QPen(QColor(0x2E, 0x8B, 0x32), 2.5));
        painter.drawLine(QPointF(19, 9), QPointF(19, 17));
        painter.drawLine(QPointF(15, 13), QPointF(23, 13));
    });
}

QIcon LogOffIcon()
{
    return Draw([](QPainter &painter) {
        DrawPerson(painter);
        painter.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(15, 13), QPointF(22.5, 13));
        painter.drawPolyline(QPolygonF({QPointF(19.5, 10), QPointF(22.5, 13), QPointF(19.5, 16)}));
    });
}

QIcon HelpIcon()
{
    return Draw([](QPainter &painter) {
        painter.setPen(QPen(kOutline, 1));
        painter.setBrush(QColor(0x3B, 0x78, 0xC8));
        painter.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon ViewLayoutIcon(bool smallView)
{
    return Draw([smallView](QPainter &painter) {
        painter.setPen(QPen(kOutline, 1));
        painter.setBrush(Qt::white);
        const QRectF frame(2.5, 3.5, 19, 17);
        painter.drawRect(frame);
        painter.setBrush(QColor(0x9C, 0xBD, 0xE8));
        if (smallView)
            painter.drawRect(QRectF(frame.left(), frame.top(), frame.width(), 6));
        else
            painter.drawRect(QRectF(frame.left(), frame.top(), 7, frame.height()));
    });
}

} // namespace bv
