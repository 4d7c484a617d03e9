#include "richtext/view/format/font_info_cache.h"

#include "base/delphi_math.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/font_info_canvas.h"

namespace dv {

TDVFontInfoCache::TDVFontInfoCache(TCustomDVFormattedData *owner, bool useStyleResolution, bv::platform::Canvas &canvas,
                                   const TDVStyle &style)
    : Canvas(canvas), Style(style), UseStyleResolution(useStyleResolution), Owner(owner)
{
    for (int i = 0, n = style.TextStyles().Count(); i < n; ++i)
        Add(nullptr);
}

const TCustomDVFontInfo &TDVFontInfoCache::TextStyle(int styleNo) const
{
    return *Style.TextStyles().GetItem(styleNo);
}

void TDVFontInfoCache::Measure(TDVFontInfoCacheItem &item)
{
    item.Canvas->GetTextMetrics(item.TextMetric);
    item.VShift = bv::MulDiv(item.TextMetric.tmHeight, item.FontInfo->VShift, 100);
    bv::platform::TSize hyphen;
    item.Canvas->GetTextExtentPoint32(u"-", hyphen);
    item.HyphenHeight = hyphen.cy;
    item.HyphenWidth = hyphen.cx;
}

TDVFontInfoCacheItem *TDVFontInfoCache::Store(int styleNo, std::unique_ptr<TDVFontInfoCacheItem> item)
{
    // A style number beyond the sheet (a damaged document) gets a slot of its own; the sheet answers it
    // with its placeholder style.
    while (Count() <= styleNo)
        Add(nullptr);
    Delete(styleNo);
    Insert(styleNo, std::move(item));
    return Items(styleNo);
}

namespace {

// The entry of styleNo, nullptr while it is not made; a negative number raises EListError.
TDVFontInfoCacheItem *Existing(const TDVFontInfoCache &cache, int styleNo)
{
    return styleNo < cache.Count() ? cache.Items(styleNo) : nullptr;
}

} // namespace

TDVFontInfoCacheItem *TDVFontInfoCacheFast::GetItem(int styleNo)
{
    TDVFontInfoCacheItem *item = Existing(*this, styleNo);
    if (item == nullptr) {
        auto made = std::make_unique<TDVFontInfoCacheItem>();
        made->OwnCanvas = std::make_unique<bv::platform::Canvas>(nullptr, Canvas.MetricsSource());
        made->OwnCanvas->SetPixelsPerInch(Canvas.PixelsPerInchX(), Canvas.PixelsPerInchY());
        made->OwnCanvas->Font().PixelsPerInch = Canvas.Font().PixelsPerInch;
        made->Canvas = made->OwnCanvas.get();
        made->FontInfo = &TextStyle(styleNo);
        ApplyToCanvas(*made->FontInfo, *made->Canvas, CurBiDiMode, UseStyleResolution);
        made->BiDiMode = CurBiDiMode;
        Measure(*made);
        item = Store(styleNo, std::move(made));
    }
    // Only the reading order is brought in line; the entry keeps the mode its font was made for.
    if (item->BiDiMode != CurBiDiMode)
        ApplyBiDiToCanvas(*item->FontInfo, *item->Canvas, CurBiDiMode);
    return item;
}

TDVFontInfoCacheItem *TDVFontInfoCacheLowResource::GetItem(int styleNo)
{
    TDVFontInfoCacheItem *item = Existing(*this, styleNo);
    const bool made = item == nullptr;
    if (made) {
        auto entry = std::make_unique<TDVFontInfoCacheItem>();
        entry->Canvas = &Canvas;
        entry->FontInfo = &TextStyle(styleNo);
        item = Store(styleNo, std::move(entry));
    }
    if (styleNo != LastStyleNo || item->BiDiMode != CurBiDiMode) {
        item->BiDiMode = CurBiDiMode;
        ApplyToCanvas(*item->FontInfo, Canvas, CurBiDiMode, UseStyleResolution);
    }
    if (made)
        Measure(*item);
    return item;
}

} // namespace dv
