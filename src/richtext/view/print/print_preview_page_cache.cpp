/*
 * Draws a page of a print component into an image and keeps it with the key it was drawn for; a
 * request with an equal key returns at once.
 */
#include "richtext/view/print/print_preview_page_cache.h"

#include "richtext/view/print/print_component.h"

#include <QPainter>
#include <QtMath>

namespace dv {

void TDVPreviewPageCache::MakeCachedImage(int pageNo, const bv::platform::TRect &rect, qreal pixelRatio,
                                          TCustomDVPrint *print, bv::platform::TextMetricsSource metrics)
{
    // The position is dropped from the key, so scrolling alone does not cause a redraw.
    const bv::platform::TRect atOrigin{0, 0, rect.Width(), rect.Height()};
    const TKey key{pageNo, atOrigin, print != nullptr ? print->FormatCounter : -1, pixelRatio};
    if (FImage && key == FKey)
        return;
    // Dropped first, so that an early return or an exception leaves no outdated image.
    FImage.reset();
    if (print == nullptr || atOrigin.IsEmpty())
        return;
    // Rounded up to cover the whole page: 101 pixels at ratio 1.5 need 152.
    auto image = std::make_unique<QImage>(qCeil(atOrigin.Width() * pixelRatio), qCeil(atOrigin.Height() * pixelRatio),
                                          QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(pixelRatio);
    image->fill(Qt::transparent);
    {
        QPainter painter(image.get());
        bv::platform::Canvas canvas(&painter, metrics);
        print->DrawPreview(pageNo, canvas, atOrigin);
    }
    FKey = key;
    FImage = std::move(image);
}

} // namespace dv
