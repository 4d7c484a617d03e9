/*
 * Draws the navigator's folder and flag pictures with QPainter and hands them out as pixmaps. A
 * request first settles its index, then looks in a table of images local to the function: an empty
 * slot is drawn and stored, a filled one reused, so a picture is painted once per run. Every
 * drawing starts from a clear canvas and lays its shapes from back to front, later ones covering
 * parts of earlier ones. Coordinates stay in 16 x 16 units on any screen, because the canvas
 * carries its device pixel ratio.
 */
#include "app/ui/navigator_pictures.h"

#include "app/core/folder_commands.h"
#include "kit/drawn_picture.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>
#include <cmath>
#include <numbers>

namespace bv {

namespace {

constexpr int kSize = 16;

// The colours of the folders; picture n (1..79) takes colour (n - 1) mod 16 and style (n - 1) div 16.
const std::array<QRgb, 16> kFolderColors = {
    0xF2C94C, 0x4A90D9, 0x5CB85C, 0xD9534F, 0xF0A030, 0x9B6BC7, 0x3BB0A6, 0xE87BB0,
    0xA0A4A8, 0xA8744A, 0x3A5A9A, 0xA6CE39, 0x4FC3E8, 0xC2448F, 0x8E9A3A, 0x5E6770,
};

// The colours of the flags; marker m (1..20) takes colour (m - 1) mod 10, a flag for 1..10 and a
// pennant for 11..20.
const std::array<QRgb, 10> kFlagColors = {
    0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x00897B, 0x1E88E5, 0x283593, 0x8E24AA, 0xEC407A, 0x424242,
};

// The order is part of the picture numbers: FolderIconPicture casts (n - 1) div 16 straight to
// this type, so moving an entry changes the look of pictures already chosen.
enum class TFolderStyle { Closed, Open, Document, Locked, Starred };

// A clear picture of kSize pixels with the device pixels of the sharpest screen.
QImage NewCanvas()
{
    const qreal ratio = kit::KitScreenPixelRatio();
    // Rounded up so that a fractional ratio cuts nothing off: 16 at 1.25 gives 20 pixels, and at
    // 1.1 it gives 17.6, so 18.
    QImage image(qCeil(kSize * ratio), qCeil(kSize * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before shapes are blended onto
    // it.
    image.fill(Qt::transparent);
    return image;
}

// Belongs between the back and the front panel: the sheet reaches down to 9.5 while the panel
// starts at 6.5, so the panel hides its lower part and the sheet seems to stick out of the folder.
void DrawSheet(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3.5, 1.5, 9, 8));
    painter.setPen(QPen(QColor(0x90, 0xA4, 0xC0), 1));
    for (double y : {3.5, 5.5, 7.5})
        painter.drawLine(QPointF(5, y), QPointF(11, y));
}

void DrawLock(QPainter &painter)
{
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.4));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so 0 to 180 * 16 is the
    // upper half. Its ends lie at y 9.5, the middle of the box, where the body's top edge is drawn
    // next.
    painter.drawArc(QRectF(10, 7, 4, 5), 0, 180 * 16);
    painter.setPen(QPen(QColor(0x60, 0x48, 0x10), 1));
    QLinearGradient gold(0, 10, 0, 15);
    gold.setColorAt(0, QColor(0xFF, 0xE0, 0x70));
    gold.setColorAt(1, QColor(0xD0, 0x98, 0x20));
    painter.setBrush(gold);
    painter.drawRect(QRectF(9.5, 9.5, 5, 5));
}

void DrawStar(QPainter &painter)
{
    QPainterPath star;
    const QPointF centre(11.5, 11.0);
    // Ten corners, 36 degrees apart, alternate between the outer radius 4.4 and the inner 1.9. As
    // y grows downwards, -90 degrees puts corner 0 at the top, at (11.5, 6.6), and corner 5 is the
    // inner notch below, at (11.5, 12.9).
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 4.4 : 1.9;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.setPen(QPen(QColor(0x80, 0x50, 0x00), 1));
    painter.setBrush(QColor(0xFF, 0xD5, 0x30));
    painter.drawPath(star);
}

QImage DrawFolder(QColor base, TFolderStyle style)
{
    QImage image = NewCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor edge = base.darker(170);
    painter.setPen(QPen(edge, 1));

    // The back with its tab.
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.setBrush(base.darker(118));
    painter.drawPath(back);

    if (style == TFolderStyle::Document)
        DrawSheet(painter);

    // The front panel.
    QPainterPath front;
    if (style == TFolderStyle::Open) {
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.moveTo(1.5, 6.5);
        front.lineTo(14.5, 6.5);
        front.lineTo(14.5, 13.5);
        front.lineTo(1.5, 13.5);
    }
    front.closeSubpath();
    QLinearGradient shade(0, 6, 0, 14);
    shade.setColorAt(0, base.lighter(135));
    shade.setColorAt(1, base);
    painter.setBrush(shade);
    painter.drawPath(front);

    if (style == TFolderStyle::Locked)
        DrawLock(painter);
    else if (style == TFolderStyle::Starred)
        DrawStar(painter);
    // Ends the painting before the return, since the painter's destructor would run only after the
    // return value is made.
    painter.end();
    return image;
}

QImage DrawHome()
{
    QImage image = NewCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x5A, 0x3A, 0x20);
    painter.setPen(QPen(outline, 1));
    // Chimney, walls, door, then the roof over them.
    painter.setBrush(QColor(0x9A, 0x5A, 0x3A));
    painter.drawRect(QRectF(10.5, 2.5, 2, 4));
    QLinearGradient wall(0, 7, 0, 15);
    wall.setColorAt(0, QColor(0xFF, 0xF4, 0xDC));
    wall.setColorAt(1, QColor(0xE8, 0xD2, 0xA8));
    painter.setBrush(wall);
    painter.drawRect(QRectF(3.5, 7.5, 9, 7));
    painter.setBrush(QColor(0x8A, 0x55, 0x2E));
    painter.drawRect(QRectF(6.5, 10.5, 3, 4));
    QPainterPath roof;
    roof.moveTo(0.5, 8.5);
    roof.lineTo(8, 1.5);
    roof.lineTo(15.5, 8.5);
    roof.closeSubpath();
    QLinearGradient tiles(0, 1, 0, 9);
    tiles.setColorAt(0, QColor(0xE0, 0x50, 0x40));
    tiles.setColorAt(1, QColor(0xA8, 0x2A, 0x20));
    painter.setBrush(tiles);
    painter.setPen(QPen(QColor(0x70, 0x18, 0x10), 1));
    painter.drawPath(roof);
    painter.end();
    return image;
}

// Both cloths start at x 4, under the edge of the pole, which is 1.5 wide around x 3.5 and painted
// afterwards to cover the seam.
QImage DrawFlag(QColor color, bool pennant)
{
    QImage image = NewCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cloth;
    if (pennant) {
        cloth.moveTo(4, 2);
        cloth.lineTo(14.5, 5.5);
        cloth.lineTo(4, 9);
    } else {
        cloth.moveTo(4, 2);
        cloth.quadTo(9, 0.5, 14.5, 2.5);
        cloth.lineTo(14.5, 9);
        cloth.quadTo(9, 7, 4, 8.5);
    }
    cloth.closeSubpath();
    QLinearGradient shade(4, 0, 15, 0);
    shade.setColorAt(0, color.lighter(125));
    shade.setColorAt(1, color);
    painter.setBrush(shade);
    painter.setPen(QPen(color.darker(160), 1));
    painter.drawPath(cloth);
    // The pole over the cloth's edge, on a small foot.
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.drawLine(QPointF(3.5, 1), QPointF(3.5, 14.5));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.drawLine(QPointF(1.5, 14.5), QPointF(6, 14.5));
    painter.end();
    return image;
}

} // namespace

QPixmap FolderIconPicture(int index)
{
    // Images rather than pixmaps: they may outlive the application object.
    static std::array<QImage, TFolderCommands::FolderIconCount> pictures;
    // Settled before the table is touched, so a bad index shares slot 1 and is never used as a
    // subscript.
    if (index < 0 || index >= TFolderCommands::FolderIconCount)
        index = 1;
    QImage &picture = pictures[static_cast<size_t>(index)];
    if (picture.isNull()) {
        // Index 35 gives n = 34: colour 34 mod 16 = 2, the green, and style 34 div 16 = 2,
        // Document. For index 0, n is -1 but goes unused, as DrawHome is chosen.
        const int n = index - 1;
        picture = index == 0 ? DrawHome()
                             : DrawFolder(QColor(kFolderColors[static_cast<size_t>(n) % kFolderColors.size()]),
                                          static_cast<TFolderStyle>(n / static_cast<int>(kFolderColors.size())));
    }
    return QPixmap::fromImage(picture);
}

QPixmap FlagMarkerPicture(int marker)
{
    static std::array<QImage, TFolderCommands::FlagMarkerCount> pictures;
    if (marker < 1 || marker > TFolderCommands::FlagMarkerCount)
        return {};
    QImage &picture = pictures[static_cast<size_t>(marker - 1)];
    if (picture.isNull()) {
        // Marker 13 gives n = 12: colour 12 mod 10 = 2, the yellow, and a pennant because 12 >=
        // 10. QColor ignores the alpha byte of a QRgb, so the table's colours come out opaque.
        const size_t n = static_cast<size_t>(marker - 1);
        picture = DrawFlag(QColor(kFlagColors[n % kFlagColors.size()]), n >= kFlagColors.size());
    }
    return QPixmap::fromImage(picture);
}

} // namespace bv
