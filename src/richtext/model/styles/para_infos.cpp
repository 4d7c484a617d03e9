#include "richtext/model/styles/para_infos.h"

namespace dv {

TParaInfos::TParaInfos(TDVStyle *owner, ItemFactory itemClass) : TCustomDVInfos(std::move(itemClass), owner) {}

TParaInfos::~TParaInfos() = default;

TDVCollection::ItemFactory TParaInfos::DefaultItemClass()
{
    return [] { return std::make_unique<TParaInfo>(); };
}

TParaInfo *TParaInfos::GetItem(int index) const
{
    if (index >= 0 && index < Count())
        return static_cast<TParaInfo *>(TCustomDVInfos::GetItem(index));
    if (!FInvalidItem) {
        std::unique_ptr<TDVCollectionItem> item = CreateItem();
        auto *para = dynamic_cast<TParaInfo *>(item.get());
        if (!para)
            throw EDocViewError("The paragraph style class does not make paragraph styles");
        item.release();
        FInvalidItem.reset(para);
        if (Count() > 0)
            FInvalidItem->Assign(*GetItem(0));
        FInvalidItem->SpaceBefore = 1;
        FInvalidItem->SpaceAfter = 1;
        FInvalidItem->LeftIndent = 1;
        FInvalidItem->RightIndent = 1;
        FInvalidItem->Border.Style = dvbSingle;
        FInvalidItem->Border.Color = bv::clRed;
        FInvalidItem->Border.Width = 2;
        FInvalidItem->Border.BorderOffsets.SetAll(1);
    }
    return FInvalidItem.get();
}

int TParaInfos::FindMatchingStyle(int baseIndex, const TParaInfo &style, TDVParaInfoProperties mask) const
{
    const TDVParaInfoProperties ignore = dvpiAllProperties & ~mask;
    if (style.EqualsStyleExcept(*GetItem(baseIndex), ignore))
        return baseIndex;
    for (int i = 0; i < Count(); ++i)
        if (i != baseIndex && style.EqualsStyleExcept(*GetItem(i), ignore))
            return i;
    return -1;
}

} // namespace dv
