#include "app/ui/toolbar_icons.h"

#include "kit/drawn_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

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

// A sheet of paper with a folded corner and lines of text, filling the left of the picture.
void DrawSheet(QPainter &painter)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(11.5, 1.5);
    sheet.lineTo(15.5, 5.5);
    sheet.lineTo(15.5, 21.5);
    sheet.lineTo(2.5, 21.5);
    sheet.closeSubpath();
    painter.drawPath(sheet);
    painter.drawPolyline(QPolygonF({QPointF(11.5, 1.5), QPointF(11.5, 5.5), QPointF(15.5, 5.5)}));
    painter.setPen(QPen(QColor(0x9C, 0xBD, 0xE8), 1));
    for (const qreal y : {8.5, 11.5, 14.5})
        painter.drawLine(QPointF(5, y), QPointF(13, y));
}

// A padlock over the bottom right of the sheet; an open one has its shackle lifted out on the left.
void DrawPadlock(QPainter &painter, bool open)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x6E, 0x76, 0x80), 2.2));
    const qreal lift = open ? 4 : 0;
    QPainterPath shackle;
    shackle.moveTo(11, 15 - lift);
    shackle.lineTo(11, 11.5 - lift);
    shackle.arcTo(QRectF(11, 7 - lift, 9, 9), 180, -180);
    shackle.lineTo(20, 15);
    painter.drawPath(shackle);
    painter.setPen(QPen(QColor(0x8A, 0x62, 0x10), 1));
    painter.setBrush(QColor(0xE8, 0xB4, 0x2C));
    painter.drawRoundedRect(QRectF(8.5, 13.5, 14, 9), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x34, 0x08));
    painter.drawEllipse(QRectF(14.3, 16, 2.4, 2.4));
    painter.drawRect(QRectF(15, 17.5, 1, 3));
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

QIcon EncryptIcon()
{
    return Draw([](QPainter &painter) {
        DrawSheet(painter);
        DrawPadlock(painter, false);
    });
}

QIcon DecryptIcon()
{
    return Draw([](QPainter &painter) {
        DrawSheet(painter);
        DrawPadlock(painter, true);
    });
}

QIcon ThemeIcon()
{
    return Draw([](QPainter &painter) {
        painter.setPen(QPen(kOutline, 1));
        painter.setBrush(QColor(0xE6, 0xC8, 0x96));
        QPainterPath palette;
        palette.addEllipse(QRectF(1.5, 3.5, 21, 17));
        QPainterPath thumbHole;
        thumbHole.addEllipse(QRectF(12.5, 13, 4.5, 4));
        painter.drawPath(palette.subtracted(thumbHole));
        painter.setPen(Qt::NoPen);
        const std::pair<QPointF, QColor> spots[] = {
            {{6.5, 9}, QColor(0xD0, 0x32, 0x2D)},
            {{11.5, 7}, QColor(0x2E, 0x8B, 0x32)},
            {{16.5, 8.5}, QColor(0x3B, 0x78, 0xC8)},
            {{6.5, 14.5}, QColor(0xF2, 0xC0, 0x1E)},
        };
        for (const auto &[centre, color] : spots) {
            painter.setBrush(color);
            painter.drawEllipse(centre, 2.3, 2.3);
        }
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
