/*
 * Paints two pictures in memory at the size the caller asks for. Each starts from a filled pixmap,
 * gets a gradient between two blues and then a padlock placed by fractions of the picture's size,
 * so the proportions hold when the size changes. The banner adds two lines of text to the right of
 * the lock.
 */
#include "app/ui/brand_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace bv {

namespace {

const QColor kDeepBlue(0x1F, 0x3C, 0x73);
const QColor kLightBlue(0x5B, 0x8F, 0xD0);

void FillGradient(QPainter &painter, const QRectF &area, Qt::Orientation direction)
{
    // The line runs from the top-left corner to a neighbouring one, so the colour changes along
    // one axis only.
    QLinearGradient gradient(area.topLeft(), direction == Qt::Horizontal ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0, kDeepBlue);
    gradient.setColorAt(1, kLightBlue);
    painter.fillRect(area, gradient);
}

// A padlock filling the height of box, centred in it.
void DrawPadlock(QPainter &painter, const QRectF &box)
{
    const qreal h = box.height();
    const qreal w = h * 0.8;
    // For a box 100 high, w is 80, the body covers y 42 to 100, and the shackle is 49.6 wide with
    // its top at y 0.
    const QRectF body(box.center().x() - w / 2, box.top() + h * 0.42, w, h * 0.58);
    const qreal shackleWidth = w * 0.62;
    const QRectF shackle(box.center().x() - shackleWidth / 2, box.top(), shackleWidth, h * 0.8);

    // LoginBanner goes on drawing with the same painter, so the pen, brush and render hint set
    // here must not stay behind.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen steel(QColor(0xDD, 0xE4, 0xEE), h * 0.1, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(steel);
    painter.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(shackle.left(), body.top());
    arc.lineTo(shackle.left(), shackle.top() + shackleWidth / 2);
    // Angle 180 is the left end of the circle, where the left leg stops. The negative sweep runs
    // clockwise over the top to the right leg; a positive one would hang below.
    arc.arcTo(QRectF(shackle.left(), shackle.top(), shackleWidth, shackleWidth), 180, -180);
    arc.lineTo(shackle.right(), body.top());
    painter.drawPath(arc);

    QLinearGradient gold(body.topLeft(), body.bottomLeft());
    gold.setColorAt(0, QColor(0xF6, 0xD3, 0x65));
    gold.setColorAt(1, QColor(0xC8, 0x93, 0x1E));
    // The outline grows with the lock but never gets thinner than 1: 2.5 at a height of 100, 1 at
    // a height of 20.
    painter.setPen(QPen(QColor(0x7A, 0x55, 0x0C), qMax<qreal>(1, h / 40)));
    painter.setBrush(gold);
    painter.drawRoundedRect(body, w * 0.12, w * 0.12);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x32, 0x06));
    const qreal hole = w * 0.16;
    const QPointF keyhole(body.center().x(), body.top() + body.height() * 0.42);
    painter.drawEllipse(keyhole, hole / 2, hole / 2);
    // Starting hole / 5 left of the centre with a width of 0.4 hole centres the slot under the
    // round part.
    painter.drawRect(QRectF(keyhole.x() - hole / 5, keyhole.y(), hole * 0.4, body.height() * 0.3));
    painter.restore();
}

QPixmap NewPixmap(QSize size)
{
    QPixmap pixmap(size);
    // A new QPixmap has undefined contents until it is filled.
    pixmap.fill(kDeepBlue);
    return pixmap;
}

} // namespace

QPixmap LoginBanner(QSize size)
{
    QPixmap pixmap = NewPixmap(size);
    QPainter painter(&pixmap);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    FillGradient(painter, area, Qt::Horizontal);
    const qreal margin = size.height() * 0.18;
    // At a height of 100 the margin is 18, the lock covers 18 to 82 both ways, and the text starts
    // at x 100.
    const QRectF lock(margin, margin, size.height() - 2 * margin, size.height() - 2 * margin);
    DrawPadlock(painter, lock);

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(qRound(size.height() * 0.34));
    painter.setFont(title);
    const qreal textLeft = lock.right() + margin;
    // The title stands on the bottom of its rectangle and the subtitle hangs from the top of its
    // own, so at a height of 100 they face each other across y 62 to 64.
    painter.drawText(QRectF(textLeft, 0, area.width() - textLeft, area.height() * 0.62),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Brimvane"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(qRound(size.height() * 0.14));
    painter.setFont(subtitle);
    painter.setPen(QColor(0xDD, 0xE8, 0xF8));
    painter.drawText(QRectF(textLeft, area.height() * 0.64, area.width() - textLeft, area.height() * 0.3),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Password vault"));
    return pixmap;
}

QPixmap PadlockPanel(QSize size)
{
    QPixmap pixmap = NewPixmap(size);
    QPainter painter(&pixmap);
    FillGradient(painter, QRectF(QPointF(0, 0), QSizeF(size)), Qt::Vertical);
    // A 200 by 300 panel gives a side of 120, placed at x 40 and y 36.
    const qreal side = qMin(size.width(), size.height()) * 0.6;
    DrawPadlock(painter, QRectF((size.width() - side) / 2, size.height() * 0.12, side, side));
    return pixmap;
}

} // namespace bv
