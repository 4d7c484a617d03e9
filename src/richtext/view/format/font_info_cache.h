#pragma once

namespace dv {

class TCustomDVFormattedData;

// The prepared fonts a formatting pass measures with. The view's document data makes the concrete caches;
// a cache is freed by the document it was made for (Owner), never by a nested document that borrows it.
class TDVFontInfoCache
{
public:
    explicit TDVFontInfoCache(TCustomDVFormattedData *owner) : Owner(owner) {}
    TDVFontInfoCache(const TDVFontInfoCache &) = delete;
    TDVFontInfoCache &operator=(const TDVFontInfoCache &) = delete;
    virtual ~TDVFontInfoCache() = default;

    TCustomDVFormattedData *Owner;
};

} // namespace dv
