/*
 * Draws the item type pictures in code and hands them out as images or icons. Each drawing
 * function paints one picture, and the Painters table ties it to an image index. ItemTypeImage and
 * ItemTypeIcon each draw their whole set on the first call with a valid index and serve later
 * calls from it. ItemTypeIconOf starts from a type code, looks up its image index and goes on to
 * ItemTypeIcon.
 */
#include "app/ui/item_list_icons.h"

#include "app/core/item_type_table.h"
#include "kit/drawn_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace bv {

namespace {

constexpr int PictureCount = 7;

QColor Rgb(int rgb)
{
    // fromRgb ignores the alpha byte, so a plain 0xRRGGBB value gives an opaque colour.
    return QColor::fromRgb(QRgb(rgb));
}

// A key lying across the square: the general type holds logins of any kind.
void DrawGeneral(QPainter &p)
{
    // The drawings work in a square of 16 units. Many edges lie on half units so that a pen 1 wide
    // covers whole units: a line at 0.5 covers 0 to 1.
    p.setPen(QPen(Rgb(0x8a6a10), 1));
    p.setBrush(Rgb(0xf2c94c));
    p.drawEllipse(QRectF(1.5, 4.5, 7, 7));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.5, 6.5, 3, 3));
    p.setBrush(Rgb(0xf2c94c));
    QPainterPath shaft;
    shaft.addRect(QRectF(8, 7, 7, 2));
    shaft.addRect(QRectF(11.5, 9, 1.5, 2.5));
    shaft.addRect(QRectF(13.5, 9, 1.5, 3.5));
    // The teeth start at y 9, where the shaft ends (7 + 2); merging the three rectangles keeps the
    // pen from drawing the edges they share.
    p.drawPath(shaft.simplified());
}

// A bank note with a coin: cash from a machine.
void DrawAtmCashCard(QPainter &p)
{
    p.setPen(QPen(Rgb(0x2e7d32), 1));
    p.setBrush(Rgb(0xa5d6a7));
    p.drawRect(QRectF(0.5, 3.5, 13, 8));
    p.setBrush(Rgb(0x66bb6a));
    p.drawEllipse(QRectF(4.5, 5.5, 4, 4));
    // The coin comes last so that it covers the note's lower right corner at 13.5, 11.5.
    p.setPen(QPen(Rgb(0x9a6b00), 1));
    p.setBrush(Rgb(0xffd54f));
    p.drawEllipse(QRectF(9.5, 8.5, 6, 6));
    p.drawLine(QPointF(12.5, 10), QPointF(12.5, 13));
}

// A bank building: roof, four columns, a step.
void DrawBanking(QPainter &p)
{
    const QColor stone = Rgb(0xd7dde5);
    const QColor edge = Rgb(0x4a5a70);
    p.setPen(QPen(edge, 1));
    p.setBrush(stone);
    const QPointF roof[] = {{0.5, 5.5}, {8, 0.5}, {15.5, 5.5}};
    p.drawPolygon(roof, 3);
    p.drawRect(QRectF(1.5, 5.5, 13, 1));
    for (int x : {2, 5, 9, 12})
        p.drawRect(QRectF(x + 0.5, 7.5, 1.5, 5));
    p.drawRect(QRectF(0.5, 12.5, 15, 2.5));
}

// A credit card: blue face, magnetic stripe, gold chip.
void DrawCreditCard(QPainter &p)
{
    p.setPen(QPen(Rgb(0x1a3e8c), 1));
    p.setBrush(Rgb(0x3f7fdc));
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 1.5, 1.5);
    // Without a pen the stripe, from 1 to 15, stays inside the card's outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(0x1b2a4a));
    p.drawRect(QRectF(1, 5, 14, 2));
    p.setBrush(Rgb(0xf2c94c));
    p.drawRect(QRectF(2.5, 8.5, 4, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 10, 5, 1));
}

// A brief case.
void DrawOfficeBusiness(QPainter &p)
{
    p.setPen(QPen(Rgb(0x5d3a1a), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
    p.setBrush(Rgb(0xa0692f));
    p.drawRoundedRect(QRectF(0.5, 4.5, 15, 10), 1.5, 1.5);
    p.drawLine(QPointF(1, 9.5), QPointF(15, 9.5));
    p.setBrush(Rgb(0xf2c94c));
    p.drawRect(QRectF(6.5, 8.5, 3, 2));
}

// A compact disc.
void DrawSoftware(QPainter &p)
{
    QRadialGradient shine(QPointF(6, 5), 9);
    shine.setColorAt(0, Rgb(0xffffff));
    shine.setColorAt(0.5, Rgb(0xc9d6f0));
    shine.setColorAt(1, Rgb(0xb39ddb));
    p.setPen(QPen(Rgb(0x5a5f7a), 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Rgb(0xeeeeee));
    p.drawEllipse(QRectF(5, 5, 6, 6));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6.75, 6.75, 2.5, 2.5));
}

// A globe with meridian and parallels.
void DrawWebsite(QPainter &p)
{
    QRadialGradient sea(QPointF(5.5, 5), 10);
    sea.setColorAt(0, Rgb(0x9fd3ff));
    sea.setColorAt(1, Rgb(0x1e6fd0));
    p.setPen(QPen(Rgb(0x0d4a94), 1));
    p.setBrush(sea);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Qt::NoBrush);
    // Slightly transparent white lets the sea's shading show through.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawEllipse(QRectF(4.5, 1, 7, 14));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
}

using Painter = void (*)(QPainter &);
// The position is the image index that a type's ImageIndex refers to, so changing the order gives
// the types other pictures.
constexpr std::array<Painter, PictureCount> Painters = {
    DrawGeneral, DrawAtmCashCard, DrawBanking, DrawCreditCard, DrawOfficeBusiness, DrawSoftware, DrawWebsite,
};

constexpr QSize TypePicture(ItemTypePictureSize, ItemTypePictureSize);

} // namespace

QImage ItemTypeImage(int imageIndex)
{
    // An index outside 0 to 6 gives a null image before the array is read.
    if (imageIndex < 0 || imageIndex >= PictureCount)
        return {};
    // Drawn for the sharpest screen the program shows on.
    static const std::array<QImage, PictureCount> Images = [] {
        std::array<QImage, PictureCount> images;
        for (int i = 0; i < PictureCount; ++i)
            images[size_t(i)] = kit::KitDrawnImage(TypePicture, kit::KitScreenPixelRatio(), Painters[size_t(i)]);
        return images;
    }();
    return Images[size_t(imageIndex)];
}

QIcon ItemTypeIcon(int imageIndex)
{
    if (imageIndex < 0 || imageIndex >= PictureCount)
        return {};
    static const std::array<QIcon, PictureCount> Icons = [] {
        std::array<QIcon, PictureCount> icons;
        for (int i = 0; i < PictureCount; ++i)
            icons[size_t(i)] = kit::KitDrawnIcon(TypePicture, Painters[size_t(i)]);
        return icons;
    }();
    return Icons[size_t(imageIndex)];
}

QIcon ItemTypeIconOf(int32_t code)
{
    const TItemTypeInfo *info = FindItemType(code);
    // A code that is not found gets a null icon; the index of a found one still passes the range
    // check in ItemTypeIcon.
    return info ? ItemTypeIcon(info->ImageIndex) : QIcon();
}

} // namespace bv
