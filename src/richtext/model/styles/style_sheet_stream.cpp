/*
 * Lists for streaming which members of a style sheet are stored and under which names.
 * PropertyTable builds one table on its first call and returns that same table for every sheet.
 * Its entries reach a sheet through member pointers, or through lambdas that take the sheet as
 * argument, so the table holds no sheet's own data.
 */
#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

namespace {

// Enum gets these names without the enumerators beside them, so a name's position is its only tie
// to a value: keep both arrays in the order of their enums.
constexpr const char *SelectionModeNames[] = {"dvsmChar", "dvsmWord", "dvsmParagraph"};
constexpr const char *SelectionStyleNames[] = {"dvssItems", "dvssLines"};

} // namespace

const TDVPropertyTable *TDVStyle::PropertyTable() const
{
    using S = TDVStyle;
    // Being a function-local static, the table is built once even when threads race for the first
    // call, and the returned pointer stays good between calls.
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<S>()
                     .Collection("TextStyles", [](S &s) -> TDVCollection * { return &s.TextStyles(); })
                     .Collection("ParaStyles", [](S &s) -> TDVCollection * { return &s.ParaStyles(); })
                     .Collection("ListStyles", [](S &s) -> TDVCollection * { return &s.ListStyles(); })
                     .Int("SpacesInTab", &S::SpacesInTab, 0)
                     .Int("DefTabWidth", &S::DefTabWidth, 48)
                     .Int("JumpCursor", &S::JumpCursor, DefaultJumpCursor, CursorIdents())
                     .Int("LineSelectCursor", &S::LineSelectCursor, 106, CursorIdents())
                     .Bool("FullRedraw", &S::FullRedraw, false)
                     .Bool("UseSound", &S::UseSound, true)
                     .Int("Color", &S::Color, bv::clWindow, ColorIdents())
                     .Int("HoverColor", &S::HoverColor, bv::clNone, ColorIdents())
                     .Int("CurrentItemColor", &S::CurrentItemColor, bv::clNone, ColorIdents())
                     .Int("SelColor", &S::SelColor, bv::clHighlight, ColorIdents())
                     .Int("SelTextColor", &S::SelTextColor, bv::clHighlightText, ColorIdents())
                     .Int("InactiveSelColor", &S::InactiveSelColor, bv::clHighlight, ColorIdents())
                     .Int("InactiveSelTextColor", &S::InactiveSelTextColor, bv::clHighlightText, ColorIdents())
                     .Int("CheckpointColor", &S::CheckpointColor, 0x008000, ColorIdents())
                     .Int("CheckpointEvColor", &S::CheckpointEvColor, 0x00FF00, ColorIdents())
                     .Int("PageBreakColor", &S::PageBreakColor, bv::clBtnShadow, ColorIdents())
                     .Int("SoftPageBreakColor", &S::SoftPageBreakColor, bv::clBtnFace, ColorIdents())
                     .Int("LiveSpellingColor", &S::LiveSpellingColor, 0x0000FF, ColorIdents())
                     .Enum("SelectionMode", &S::SelectionMode, SelectionModeNames, std::optional(dvsmWord))
                     .Enum("SelectionStyle", &S::SelectionStyle, SelectionStyleNames, std::optional(dvssItems))
                     .Int("DefUnicodeStyle", &S::DefUnicodeStyle, -1)
                     .Int("DefCodePage", &S::DefCodePage, 0)
                     .Object(
                         "InvalidPicture",
                         [](S &s) -> TDVPersistent * {
                             // InvalidPicture() has to run before the pointer is read here. The
                             // const getter below makes no such call: it reads FInvalidPicture as
                             // it stands, which gives null while the sheet holds no picture.
                             s.InvalidPicture();
                             return s.FInvalidPicture.get();
                         },
                         [](const S &s) -> const TDVPersistent * { return s.FInvalidPicture.get(); })
                     .Collection("StyleTemplates", [](S &s) -> TDVCollection * { return &s.StyleTemplates(); })
                     .Take());
    return &table;
}

} // namespace dv
