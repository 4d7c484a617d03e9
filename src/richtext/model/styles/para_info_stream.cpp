#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/para_info.h"
#include "richtext/model/styles/style_value_names.h"

namespace dv {

namespace {

constexpr const char *AlignmentNames[] = {"dvaLeft", "dvaRight", "dvaCenter", "dvaJustify"};
constexpr const char *LineSpacingTypeNames[] = {"dvlsPercent", "dvlsSpaceBetween"};
constexpr const char *ParaOptionNames[] = {"dvpaoNoWrap",           "dvpaoReadOnly",          "dvpaoStyleProtect",
                                           "dvpaoDoNotWantReturns", "dvpaoKeepLinesTogether", "dvpaoKeepWithNext"};
constexpr const char *ParaInfoPropertyNameList[] = {"dvpiFirstIndent",
                                                    "dvpiLeftIndent",
                                                    "dvpiRightIndent",
                                                    "dvpiSpaceBefore",
                                                    "dvpiSpaceAfter",
                                                    "dvpiAlignment",
                                                    "dvpiNextParaNo",
                                                    "dvpiDefStyleNo",
                                                    "dvpiLineSpacing",
                                                    "dvpiLineSpacingType",
                                                    "dvpiBackground_Color",
                                                    "dvpiBackground_BO_Left",
                                                    "dvpiBackground_BO_Top",
                                                    "dvpiBackground_BO_Right",
                                                    "dvpiBackground_BO_Bottom",
                                                    "dvpiBorder_Color",
                                                    "dvpiBorder_Style",
                                                    "dvpiBorder_Width",
                                                    "dvpiBorder_InternalWidth",
                                                    "dvpiBorder_BO_Left",
                                                    "dvpiBorder_BO_Top",
                                                    "dvpiBorder_BO_Right",
                                                    "dvpiBorder_BO_Bottom",
                                                    "dvpiBorder_Vis_Left",
                                                    "dvpiBorder_Vis_Top",
                                                    "dvpiBorder_Vis_Right",
                                                    "dvpiBorder_Vis_Bottom",
                                                    "dvpiNoWrap",
                                                    "dvpiReadOnly",
                                                    "dvpiStyleProtect",
                                                    "dvpiDoNotWantReturns",
                                                    "dvpiKeepLinesTogether",
                                                    "dvpiKeepWithNext",
                                                    "dvpiTabs",
                                                    "dvpiBiDiMode",
                                                    "dvpiCustom"};

} // namespace

std::span<const char *const> ParaInfoPropertyNames()
{
    return ParaInfoPropertyNameList;
}

const TDVPropertyTable *TCustomDVParaInfo::PropertyTable() const
{
    using P = TCustomDVParaInfo;
    static const TDVPropertyTable table(
        TCustomDVInfo::PropertyTable(),
        TDVPropertyList<P>()
            .Int("FirstIndent", &P::FirstIndent, 0)
            .Int("LeftIndent", &P::LeftIndent, 0)
            .Int("RightIndent", &P::RightIndent, 0)
            .Int("SpaceBefore", &P::SpaceBefore, 0)
            .Int("SpaceAfter", &P::SpaceAfter, 0)
            .Enum("Alignment", &P::Alignment, AlignmentNames, std::optional(dvaLeft))
            .Object("Border", [](P &p) -> TDVPersistent * { return &p.Border; })
            .Object("Background", [](P &p) -> TDVPersistent * { return &p.Background; })
            .Int("LineSpacing", &P::LineSpacing, 100)
            .Enum("LineSpacingType", &P::LineSpacingType, LineSpacingTypeNames, std::optional(dvlsPercent))
            .Set("Options", &P::Options, ParaOptionNames)
            .Enum("BiDiMode", &P::BiDiMode, BiDiModeNames, std::optional(dvbdUnspecified))
            .Collection("Tabs", [](P &p) -> TDVCollection * { return &p.Tabs; })
            .Take());
    return &table;
}

const TDVPropertyTable *TParaInfo::PropertyTable() const
{
    static const TDVPropertyTable table(
        TCustomDVParaInfo::PropertyTable(),
        TDVPropertyList<TParaInfo>()
            .Int("NextParaNo", &TParaInfo::NextParaNo, -1)
            .Int("DefStyleNo", &TParaInfo::DefStyleNo, -1)
            .Set("ModifiedProperties1", &TParaInfo::ModifiedProperties1, ParaInfoPropertyNames())
            .Set("ModifiedProperties2", &TParaInfo::ModifiedProperties2, ParaInfoPropertyNames())
            .Take());
    return &table;
}

} // namespace dv
