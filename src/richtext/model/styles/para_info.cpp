#include "richtext/model/styles/para_info.h"

#include "richtext/model/base/similarity.h"

namespace dv {

namespace {

// The options that the property bits dvpiNoWrap .. dvpiKeepWithNext stand for, with their similarity weights.
struct OptionProperty
{
    TDVParaInfoProperty property;
    int32_t weight;
};
constexpr OptionProperty kOptionProperties[] = {
    {dvpiNoWrap, 1000},           {dvpiReadOnly, 100000},  {dvpiStyleProtect, 1000}, {dvpiDoNotWantReturns, 10000},
    {dvpiKeepLinesTogether, 500}, {dvpiKeepWithNext, 500},
};

bool SameOption(TDVParaOptions a, TDVParaOptions b, TDVParaInfoProperty property)
{
    const TDVParaOption option = ParaOptionOfProperty(property);
    return a.Contains(option) == b.Contains(option);
}

} // namespace

void TCustomDVParaInfo::Assign(const TDVPersistent &source)
{
    if (const auto *para = dynamic_cast<const TCustomDVParaInfo *>(&source)) {
        FirstIndent = para->FirstIndent;
        LeftIndent = para->LeftIndent;
        RightIndent = para->RightIndent;
        Alignment = para->Alignment;
        SpaceBefore = para->SpaceBefore;
        SpaceAfter = para->SpaceAfter;
        LineSpacing = para->LineSpacing;
        LineSpacingType = para->LineSpacingType;
        Background.Assign(para->Background);
        Border.Assign(para->Border);
        Tabs.Assign(para->Tabs);
        Options = para->Options;
        BiDiMode = para->BiDiMode;
    }
    TCustomDVInfo::Assign(source);
}

void TCustomDVParaInfo::CopyProperties(const TCustomDVParaInfo &source, TDVParaInfoProperties props)
{
    const auto has = [props](TDVParaInfoProperty property) { return HasParaProperty(props, property); };
    if (has(dvpiFirstIndent))
        FirstIndent = source.FirstIndent;
    if (has(dvpiLeftIndent))
        LeftIndent = source.LeftIndent;
    if (has(dvpiRightIndent))
        RightIndent = source.RightIndent;
    if (has(dvpiSpaceBefore))
        SpaceBefore = source.SpaceBefore;
    if (has(dvpiSpaceAfter))
        SpaceAfter = source.SpaceAfter;
    if (has(dvpiAlignment))
        Alignment = source.Alignment;
    if (has(dvpiLineSpacing))
        LineSpacing = source.LineSpacing;
    if (has(dvpiLineSpacingType))
        LineSpacingType = source.LineSpacingType;
    Background.CopyProperties(source.Background, props);
    Border.CopyProperties(source.Border, props);
    for (const OptionProperty &option : kOptionProperties)
        if (has(option.property)) {
            const TDVParaOption member = ParaOptionOfProperty(option.property);
            Options.Set(member, source.Options.Contains(member));
        }
    if (has(dvpiTabs))
        Tabs.Assign(source.Tabs);
    if (has(dvpiBiDiMode))
        BiDiMode = source.BiDiMode;
}

bool TCustomDVParaInfo::HasExtraLineSpacing() const
{
    return (LineSpacingType == dvlsPercent && LineSpacing != 100) ||
           (LineSpacingType == dvlsSpaceBetween && LineSpacing > 0);
}

bool TCustomDVParaInfo::EqualsStyle(const TCustomDVInfo &value, bool, bool) const
{
    const auto *para = dynamic_cast<const TCustomDVParaInfo *>(&value);
    return para && Alignment == para->Alignment && FirstIndent == para->FirstIndent && LeftIndent == para->LeftIndent &&
           RightIndent == para->RightIndent && SpaceBefore == para->SpaceBefore && SpaceAfter == para->SpaceAfter &&
           LineSpacing == para->LineSpacing && LineSpacingType == para->LineSpacingType && Options == para->Options &&
           BiDiMode == para->BiDiMode && Background.IsEqual(para->Background) && Tabs.IsEqual(para->Tabs) &&
           Border.IsEqual(para->Border) && StyleNamesAgree(value);
}

bool TCustomDVParaInfo::EqualsStyleExcept(const TCustomDVParaInfo &value, TDVParaInfoProperties ignoreList) const
{
    const auto differs = [ignoreList](TDVParaInfoProperty property, bool equal) {
        return !HasParaProperty(ignoreList, property) && !equal;
    };
    if (differs(dvpiAlignment, Alignment == value.Alignment) ||
        differs(dvpiFirstIndent, FirstIndent == value.FirstIndent) ||
        differs(dvpiLeftIndent, LeftIndent == value.LeftIndent) ||
        differs(dvpiRightIndent, RightIndent == value.RightIndent) ||
        differs(dvpiSpaceBefore, SpaceBefore == value.SpaceBefore) ||
        differs(dvpiSpaceAfter, SpaceAfter == value.SpaceAfter) ||
        differs(dvpiLineSpacing, LineSpacing == value.LineSpacing) ||
        differs(dvpiLineSpacingType, LineSpacingType == value.LineSpacingType))
        return false;
    for (const OptionProperty &option : kOptionProperties)
        if (differs(option.property, SameOption(Options, value.Options, option.property)))
            return false;
    if (differs(dvpiBiDiMode, BiDiMode == value.BiDiMode) || differs(dvpiTabs, Tabs.IsEqual(value.Tabs)))
        return false;
    return Background.MatchesExcept(value.Background, ignoreList) && Border.MatchesExcept(value.Border, ignoreList) &&
           StyleNamesAgree(value);
}

int32_t TCustomDVParaInfo::SimilarityTo(const TCustomDVInfo &value) const
{
    const auto *para = dynamic_cast<const TCustomDVParaInfo *>(&value);
    if (!para)
        return 0;
    int32_t score = ScoreValueSimilarity(FirstIndent, para->FirstIndent, 1000) +
                    ScoreValueSimilarity(LeftIndent, para->LeftIndent, 1000) +
                    ScoreValueSimilarity(RightIndent, para->RightIndent, 1000) +
                    ScoreValueSimilarity(SpaceBefore, para->SpaceBefore, 1000) +
                    ScoreValueSimilarity(SpaceAfter, para->SpaceAfter, 1000) +
                    Background.SimilarityTo(para->Background) + Tabs.SimilarityTo(para->Tabs) +
                    Border.SimilarityTo(para->Border);
    if (Alignment == para->Alignment)
        score += 50000;
    if (BiDiMode == para->BiDiMode)
        score += 10000;
    for (const OptionProperty &option : kOptionProperties)
        if (SameOption(Options, para->Options, option.property))
            score += option.weight;
    if (LineSpacingType == para->LineSpacingType)
        score += ScoreValueSimilarity(LineSpacing, para->LineSpacing, 5000);
    else if (HasExtraLineSpacing() != para->HasExtraLineSpacing())
        score -= 20000;
    return score;
}

void TParaInfo::Assign(const TDVPersistent &source)
{
    if (const auto *para = dynamic_cast<const TParaInfo *>(&source)) {
        NextParaNo = para->NextParaNo;
        DefStyleNo = para->DefStyleNo;
        ModifiedProperties1 = para->ModifiedProperties1;
        ModifiedProperties2 = para->ModifiedProperties2;
    }
    TCustomDVParaInfo::Assign(source);
}

bool TParaInfo::EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const
{
    if (!TCustomDVParaInfo::EqualsStyle(value, ignoreReferences, ignoreId))
        return false;
    const auto *para = dynamic_cast<const TParaInfo *>(&value);
    if (!para)
        return true;
    return ModifiedProperties1 == para->ModifiedProperties1 && ModifiedProperties2 == para->ModifiedProperties2 &&
           StyleTemplateId == para->StyleTemplateId &&
           (ignoreReferences || (NextParaNo == para->NextParaNo && DefStyleNo == para->DefStyleNo));
}

bool TParaInfo::EqualsStyleExcept(const TCustomDVParaInfo &value, TDVParaInfoProperties ignoreList) const
{
    if (!TCustomDVParaInfo::EqualsStyleExcept(value, ignoreList))
        return false;
    const auto *para = dynamic_cast<const TParaInfo *>(&value);
    if (!para)
        return true;
    return (HasParaProperty(ignoreList, dvpiNextParaNo) || NextParaNo == para->NextParaNo) &&
           (HasParaProperty(ignoreList, dvpiDefStyleNo) || DefStyleNo == para->DefStyleNo) &&
           StyleTemplateId == para->StyleTemplateId && ModifiedProperties1 == para->ModifiedProperties1 &&
           ModifiedProperties2 == para->ModifiedProperties2;
}

bool TParaInfo::EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &mapping)
{
    if (!EqualsStyle(value, true, false))
        return false;
    const auto *para = dynamic_cast<const TParaInfo *>(&value);
    if (!para || NextParaNo < 0)
        return true;
    if (NextParaNo >= mapping.Count()) {
        NextParaNo = -1;
        return true;
    }
    return mapping[NextParaNo] == para->NextParaNo;
}

void TParaInfo::TranslateMergedReferences(const TDVIntegerList &mapping, const TDVIntegerList *textStyleMapping)
{
    TCustomDVParaInfo::TranslateMergedReferences(mapping, textStyleMapping);
    if (NextParaNo >= 0)
        NextParaNo = mapping[NextParaNo];
    if (DefStyleNo >= 0 && textStyleMapping)
        DefStyleNo = (*textStyleMapping)[DefStyleNo];
}

} // namespace dv
