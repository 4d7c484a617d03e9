#include "richtext/view/edit/style_apply_converters.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/styles/find_or_add_style.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/style_template.h"
#include "richtext/model/text/code_page_conversion.h"

namespace dv {

namespace {

bool IsInCollection(const TCustomDVInfos &styles, int styleNo)
{
    return styleNo >= 0 && styleNo < styles.Count();
}

} // namespace

void ConvertToStyleNo(const TDVStyle &style, int styleNo, int userData, bool appliedToText, int &newStyleNo)
{
    if (appliedToText && style.TextStyles()[styleNo]->Protection.Contains(dvprStyleProtect))
        return;
    newStyleNo = userData;
}

void ConvertTextByTemplate(TDVStyle &style, int styleNo, int paraNo, int userData, bool recursive, int &newStyleNo)
{
    TFontInfos &textStyles = style.TextStyles();
    // A number outside the collection names no style that a template could rebuild.
    if (!IsInCollection(textStyles, styleNo) || textStyles[styleNo]->Protection.Contains(dvprStyleProtect))
        return;
    TFontInfo rebuilt;
    rebuilt.Assign(*textStyles[styleNo]);
    const TParaInfo *paraStyle = style.ParaStyles()[paraNo];
    if (userData < 0)
        style.StyleTemplates().ResetTextStyle(rebuilt, paraStyle);
    else
        style.StyleTemplates().Items(userData)->ApplyToTextStyle(rebuilt, paraStyle, !recursive);
    newStyleNo = FindOrAddStyle(textStyles, styleNo, rebuilt, DVAllFontInfoProperties);
}

void ConvertParaByTemplate(TDVStyle &style, int styleNo, int userData, int &newStyleNo)
{
    TParaInfos &paraStyles = style.ParaStyles();
    if (!IsInCollection(paraStyles, styleNo) || paraStyles[styleNo]->HasOption(dvpaoStyleProtect))
        return;
    TParaInfo rebuilt;
    rebuilt.Assign(*paraStyles[styleNo]);
    if (userData < 0)
        style.StyleTemplates().ResetParaStyle(rebuilt);
    else
        style.StyleTemplates().Items(userData)->ApplyToParaStyle(rebuilt, true);
    newStyleNo = FindOrAddStyle(paraStyles, styleNo, rebuilt, dvpiAllProperties);
}

TDVStyleConversionProc StyleConverterForMode(TDVConversionMode mode, TDVStyle &style,
                                             const TDVStyleConversionEvent &handler)
{
    switch (mode) {
    case cmParaStyle:
        return {};
    case cmTextStyle:
        return [&style](QObject *, int styleNo, int, int userData, bool appliedToText, int &newStyleNo, bool) {
            ConvertToStyleNo(style, styleNo, userData, appliedToText, newStyleNo);
        };
    case cmParaConversion:
    case cmTextConversion:
        if (!handler)
            return {};
        return [handler](QObject *sender, int styleNo, int, int userData, bool appliedToText, int &newStyleNo, bool) {
            handler(sender, styleNo, userData, appliedToText, newStyleNo);
        };
    case cmParaTemplate:
        return [&style](QObject *, int styleNo, int, int userData, bool, int &newStyleNo, bool) {
            ConvertParaByTemplate(style, styleNo, userData, newStyleNo);
        };
    case cmTextTemplate:
        return [&style](QObject *, int styleNo, int paraNo, int userData, bool, int &newStyleNo, bool recursive) {
            ConvertTextByTemplate(style, styleNo, paraNo, userData, recursive, newStyleNo);
        };
    }
    return {};
}

QByteArray RecodeTextForStyle(const TCustomDVData &document, const QByteArray &text, bool itemIsUnicode, int oldStyleNo,
                              int newStyleNo)
{
    const TDVStyle *style = document.GetStyle();
    if (style == nullptr)
        return text;
    const bool newIsUnicode = style->TextStyles()[newStyleNo]->Unicode;
    if (itemIsUnicode && !newIsUnicode)
        return ConvertUnicodeToAnsi(document.GetStyleCodePage(newStyleNo), text);
    if (!itemIsUnicode && newIsUnicode)
        return ConvertAnsiToUnicode(document.GetStyleCodePage(oldStyleNo), text);
    return text;
}

} // namespace dv
