#include "richtext/model/styles/font_infos.h"

namespace dv {

TFontInfos::TFontInfos(TDVStyle *owner, ItemFactory itemClass) : TCustomDVInfos(std::move(itemClass), owner) {}

TDVCollection::ItemFactory TFontInfos::DefaultItemClass()
{
    return [] { return std::make_unique<TFontInfo>(); };
}

TFontInfo *TFontInfos::GetItem(int index) const
{
    return static_cast<TFontInfo *>(ItemOrPlaceholder(index));
}

void TFontInfos::MarkPlaceholder(TCustomDVInfo &placeholder) const
{
    auto &font = static_cast<TFontInfo &>(placeholder);
    font.BackColor = bv::clRed;
    font.Color = bv::clWhite;
}

int TFontInfos::FindMatchingStyle(int baseIndex, const TFontInfo &style, TDVFontInfoProperties mask) const
{
    const TDVFontInfoProperties ignore = DVAllFontInfoProperties - mask;
    return FindStyle(baseIndex, [&](const TCustomDVInfo &candidate) {
        return style.EqualsStyleExcept(static_cast<const TFontInfo &>(candidate), ignore);
    });
}

int TFontInfos::FindCharsetVariant(int styleNo, uint8_t charset) const
{
    const TFontInfo &style = *GetItem(styleNo);
    if (style.Charset == charset && !style.Unicode)
        return styleNo;
    const TDVFontInfoProperties ignore{dvfiCharset, dvfiUnicode};
    for (int i = 0; i < Count(); ++i) {
        const TFontInfo &candidate = *GetItem(i);
        if (i != styleNo && candidate.Charset == charset && !candidate.Unicode &&
            style.EqualsStyleExcept(candidate, ignore))
            return i;
    }
    return -1;
}

} // namespace dv
