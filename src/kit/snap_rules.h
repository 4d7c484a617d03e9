#pragma once

#include <QPoint>
#include <QRect>

// Where a window may stand relative to the desktop work area. Pure geometry, so the rules are
// tested without windows. Rectangles are frame rectangles (title bar and border included).
namespace kit {

struct SnapSettings
{
    int SnapThreshold = 8;          // a distance must be strictly smaller than this to snap
    bool SnapToDesk = true;         // snap the edges onto the work area's edges
    bool KeepInsideDesktop = false; // push the window back inside the work area
};

// The position a window proposed at `proposed` takes. Snapping comes first, then keeping
// inside; where opposite edges both qualify the right or bottom edge wins. The size is kept.
QPoint SnapWindowPosition(const QRect &proposed, const QRect &workArea, const SnapSettings &settings);

// The rectangle shrunk to at most the work area's size and moved inside it.
QRect FitRectIntoWorkArea(const QRect &frame, const QRect &workArea);

} // namespace kit
