#pragma once

// Dashed outlines cut down to what can be seen. A dasher makes every dash of a whole outline before
// anything is clipped, so a picture whose outline runs millions of pixels past its frame would cost
// seconds to draw. Cutting the outline to the visible area first, each piece keeping the place in
// the dash pattern where the outline had got to, draws the same dashes where they show.

#include <QPolygonF>
#include <QRectF>

#include <vector>

namespace bv::platform {

struct DashPiece
{
    QPolygonF Points;
    // How far along its figure the piece starts: the dash pattern goes on from there.
    qreal Start = 0;
};

// The pieces of a figure (a polyline; closed when its last point is its first) that cross area, in
// order along the figure. A segment that crosses area is cut at area's edges; segments wholly outside
// are left out.
std::vector<DashPiece> DashPiecesIn(const QPolygonF &figure, const QRectF &area);

} // namespace bv::platform
