#include "richtext/model/styles/font_infos.h"

namespace dv {

TFontInfos::TFontInfos(TDVStyle *owner, ItemFactory itemClass) : TCustomDVInfos(std::move(itemClass), owner) {}

TFontInfos::~TFontInfos() = default;

TDVCollection::ItemFactory TFontInfos::DefaultItemClass()
{
    return [] { return std::make_unique<TFontInfo>(); };
}

TFontInfo *TFontInfos::GetItem(int index) const
{
    if (index >= 0 && index < Count())
        return static_cast<TFontInfo *>(TCustomDVInfos::GetItem(index));
    if (!FInvalidItem) {
        std::unique_ptr<TDVCollectionItem> item = CreateItem();
        auto *font = dynamic_cast<TFontInfo *>(item.get());
        if (!font)
            throw EDocViewError("The text style class does not make text styles");
        item.release();
        FInvalidItem.reset(font);
        if (Count() > 0)
            FInvalidItem->Assign(*GetItem(0));
        FInvalidItem->BackColor = bv::clRed;
        FInvalidItem->Color = bv::clWhite;
    }
    return FInvalidItem.get();
}

int TFontInfos::FindMatchingStyle(int baseIndex, const TFontInfo &style, TDVFontInfoProperties mask) const
{
    const TDVFontInfoProperties ignore = DVAllFontInfoProperties - mask;
    if (style.EqualsStyleExcept(*GetItem(baseIndex), ignore))
        return baseIndex;
    for (int i = 0; i < Count(); ++i)
        if (i != baseIndex && style.EqualsStyleExcept(*GetItem(i), ignore))
            return i;
    return -1;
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
