/*
 * Answers the same style questions from one whole style sheet. The adapter keeps a reference to
 * the sheet and fetches the collection anew in each call, so the sheet must outlive it and answers
 * follow its current state. References are read and written through ReferenceField, and setters
 * change the sheet itself.
 */
#include "richtext/model/items/style_sheet_adapter.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"

namespace dv {

int TDVStyleSheetAdapter::StyleCount(TDVStyleKind kind) const
{
    switch (kind) {
    case TDVStyleKind::Text:
        return FStyle.TextStyles().Count();
    case TDVStyleKind::Para:
        return FStyle.ParaStyles().Count();
    // List styles are handled after the switch, which leaves a return on every path; a new kind
    // would also end up there unless given its own case.
    case TDVStyleKind::List:
        break;
    }
    return FStyle.ListStyles().Count();
}

bool TDVStyleSheetAdapter::IsStandard(TDVStyleKind kind, int index) const
{
    switch (kind) {
    case TDVStyleKind::Text:
        return FStyle.TextStyles()[index]->Standard;
    case TDVStyleKind::Para:
        return FStyle.ParaStyles()[index]->Standard;
    case TDVStyleKind::List:
        break;
    }
    return FStyle.ListStyles()[index]->Standard;
}

int32_t &TDVStyleSheetAdapter::ReferenceField(TDVStyleKind kind, int index, int reference) const
{
    // Without this check a list style asked for reference 1 would silently yield its BaseStyleNo,
    // and a text style asked for 2 its NextStyleNo.
    if (reference < 0 || reference >= ReferenceCount(kind))
        throw EListError(reference);
    switch (kind) {
    case TDVStyleKind::Text: {
        TFontInfo *style = FStyle.TextStyles()[index];
        return reference == 0 ? style->BaseStyleNo : style->NextStyleNo;
    }
    case TDVStyleKind::Para: {
        TParaInfo *style = FStyle.ParaStyles()[index];
        return reference == 0 ? style->BaseStyleNo : style->NextParaNo;
    }
    case TDVStyleKind::List:
        break;
    }
    return FStyle.ListStyles()[index]->BaseStyleNo;
}

int TDVStyleSheetAdapter::Reference(TDVStyleKind kind, int index, int reference) const
{
    return ReferenceField(kind, index, reference);
}

void TDVStyleSheetAdapter::SetReference(TDVStyleKind kind, int index, int reference, int value)
{
    // The assignment goes through the returned reference into the style inside the sheet, so no
    // separate store step is needed.
    ReferenceField(kind, index, reference) = value;
}

int TDVStyleSheetAdapter::ParaDefStyleNo(int paraNo) const
{
    return FStyle.ParaStyles()[paraNo]->DefStyleNo;
}

bool TDVStyleSheetAdapter::TextStyleUnicode(int styleNo) const
{
    return FStyle.TextStyles()[styleNo]->Unicode;
}

int TDVStyleSheetAdapter::TextStyleCodePage(int styleNo) const
{
    const int defCodePage = static_cast<int>(FStyle.DefCodePage);
    // Negative numbers are answered before the collection is indexed.
    if (styleNo < 0)
        return defCodePage;
    const uint8_t charset = FStyle.TextStyles()[styleNo]->Charset;
    // The default charset names no code page of its own, so the sheet's default applies; other
    // charsets are converted.
    return charset == DEFAULT_CHARSET ? defCodePage : CharsetToCodePage(charset);
}

bool TDVStyleSheetAdapter::TextStyleJoinProtected(int styleNo) const
{
    const TDVProtectOptions protection = FStyle.TextStyles()[styleNo]->Protection;
    // One of the two options suffices, so text that may be modified can still be barred from
    // joining.
    return protection.Contains(dvprModifyProtect) || protection.Contains(dvprConcateProtect);
}

int TDVStyleSheetAdapter::SpacesInTab() const
{
    return FStyle.SpacesInTab;
}

int TDVStyleSheetAdapter::DefUnicodeStyle() const
{
    return FStyle.DefUnicodeStyle;
}

void TDVStyleSheetAdapter::SetDefUnicodeStyle(int styleNo)
{
    // MarkDefUnicodeStyle passes -1 here when the sheet's default lies beyond the text styles.
    FStyle.DefUnicodeStyle = styleNo;
}

} // namespace dv
