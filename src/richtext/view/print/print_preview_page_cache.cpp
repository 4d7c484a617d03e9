#include "richtext/view/print/print_preview_page_cache.h"

#include "richtext/view/print/print_component.h"

#include <QPainter>

namespace dv {

void TDVPreviewPageCache::MakeCachedImage(int pageNo, const bv::platform::TRect &rect, TCustomDVPrint *print,
                                          bv::platform::TextMetricsSource metrics)
{
    const bv::platform::TRect atOrigin{0, 0, rect.Width(), rect.Height()};
    const TKey key{pageNo, atOrigin, print != nullptr ? print->FormatCounter : -1};
    if (FImage && key == FKey)
        return;
    FImage.reset();
    if (print == nullptr)
        return;
    auto image = std::make_unique<QPicture>();
    {
        QPainter painter(image.get());
        bv::platform::Canvas canvas(&painter, metrics);
        print->DrawPreview(pageNo, canvas, atOrigin);
    }
    FKey = key;
    FImage = std::move(image);
}

} // namespace dv
