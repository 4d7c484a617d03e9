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
    return static_cast<TParaInfo *>(ItemOrPlaceholder(index));
}

void TParaInfos::MarkPlaceholder(TCustomDVInfo &placeholder) const
{
    auto &para = static_cast<TParaInfo &>(placeholder);
    para.SpaceBefore = 1;
    para.SpaceAfter = 1;
    para.LeftIndent = 1;
    para.RightIndent = 1;
    para.Border.Style = dvbSingle;
    para.Border.Color = bv::clRed;
    para.Border.Width = 2;
    para.Border.BorderOffsets.SetAll(1);
}

int TParaInfos::FindMatchingStyle(int baseIndex, const TParaInfo &style, TDVParaInfoProperties mask) const
{
    const TDVParaInfoProperties ignore = dvpiAllProperties & ~mask;
    return FindStyle(baseIndex, [&](const TCustomDVInfo &candidate) {
        return style.EqualsStyleExcept(static_cast<const TParaInfo &>(candidate), ignore);
    });
}

} // namespace dv
