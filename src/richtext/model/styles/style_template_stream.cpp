#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/style_template.h"

namespace dv {

namespace {

// The common style properties, which a template's parts hide.
constexpr const char *HiddenInfoProperties[] = {"BaseStyleNo", "StyleName", "Standard", "StyleTemplateId"};

// Paragraph property names by number; a set of the first or second group leaves the other group's names
// empty, since it cannot hold those members.
constexpr const char *ParaPropertyNames1[] = {
    "dvpiFirstIndent",       "dvpiLeftIndent",          "dvpiRightIndent",          "dvpiSpaceBefore",
    "dvpiSpaceAfter",        "dvpiAlignment",           "dvpiNextParaNo",           "dvpiDefStyleNo",
    "dvpiLineSpacing",       "dvpiLineSpacingType",     "dvpiBackground_Color",     "dvpiBackground_BO_Left",
    "dvpiBackground_BO_Top", "dvpiBackground_BO_Right", "dvpiBackground_BO_Bottom", "dvpiBorder_Color",
    "dvpiBorder_Style",      "dvpiBorder_Width",        "dvpiBorder_InternalWidth", "dvpiBorder_BO_Left",
    "dvpiBorder_BO_Top",     "dvpiBorder_BO_Right",     "dvpiBorder_BO_Bottom",     "dvpiBorder_Vis_Left",
    "dvpiBorder_Vis_Top",    "dvpiBorder_Vis_Right",    "dvpiBorder_Vis_Bottom"};
constexpr const char *ParaPropertyNames2[] = {"",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "dvpiNoWrap",
                                              "dvpiReadOnly",
                                              "dvpiStyleProtect",
                                              "dvpiDoNotWantReturns",
                                              "dvpiKeepLinesTogether",
                                              "dvpiKeepWithNext",
                                              "dvpiTabs",
                                              "dvpiBiDiMode"};

// The properties of a template part: those of its style class without the common ones, which are refused.
std::vector<TDVProperty> PartProperties(const TDVPropertyTable &styleTable)
{
    std::vector<TDVProperty> properties = styleTable.AllProperties(HiddenInfoProperties);
    for (const char *name : HiddenInfoProperties)
        properties.push_back({name,
                              {},
                              [](TDVPersistent &, const TDVStreamValue &, const TDVStreamErrorHandler &) {
                                  throw EDocViewError("This property is not valid here");
                              },
                              {},
                              {}});
    return properties;
}

} // namespace

const TDVPropertyTable *TDVSTFontInfo::PropertyTable() const
{
    static const TDVPropertyTable table(nullptr, PartProperties(*TCustomDVFontInfo::PropertyTable()));
    return &table;
}

const TDVPropertyTable *TDVSTParaInfo::PropertyTable() const
{
    static const TDVPropertyTable table(nullptr, PartProperties(*TCustomDVParaInfo::PropertyTable()));
    return &table;
}

const TDVPropertyTable *TDVStyleTemplate::PropertyTable() const
{
    using T = TDVStyleTemplate;
    static const TDVPropertyTable table(
        nullptr,
        TDVPropertyList<T>()
            .Object("TextStyle", [](T &t) { return &t.TextStyle(); })
            .Object("ParaStyle", [](T &t) { return &t.ParaStyle(); })
            .Set("ValidTextProperties", &T::ValidTextProperties, FontInfoPropertyNames())
            .Set("ValidParaProperties1", &T::ValidParaProperties1, ParaPropertyNames1)
            .Set("ValidParaProperties2", &T::ValidParaProperties2, ParaPropertyNames2)
            .Custom(
                "Name", [](const T &t) -> std::optional<TDVStreamValue> { return TextToStreamValue(t.Name()); },
                [](T &t, const TDVStreamValue &value) { t.SetName(value.Text()); })
            .Custom(
                "ParentId",
                [](const T &t) -> std::optional<TDVStreamValue> {
                    if (t.ParentId() == -1)
                        return std::nullopt;
                    return TDVStreamValue::Integer(t.ParentId());
                },
                [](T &t, const TDVStreamValue &value) {
                    t.SetParentId(static_cast<TDVStyleTemplateId>(StreamValueToInt(value, {}, INT32_MIN, INT32_MAX)));
                })
            // Always written, so that a template gets its Id when it is saved; read straight into the Id.
            .Custom(
                "IDProp",
                [](const T &t) -> std::optional<TDVStreamValue> { return TDVStreamValue::Integer(t.GetId()); },
                [](T &t, const TDVStreamValue &value) {
                    t.SetId(static_cast<TDVStyleTemplateId>(StreamValueToInt(value, {}, INT32_MIN, INT32_MAX)));
                })
            .Take());
    return &table;
}

const TDVPropertyTable *TDVStyleTemplateCollection::PropertyTable() const
{
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<TDVStyleTemplateCollection>()
                     .String("DefStyleName", &TDVStyleTemplateCollection::DefStyleName, QStringLiteral("Style %d"))
                     .Take());
    return &table;
}

} // namespace dv
