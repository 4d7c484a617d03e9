#pragma once

#include "platform/canvas_types.h"

#include <optional>

namespace bv::platform {
class Canvas;
}

namespace dv {

// For its lifetime, limits drawing on a canvas to a rectangle and moves the origin to the rectangle's
// top-left corner, so that the rectangle becomes (0, 0, width, height). The canvas's clipping and origin
// come back when the scope ends, also when drawing raises.
class CanvasOriginScope
{
public:
    CanvasOriginScope(bv::platform::Canvas &canvas, const bv::platform::TRect &rect);
    ~CanvasOriginScope();
    CanvasOriginScope(const CanvasOriginScope &) = delete;
    CanvasOriginScope &operator=(const CanvasOriginScope &) = delete;

private:
    bv::platform::Canvas &FCanvas;
    std::optional<bv::platform::TRect> FSavedClip;
};

} // namespace dv
