#pragma once

#include "richtext/model/draw/graphic.h"

namespace bv::platform {
class Canvas;
}

namespace dv {

struct TDVDeviceResolution;

// Whether a graphic lets what lies under it show: a TBitmap when it is transparent, a JPEG never, every
// other class always.
bool IsTransparentGraphic(const TGraphic &graphic);

// Gives a graphic the colours of a palette; nothing without a palette. A JPEG picture is first switched to
// 8 bits per pixel.
void SetGraphicPalette(TGraphic &graphic, const TDVLogPalette *logPalette);

// Copies a bitmap, opaque, stretched over (x, y, destWidth, destHeight) of a printer canvas; the bitmap
// itself is unchanged.
void StretchBitmapToDevice(bv::platform::Canvas &canvas, int x, int y, int destWidth, int destHeight,
                           const TBitmap &bitmap);

// Draws a graphic on a printer canvas at (x, y), its size (width and height in screen pixels; below 0 the
// graphic's own) scaled to the device. With useStretchDraw any graphic is stretched over that box; without
// it only a TBitmap is drawn (as a device-independent copy) and any other graphic is skipped.
void DrawGraphicToDevice(bv::platform::Canvas &canvas, int x, int y, bool useStretchDraw, const TGraphic &graphic,
                         const TDVDeviceResolution &res, int height, int width);

} // namespace dv
