#include "kit/pan_cursor_shape.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr int kSize = 32;
constexpr QPointF kCentre(kSize / 2.0, kSize / 2.0);

// Direction of each cursor's arrow in eighths of a turn, clockwise from east.
int EighthsOf(TPanCursor cursor)
{
    static constexpr std::array<int, 9> eighths = {0, 6, 7, 0, 1, 2, 3, 4, 5};
    return eighths[cursor];
}

void AddArrow(QPainterPath &path, int eighths)
{
    const double angle = eighths * std::numbers::pi / 4;
    const QPointF along(std::cos(angle), std::sin(angle));
    const QPointF across(-along.y(), along.x());
    QPolygonF arrow;
    arrow << kCentre + along * 14 << kCentre + along * 8 + across * 5 << kCentre + along * 8 - across * 5;
    path.addPolygon(arrow);
    path.closeSubpath();
}

QPixmap Draw(TPanCursor cursor)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainterPath path;
    path.addEllipse(kCentre, 3, 3);
    if (cursor == pcMoveAll) {
        for (int eighths : {0, 2, 4, 6})
            AddArrow(path, eighths);
    } else {
        AddArrow(path, EighthsOf(cursor));
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    return pixmap;
}

} // namespace

QCursor PanCursorShape(TPanCursor cursor)
{
    return QCursor(Draw(cursor), kSize / 2, kSize / 2);
}

} // namespace kit
