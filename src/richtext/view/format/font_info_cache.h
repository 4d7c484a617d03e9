#pragma once

#include "platform/canvas.h"
#include "richtext/model/base/dv_list.h"
#include "richtext/model/styles/font_info_types.h"

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVFontInfo;
class TCustomDVFormattedData;
class TDVStyle;

// One text style prepared for measuring: the canvas carrying its font and what the line builder reads of
// that font.
struct TDVFontInfoCacheItem
{
    // The reading order the canvas was last prepared for.
    TDVBiDiMode BiDiMode = dvbdUnspecified;
    bv::platform::Canvas *Canvas = nullptr;
    bv::platform::TTextMetric TextMetric;
    const TCustomDVFontInfo *FontInfo = nullptr;
    // The style's vertical shift in pixels (the style gives it in percent of the font height).
    int32_t VShift = 0;
    // The extent of "-" in the font: the line builder breaks at soft hyphens with it.
    int32_t HyphenHeight = 0;
    int32_t HyphenWidth = 0;
    // The canvas of its own, when the entry has one (the fast cache).
    std::unique_ptr<bv::platform::Canvas> OwnCanvas;
};

// Prepared fonts of a formatting pass: one entry per text style, made when first asked for. The pass asks
// its document for the cache (GetFontInfoCache), sets CurBiDiMode, and reads entries by style number.
class TDVFontInfoCache : public TDVList<TDVFontInfoCacheItem>
{
public:
    TDVFontInfoCache(TCustomDVFormattedData *owner, bool useStyleResolution, bv::platform::Canvas &canvas,
                     const TDVStyle &style);

    // The prepared entry of a text style; styleNo must be a text style of Style.
    virtual TDVFontInfoCacheItem *GetItem(int styleNo) = 0;

    // The canvas the pass measures for; not owned.
    bv::platform::Canvas &Canvas;
    const TDVStyle &Style;
    // Font heights from the style sheet's own resolution (document flag 0x400).
    bool UseStyleResolution;
    // The document that made the cache and frees it.
    TCustomDVFormattedData *Owner;
    // The reading order in which entries are to be prepared; set by the line builder before asking.
    TDVBiDiMode CurBiDiMode = dvbdUnspecified;
    // The text style last put on the shared canvas; kept by the line builder.
    int32_t LastStyleNo = -1;

protected:
    const TCustomDVFontInfo &TextStyle(int styleNo) const;
    // Reads the metrics, the vertical shift and the hyphen extent from the entry's canvas.
    static void Measure(TDVFontInfoCacheItem &item);
    // Puts item into the empty slot styleNo.
    TDVFontInfoCacheItem *Store(int styleNo, std::unique_ptr<TDVFontInfoCacheItem> item);
};

// One measuring canvas per used style: a font is made once and never applied again.
class TDVFontInfoCacheFast : public TDVFontInfoCache
{
public:
    using TDVFontInfoCache::TDVFontInfoCache;
    TDVFontInfoCacheItem *GetItem(int styleNo) override;
};

// All entries share the pass's canvas; the font is applied again whenever the style changes.
class TDVFontInfoCacheLowResource : public TDVFontInfoCache
{
public:
    using TDVFontInfoCache::TDVFontInfoCache;
    TDVFontInfoCacheItem *GetItem(int styleNo) override;
};

} // namespace dv
