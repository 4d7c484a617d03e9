/*
 * Moves a proposed window rectangle against the edges of the work area, by snapping, by pushing it
 * inside, or by shrinking it to fit.
 */
#include "kit/snap_rules.h"

#include <algorithm>

namespace kit {

namespace {

struct Edges
{
    int left, top, right, bottom; // right and bottom exclusive
};

// QRect::right() and bottom() name the last pixel inside, so the exclusive edges are computed from
// the size.
Edges EdgesOf(const QRect &r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

bool Near(int distance, int threshold)
{
    return -threshold < distance && distance < threshold;
}

} // namespace

QPoint SnapWindowPosition(const QRect &proposed, const QRect &workArea, const SnapSettings &settings)
{
    const Edges wa = EdgesOf(workArea);
    const int cx = proposed.width(), cy = proposed.height();
    int x = proposed.x(), y = proposed.y();
    if (settings.SnapToDesk) {
        // Each test uses the proposed position, not one already snapped. With a right edge at
        // 1000, width 300 and threshold 8, x = 695 ends 5 pixels short and becomes 700.
        const int x0 = x, y0 = y;
        const int t = settings.SnapThreshold;
        if (Near(x0 - wa.left, t))
            x = wa.left;
        if (Near(y0 - wa.top, t))
            y = wa.top;
        if (Near(x0 + cx - wa.right, t))
            x = wa.right - cx;
        if (Near(y0 + cy - wa.bottom, t))
            y = wa.bottom - cy;
    }
    if (settings.KeepInsideDesktop) {
        // Works on the snapped position. A window wider than the area ends up aligned at its right
        // edge.
        const int x1 = x, y1 = y;
        if (x1 < wa.left)
            x = wa.left;
        if (y1 < wa.top)
            y = wa.top;
        if (x1 + cx > wa.right)
            x = wa.right - cx;
        if (y1 + cy > wa.bottom)
            y = wa.bottom - cy;
    }
    return {x, y};
}

QRect FitRectIntoWorkArea(const QRect &frame, const QRect &workArea)
{
    const Edges wa = EdgesOf(workArea);
    const int height = std::min(frame.height(), wa.bottom - wa.top);
    const int width = std::min(frame.width(), wa.right - wa.left);
    int top = std::max(frame.y(), wa.top);
    int left = std::max(frame.x(), wa.left);
    // The size is already limited, so aligning to the bottom or right cannot cross the opposite
    // edge.
    if (top + height > wa.bottom)
        top = wa.bottom - height;
    if (left + width > wa.right)
        left = wa.right - width;
    return {left, top, width, height};
}

} // namespace kit
