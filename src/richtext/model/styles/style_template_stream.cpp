#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/style_template.h"

#include <array>

namespace dv {

namespace {

// The common style properties, which a template's parts hide.
constexpr const char *HiddenInfoProperties[] = {"BaseStyleNo", "StyleName", "Standard", "StyleTemplateId"};

// The paragraph property names a set of the first group (members 0..26) and of the second group (27..34)
// can hold; the other members' names are empty.
constexpr size_t ParaGroup1Size = dvpiNoWrap;
constexpr size_t ParaGroup2End = dvpiBiDiMode + 1;

// A template stored before its parent kept the parent's Id as a number: once the parent has its Id, the
// templates that name it are linked to it, as after loading (while the sheet is loading, its end does that).
void LinkWaitingChildren(const TDVStyleTemplate &parent)
{
    TDVStyleTemplateCollection *templates = parent.Templates();
    if (templates == nullptr || templates->Sheet() == nullptr || templates->Sheet()->IsStyleSheetLoading())
        return;
    const TDVStyleTemplateId id = parent.GetId();
    for (int i = 0; i < templates->Count(); ++i) {
        TDVStyleTemplate *child = templates->Items(i);
        if (child != &parent && child->ParentTemplate() == nullptr && child->ParentId() > 0 && child->ParentId() == id)
            child->ResolveParent();
    }
}

std::span<const char *const> ParaPropertyNames1()
{
    return ParaInfoPropertyNames().first(ParaGroup1Size);
}

std::span<const char *const> ParaPropertyNames2()
{
    static const std::array<const char *, ParaGroup2End> names = [] {
        std::array<const char *, ParaGroup2End> list{};
        for (size_t i = 0; i < ParaGroup2End; ++i)
            list[i] = i < ParaGroup1Size ? "" : ParaInfoPropertyNames()[i];
        return list;
    }();
    return names;
}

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
            .Set("ValidParaProperties1", &T::ValidParaProperties1, ParaPropertyNames1())
            .Set("ValidParaProperties2", &T::ValidParaProperties2, ParaPropertyNames2())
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
                    LinkWaitingChildren(t);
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
