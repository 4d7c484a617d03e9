#include "richtext/view/edit/inverted_outline.h"

#include "platform/canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace dv {

namespace {

// Inverts the pixels of a horizontal or vertical run from (x0, y0) towards (x1, y1), the end excluded.
void InvertRun(QPainter &painter, int x0, int y0, int x1, int y1, bool dotted)
{
    const int dx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int dy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i < steps; ++i) {
        if (!dotted || i % 2 == 0)
            painter.fillRect(x0 + i * dx, y0 + i * dy, 1, 1, Qt::white);
    }
}

// Runs draw with the painter set to invert, its state restored afterwards.
template <typename Draw> void WithInvertingPainter(bv::platform::Canvas &canvas, Draw draw)
{
    QPainter *painter = canvas.Painter();
    if (painter == nullptr)
        return;
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    draw(*painter);
    painter->restore();
}

} // namespace

void InvertOutline(bv::platform::Canvas &canvas, int left, int top, int right, int bottom, bool dotted)
{
    if (right <= left || bottom <= top)
        return;
    WithInvertingPainter(canvas, [&](QPainter &painter) {
        // Each side stops before the corner the next side starts at, so that no pixel is inverted twice.
        if (right - left == 1 || bottom - top == 1) {
            InvertRun(painter, left, top, right - left == 1 ? left : right, right - left == 1 ? bottom : top, dotted);
            return;
        }
        InvertRun(painter, left, top, right - 1, top, dotted);
        InvertRun(painter, right - 1, top, right - 1, bottom - 1, dotted);
        InvertRun(painter, right - 1, bottom - 1, left, bottom - 1, dotted);
        InvertRun(painter, left, bottom - 1, left, top, dotted);
    });
}

void InvertLine(bv::platform::Canvas &canvas, int x0, int y0, int x1, int y1, bool dotted)
{
    WithInvertingPainter(canvas, [&](QPainter &painter) { InvertRun(painter, x0, y0, x1, y1, dotted); });
}

} // namespace dv
