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
    return (pixel & 0x00FFFFFFu) == (transparent & 0x00FFFFFFu);
}

} // namespace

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
    if (up.isNull())
        return {};
    QImage result = up.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = TransparentRgb(transparentColor);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (IsTransparentPixel(line[x], transparent))
                continue;
            const int r = std::clamp(qRed(line[x]), 100, 200);
            const int g = std::clamp(qGreen(line[x]), 100, 200);
            const int b = std::clamp(qBlue(line[x]), 100, 200);
            const int grey = (77 * r + 150 * g + 29 * b) / 256;
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return result;
}

QImage MaskTransparentColor(const QImage &image, TColor transparentColor)
{
    if (image.isNull())
        return {};
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = TransparentRgb(transparentColor);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (IsTransparentPixel(line[x], transparent))
                line[x] = 0;
    }
    return result;
}

} // namespace kit
