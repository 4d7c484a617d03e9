#pragma once

#include "platform/canvas.h"

#include <QImage>

#include <memory>

namespace dv {

class TCustomDVPrint;

// The image of one previewed page at the zoom in use, copied to the screen on later paints until the page,
// its size (the zoom), the screen's pixel ratio or the print component's layout changes. Copying the image
// costs a fraction of drawing the page.
class TDVPreviewPageCache
{
public:
    // Draws page pageNo of print into an image of rect's size at pixelRatio device pixels a pixel, unless the
    // image already holds it; nothing without a print component. What the page leaves undrawn stays
    // transparent.
    void MakeCachedImage(int pageNo, const bv::platform::TRect &rect, qreal pixelRatio, TCustomDVPrint *print,
                         bv::platform::TextMetricsSource metrics);
    // The page's image, drawn at (0, 0); nullptr when none.
    const QImage *Image() const { return FImage.get(); }
    void Clear() { FImage.reset(); }

private:
    struct TKey
    {
        int PageNo = 0;
        bv::platform::TRect Rect;
        // The print component's layout counter; -1 without a print component.
        int FormatCounter = -1;
        qreal PixelRatio = 1;
        bool operator==(const TKey &) const = default;
    };

    TKey FKey;
    std::unique_ptr<QImage> FImage;
};

} // namespace dv
