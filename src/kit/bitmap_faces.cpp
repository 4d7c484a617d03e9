/*
 * Computes where an element sits on a button and derives new images from a bitmap whose background
 * is marked by one colour. Both image functions hand a per-pixel rule to MapPixels, which works on
 * a copy.
 */
#include "kit/bitmap_faces.h"

#include "platform/sys_color.h"

#include <algorithm>

namespace kit {

namespace {

QRgb TransparentRgb(TColor transparentColor)
{
    return bv::platform::ToQColor(transparentColor).rgb();
}

bool IsTransparentPixel(QRgb pixel, QRgb transparent)
{
    // Alpha is left out of the comparison, so only the three colour channels decide.
    return (pixel & 0x00FFFFFFu) == (transparent & 0x00FFFFFFu);
}

// A copy of the image in the given 32-bit format with every pixel passed through map.
template <typename TMap> QImage MapPixels(const QImage &image, QImage::Format format, TMap map)
{
    if (image.isNull())
        return {};
    // The conversion makes each pixel one QRgb, which the cast below relies on; the non-const
    // scanLine detaches shared data, so the source image stays unchanged.
    QImage result = image.convertToFormat(format);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = map(line[x]);
    }
    return result;
}

} // namespace

// An element larger than the button gets negative coordinates when centred, so it overhangs on
// both sides.
QPoint PlaceElement(TMMButtonElementPosition position, QSize element, QSize button, int offset)
{
    const int w = element.width(), h = element.height();
    const int W = button.width(), H = button.height();
    switch (position) {
    case bgpLeft:
        return {offset, (H - h) / 2};
    case bgpRight:
        return {W - offset - w, (H - h) / 2};
    case bgpTop:
        return {(W - w) / 2, offset};
    case bgpBottom:
        return {(W - w) / 2, H - offset - h};
    case bgpCentre:
    default:
        return {(W - w) / 2, (H - h) / 2};
    }
}

QImage BuildDisabledBitmap(const QImage &up, TColor transparentColor)
{
    const QRgb transparent = TransparentRgb(transparentColor);
    return MapPixels(up, QImage::Format_RGB32, [transparent](QRgb pixel) {
        if (IsTransparentPixel(pixel, transparent))
            return pixel;
        const int r = std::clamp(qRed(pixel), 100, 200);
        const int g = std::clamp(qGreen(pixel), 100, 200);
        const int b = std::clamp(qBlue(pixel), 100, 200);
        // The weights add up to 256, so grey stays within 100..200. Pure red clamps to 200, 100,
        // 100 and gives 33300 / 256 = 130.
        const int grey = (77 * r + 150 * g + 29 * b) / 256;
        return qRgb(grey, grey, grey);
    });
}

QImage MaskTransparentColor(const QImage &image, TColor transparentColor)
{
    const QRgb transparent = TransparentRgb(transparentColor);
    // A matching pixel becomes 0, which is alpha 0; the others keep their own alpha.
    return MapPixels(image, QImage::Format_ARGB32,
                     [transparent](QRgb pixel) { return IsTransparentPixel(pixel, transparent) ? 0u : pixel; });
}

} // namespace kit
