#include "richtext/view/print/edge_drawing.h"

#include "base/color.h"
#include "platform/sys_color.h"

#include <QPainter>

namespace dv {

namespace {

// One line of an edge: the top and left sides in topLeft, the bottom and right sides (which own
// the two far corners) in bottomRight.
void DrawEdgeLine(QPainter &canvas, const QRect &rect, bv::TColor topLeft, bv::TColor bottomRight)
{
    const int left = rect.left();
    const int top = rect.top();
    const int width = rect.width();
    const int height = rect.height();
    if (width <= 0 || height <= 0)
        return;
    const QColor light = bv::platform::ToQColor(topLeft);
    const QColor dark = bv::platform::ToQColor(bottomRight);
    canvas.fillRect(QRect(left, top, width - 1, 1), light);
    canvas.fillRect(QRect(left, top, 1, height - 1), light);
    canvas.fillRect(QRect(left, top + height - 1, width, 1), dark);
    canvas.fillRect(QRect(left + width - 1, top, 1, height), dark);
}

void DrawTwoLines(QPainter &canvas, QRect &rect, bv::TColor outerTopLeft, bv::TColor outerBottomRight,
                  bv::TColor innerTopLeft, bv::TColor innerBottomRight)
{
    DrawEdgeLine(canvas, rect, outerTopLeft, outerBottomRight);
    DrawEdgeLine(canvas, rect.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
    rect.adjust(2, 2, -2, -2);
}

} // namespace

void DrawEdge(QPainter &canvas, QRect &rect, TDVEdge edge)
{
    if (edge == TDVEdge::Sunken)
        DrawTwoLines(canvas, rect, bv::clBtnShadow, bv::clBtnHighlight, bv::cl3DDkShadow, bv::cl3DLight);
    else
        DrawTwoLines(canvas, rect, bv::cl3DLight, bv::cl3DDkShadow, bv::clBtnHighlight, bv::clBtnShadow);
}

void DrawPushButtonFrame(QPainter &canvas, const QRect &rect)
{
    canvas.fillRect(rect, bv::platform::ToQColor(bv::clBtnFace));
    // A button's edge is soft: the brightest line lies outside.
    QRect edge = rect;
    DrawTwoLines(canvas, edge, bv::clBtnHighlight, bv::cl3DDkShadow, bv::cl3DLight, bv::clBtnShadow);
}

} // namespace dv
