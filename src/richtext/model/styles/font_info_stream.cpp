#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_value_names.h"

#include "richtext/model/streaming/property_table.h"

namespace dv {

namespace {

constexpr const char *DVFontStyleNames[] = {"dvfsOverline", "dvfsAllCaps"};
constexpr const char *ProtectNames[] = {
    "dvprStyleProtect",    "dvprModifyProtect",    "dvprDeleteProtect", "dvprConcateProtect", "dvprDVFInsertProtect",
    "dvprDoNotAutoSwitch", "dvprParaStartProtect", "dvprSticking",      "dvprStickToTop",     "dvprStickToBottom"};
constexpr const char *TextOptionNames[] = {"dvteoHTMLCode", "dvteoRTFCode"};
constexpr const char *FontInfoPropertyNameList[] = {
    "dvfiFontName",   "dvfiSize",      "dvfiCharset",        "dvfiUnicode",    "dvfiBold",        "dvfiItalic",
    "dvfiUnderline",  "dvfiStrikeout", "dvfiOverline",       "dvfiAllCaps",    "dvfiVShift",      "dvfiColor",
    "dvfiBackColor",  "dvfiJump",      "dvfiHoverBackColor", "dvfiHoverColor", "dvfiJumpCursor",  "dvfiNextStyleNo",
    "dvfiProtection", "dvfiCharScale", "dvfiBaseStyleNo",    "dvfiBiDiMode",   "dvfiCharSpacing", "dvfiHTMLCode",
    "dvfiRTFCode",    "dvfiCustom"};

} // namespace

std::span<const char *const> FontInfoPropertyNames()
{
    return FontInfoPropertyNameList;
}

const TDVPropertyTable *TCustomDVInfo::PropertyTable() const
{
    static const TDVPropertyTable table(nullptr, TDVPropertyList<TCustomDVInfo>()
                                                     .Int("BaseStyleNo", &TCustomDVInfo::BaseStyleNo, -1)
                                                     .String("StyleName", &TCustomDVInfo::StyleName)
                                                     .Bool("Standard", &TCustomDVInfo::Standard, true)
                                                     .Int("StyleTemplateId", &TCustomDVInfo::StyleTemplateId, -1)
                                                     .Take());
    return &table;
}

const TDVPropertyTable *TCustomDVFontInfo::PropertyTable() const
{
    using F = TCustomDVFontInfo;
    static const TDVPropertyTable table(
        TCustomDVInfo::PropertyTable(),
        TDVPropertyList<F>()
            .Int("Charset", &F::Charset, DEFAULT_CHARSET, CharsetIdents())
            .String("FontName", &F::FontName)
            .Int("Size", &F::Size, 10)
            .Set("Style", &F::Style, FontStyleNames)
            .Int("VShift", &F::VShift, 0)
            .Int("Color", &F::Color, bv::clWindowText, ColorIdents())
            .Int("BackColor", &F::BackColor, bv::clNone, ColorIdents())
            .Int("HoverBackColor", &F::HoverBackColor, bv::clNone, ColorIdents())
            .Int("HoverColor", &F::HoverColor, bv::clNone, ColorIdents())
            .Set("StyleEx", &F::StyleEx, DVFontStyleNames)
            .Bool("Jump", &F::Jump, false)
            .Int("JumpCursor", &F::JumpCursor, DefaultJumpCursor, CursorIdents())
            .Int("CharScale", &F::CharScale, 100)
            .Int("CharSpacing", &F::CharSpacing, 0)
            .Enum("BiDiMode", &F::BiDiMode, BiDiModeNames, std::optional(dvbdUnspecified))
            .Set("Protection", &F::Protection, ProtectNames)
            .Set("Options", &F::Options, TextOptionNames)
            // Older files stored the single-symbol protection as a flag of its own; it is read, never written.
            .Custom("SingleSymbols", {},
                    [](F &f, const TDVStreamValue &value) {
                        if (StreamValueToBool(value))
                            f.Protection = f.Protection | TDVProtectOptions{dvprStyleProtect, dvprDoNotAutoSwitch};
                    })
            .Take());
    return &table;
}

const TDVPropertyTable *TFontInfo::PropertyTable() const
{
    static const TDVPropertyTable table(
        TCustomDVFontInfo::PropertyTable(),
        TDVPropertyList<TFontInfo>()
            .Int("NextStyleNo", &TFontInfo::NextStyleNo, -1)
            .Bool("Unicode", &TFontInfo::Unicode, false)
            .Set("ModifiedProperties", &TFontInfo::ModifiedProperties, FontInfoPropertyNameList)
            .Take());
    return &table;
}

} // namespace dv
