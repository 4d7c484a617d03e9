#include "richtext/model/draw/picture_helpers.h"

#include "platform/canvas.h"
#include "richtext/model/draw/device_resolution.h"

namespace dv {

bool IsTransparentGraphic(const TGraphic &graphic)
{
    if (const auto *bitmap = dynamic_cast<const TBitmap *>(&graphic))
        return bitmap->Transparent();
    return dynamic_cast<const TJPEGImage *>(&graphic) == nullptr;
}

void SetGraphicPalette(TGraphic &graphic, const TDVLogPalette *logPalette)
{
    if (logPalette)
        graphic.SetPalette(*logPalette);
}

void StretchBitmapToDevice(bv::platform::Canvas &canvas, int x, int y, int destWidth, int destHeight,
                           const TBitmap &bitmap)
{
    if (bitmap.Empty())
        return;
    canvas.StretchDraw(bv::platform::TRect{x, y, x + destWidth, y + destHeight},
                       bitmap.Image().convertToFormat(QImage::Format_RGB32));
}

void DrawGraphicToDevice(bv::platform::Canvas &canvas, int x, int y, bool useStretchDraw, const TGraphic &graphic,
                         const TDVDeviceResolution &res, int height, int width)
{
    if (width < 0)
        width = graphic.Width();
    if (height < 0)
        height = graphic.Height();
    width = ScaleXToDevice(width, res);
    height = ScaleYToDevice(height, res);
    if (useStretchDraw)
        graphic.StretchDraw(canvas, bv::platform::TRect{x, y, x + width, y + height});
    else if (const auto *bitmap = dynamic_cast<const TBitmap *>(&graphic))
        StretchBitmapToDevice(canvas, x, y, width, height, *bitmap);
}

} // namespace dv
