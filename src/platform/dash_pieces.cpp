#include "platform/dash_pieces.h"

#include <QLineF>

#include <cmath>
#include <optional>
#include <utility>

namespace bv::platform {

namespace {

// The part [t0, t1] of the segment from a to b (t from 0 at a to 1 at b) that lies in area, if any
// (Liang-Barsky).
std::optional<std::pair<qreal, qreal>> ClipSegment(QPointF a, QPointF b, const QRectF &area)
{
    const qreal dx = b.x() - a.x();
    const qreal dy = b.y() - a.y();
    qreal t0 = 0;
    qreal t1 = 1;
    const qreal p[] = {-dx, dx, -dy, dy};
    const qreal q[] = {a.x() - area.left(), area.right() - a.x(), a.y() - area.top(), area.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair{t0, t1};
}

} // namespace

std::vector<DashPiece> DashPiecesIn(const QPolygonF &figure, const QRectF &area)
{
    std::vector<DashPiece> pieces;
    qreal along = 0;
    bool open = false;
    for (qsizetype i = 0; i + 1 < figure.size(); ++i) {
        const QPointF a = figure[i];
        const QPointF b = figure[i + 1];
        const qreal length = QLineF(a, b).length();
        const auto part = ClipSegment(a, b, area);
        if (!part || !std::isfinite(length)) {
            open = false;
        } else {
            const auto [t0, t1] = *part;
            const QPointF from = a + (b - a) * t0;
            const QPointF to = a + (b - a) * t1;
            if (!open || t0 > 0) {
                pieces.push_back({QPolygonF{from}, along + length * t0});
                open = true;
            }
            pieces.back().Points.append(to);
            // A segment that leaves the area ends its piece.
            open = t1 == 1;
        }
        if (std::isfinite(length))
            along += length;
    }
    return pieces;
}

} // namespace bv::platform
