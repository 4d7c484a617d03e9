#include "richtext/model/items/style_usage.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/unicode_twin.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/edit/unused_group_drop.h"

#include <optional>

namespace dv {

namespace {

// True when styleNo was among the deleted styles (its entry still says unused).
bool StyleWasDeleted(const TDVIntegerList &map, int styleNo)
{
    return styleNo >= 0 && styleNo < map.Count() && map.Get(styleNo) <= 0;
}

bool IsParaMode(TDVConversionMode mode)
{
    return mode == cmParaStyle || mode == cmParaConversion || mode == cmParaTemplate;
}

} // namespace

void TDVEditDVData::RunStyleConversion(TDVConversionMode mode, int userData, bool toWholeParagraphs,
                                       const TDVStyleConversionEvent &handler)
{
    TDVStyle *style = GetStyle();
    if (style == nullptr || ((mode == cmParaConversion || mode == cmTextConversion) && !handler))
        return;
    StyleConversionProc = StyleConverterForMode(mode, *style, handler);
    if (IsParaMode(mode)) {
        OpenUndoGroup(dvugParaStyle, QString(), true);
        const TDVUnusedGroupDrop unchanged(UndoList());
        ConvertParaStyles(userData, mode);
        return;
    }
    std::optional<TDVUnusedGroupDrop> unchanged;
    if (mode == cmTextTemplate) {
        OpenUndoGroup(dvugParaStyle, QString(), true);
        unchanged.emplace(UndoList());
    }
    ConvertTextStyles(userData, mode, mode == cmTextTemplate && toWholeParagraphs);
}

void TDVEditDVData::ConvertAssociatedTextStyle(int styleNo, int paraNo, int itemNo, int userData)
{
    int newStyleNo = styleNo;
    if (StyleConversionProc)
        StyleConversionProc(GetParentControl(), styleNo, paraNo, userData, true, newStyleNo, false);
    DoSetAssociatedTextStyleNo(itemNo, newStyleNo);
}

int TDVEditDVData::GetActualCurTextStyleNo() const
{
    return ResolveStyleNo(CurTextStyleNo, CurParaStyleNo);
}

void TDVEditDVData::SetCurTextStyleNo(int value)
{
    if (value == CurTextStyleNo && !ForceStyleEvents)
        return;
    ForceStyleEvents = false;
    CurTextStyleNo = value;
    if (GetStyle() != nullptr && OnCurTextStyleChanged)
        OnCurTextStyleChanged();
}

void TDVEditDVData::SetCurParaStyleNo(int value)
{
    if (value == CurParaStyleNo && !ForceStyleEvents)
        return;
    CurParaStyleNo = value;
    if (GetStyle() != nullptr && OnCurParaStyleChanged)
        OnCurParaStyleChanged();
}

void TDVEditDVData::EnsureUnicodeCurStyle()
{
    const TDVStyle *style = GetStyle();
    if (style == nullptr || style->TextStyles()[GetActualCurTextStyleNo()]->Unicode)
        return;
    const int unicodeStyle = style->DefUnicodeStyle;
    if (unicodeStyle >= 0 && unicodeStyle < style->TextStyles().Count())
        SetCurTextStyleNo(unicodeStyle);
}

bool TDVEditDVData::CurTextStyleHolds(const QString &text) const
{
    const TDVStyle *style = GetStyle();
    if (style == nullptr)
        return false;
    const int styleNo = GetActualCurTextStyleNo();
    return style->TextStyles()[styleNo]->Unicode ||
           CanConvertUnicodeToAnsi(GetStyleCodePage(styleNo), WideStringToRawUnicode(text));
}

void TDVEditDVData::EnsureCurStyleHolds(const QString &text)
{
    TDVStyle *style = GetStyle();
    if (style == nullptr || CurTextStyleHolds(text))
        return;
    TFontInfos &textStyles = style->TextStyles();
    const int defUnicode = style->DefUnicodeStyle;
    if (defUnicode >= 0 && defUnicode < textStyles.Count() && textStyles[defUnicode]->Unicode) {
        SetCurTextStyleNo(defUnicode);
        return;
    }
    const int twin = FindOrAddUnicodeTwin(textStyles, GetActualCurTextStyleNo());
    if (twin >= 0)
        SetCurTextStyleNo(twin);
}

bool TDVEditDVData::SwitchCurStyleToCharset(uint8_t charset)
{
    TDVStyle *style = GetStyle();
    if (style == nullptr || GetItemCount() == 0)
        return false;
    TFontInfos &textStyles = style->TextStyles();
    const int current = GetActualCurTextStyleNo();
    if (textStyles[current]->Unicode)
        return false;
    int variant = textStyles.FindCharsetVariant(current, charset);
    if (variant < 0) {
        TFontInfo *added = textStyles.Add();
        added->Assign(*textStyles[current]);
        added->Standard = false;
        added->Charset = charset;
        variant = textStyles.Count() - 1;
    }
    SetCurTextStyleNo(variant);
    return true;
}

void TDVEditDVData::MarkStylesInUse(TDVStyleUsage &usage)
{
    TDocViewDVData::MarkStylesInUse(usage);
    if (CurTextStyleNo != -1) {
        CurTextStyleNo = GetActualCurTextStyleNo();
        MarkStyleUsed(usage.TextStyles, CurTextStyleNo);
    }
    MarkStyleUsed(usage.TextStyles, AutoSwitchTextStyleNo);
    MarkStyleUsed(usage.ParaStyles, CurParaStyleNo);
}

void TDVEditDVData::AfterDeleteStyles(const TDVStyleRenumbering &renumbering)
{
    // The recorded style numbers no longer mean the same styles.
    UndoList().Clear();
    RedoList().Clear();
    CurTextStyleNo = RenumberedStyle(renumbering.TextStyles, CurTextStyleNo);
    CurParaStyleNo = RenumberedStyle(renumbering.ParaStyles, CurParaStyleNo);
    AutoSwitchTextStyleNo = StyleWasDeleted(renumbering.TextStyles, AutoSwitchTextStyleNo)
                                ? 0
                                : RenumberedStyle(renumbering.TextStyles, AutoSwitchTextStyleNo);
    if (!IsCellEditorActive()) {
        ForceStyleEvents = true;
        SetCurTextStyleNo(CurTextStyleNo);
        ForceStyleEvents = true;
        SetCurParaStyleNo(CurParaStyleNo);
    }
    TDocViewDVData::AfterDeleteStyles(renumbering);
}

void TDVEditDVData::NotifyStyleChange()
{
    if (ChangeNotification)
        ChangeNotification();
}

} // namespace dv
