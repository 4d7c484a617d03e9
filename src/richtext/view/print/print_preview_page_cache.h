#pragma once

#include "platform/canvas.h"

#include <QPicture>

#include <memory>

namespace dv {

class TCustomDVPrint;

// The recorded picture of one previewed page, drawn again on later paints until the page, its size
// or the print component's layout changes.
class TDVPreviewPageCache
{
public:
    // Records page pageNo of print at rect's size, unless the picture already holds it; nothing
    // without a print component. The picture draws at (0, 0).
    void MakeCachedImage(int pageNo, const bv::platform::TRect &rect, TCustomDVPrint *print,
                         bv::platform::TextMetricsSource metrics);
    // The recorded picture; nullptr when none.
    const QPicture *Image() const { return FImage.get(); }
    void Clear() { FImage.reset(); }

private:
    struct TKey
    {
        int PageNo = 0;
        bv::platform::TRect Rect;
        // The print component's layout counter; -1 without a print component.
        int FormatCounter = -1;
        bool operator==(const TKey &) const = default;
    };

    TKey FKey;
    std::unique_ptr<QPicture> FImage;
};

} // namespace dv
