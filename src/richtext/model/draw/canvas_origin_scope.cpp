#include "richtext/model/draw/canvas_origin_scope.h"

#include "platform/canvas.h"

#include <QPainter>

namespace dv {

CanvasOriginScope::CanvasOriginScope(bv::platform::Canvas &canvas, const bv::platform::TRect &rect)
    : FCanvas(canvas), FSavedClip(canvas.ClipRect())
{
    canvas.IntersectClipRect(rect);
    // The canvas keeps its clip rectangle in the coordinates of the moment: move it with the origin.
    bv::platform::TRect clip = *canvas.ClipRect();
    clip = {clip.Left - rect.Left, clip.Top - rect.Top, clip.Right - rect.Left, clip.Bottom - rect.Top};
    canvas.SelectClipRect(clip);
    if (QPainter *painter = canvas.Painter()) {
        painter->save();
        painter->translate(rect.Left, rect.Top);
    }
}

CanvasOriginScope::~CanvasOriginScope()
{
    if (QPainter *painter = FCanvas.Painter())
        painter->restore();
    FCanvas.SelectClipRect(FSavedClip);
}

} // namespace dv
