#include "base/delphi_math.h"
#include "platform/symbol_font.h"
#include "richtext/model/base/similarity.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstdlib>

namespace dv {

namespace {

constexpr uint8_t FontStyleMask = 0x0F; // bold, italic, underline, strike-out: the same bits in both sets

int VShiftKindOf(int32_t vShift)
{
    return vShift < 0 ? 1 : vShift > 0 ? 2 : 0;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString RTFFontName(const QByteArray &name, uint8_t charset)
{
    return TDVRTFReader::ConvertAnsiToWide(name, static_cast<uint32_t>(CharsetToCodePage(charset)));
}

int32_t TwipsToPixels(int32_t twips, double x)
{
    return bv::Round(twips * x);
}

TDVRTFStyleMatcher::TextValues TDVRTFStyleMatcher::ReadTextValues(TDVRTFReader &reader) const
{
    const TDVRTFCharProperties &props = reader.GroupState().CharProps;
    TextValues values;
    values.Charset = reader.TextCharset();
    const int fontIndex = props.FontIndex;
    if (fontIndex >= 0 && fontIndex < reader.Fonts().Count()) {
        values.HasFont = true;
        values.FontName = RTFFontName(reader.Fonts().GetFont(fontIndex)->Name, values.Charset);
    }
    if (!props.SymbolFontName.isEmpty()) {
        values.FontName = QString::fromLatin1(props.SymbolFontName);
        if (props.SymbolFontName == "Symbol" || props.SymbolFontName == "Wingdings")
            values.Charset = bv::platform::SYMBOL_CHARSET;
    }
    values.Size = props.VShift != 0 ? bv::Round(props.Size / 2.0) : props.Size;
    values.Color = props.Color;
    values.BackColor = props.BackColor;
    values.FontStyle = props.FontStyle & FontStyleMask;
    values.AllCaps = (props.ExtraStyle & TDVRTFCharProperties::rtf_es_AllCaps) != 0;
    values.Scale = props.HScale;
    values.Spacing = TwipsToPixels(props.CharSpacing, FX);
    values.VShiftKind = props.VShift;
    values.VShift = props.VShift == 1 ? -25 : props.VShift == 2 ? 45 : 0;
    if (props.VShift == 0 && props.Raise != 0 && props.Size > 0) {
        // Half-points over the size in points, as a percentage.
        values.VShift = std::clamp(bv::Round(props.Raise * 50.0 / props.Size), -100, 100);
        values.VShiftKind = VShiftKindOf(values.VShift);
        values.Raised = values.VShift != 0;
    }
    return values;
}

bool TDVRTFStyleMatcher::IsStyleAllowed(int index, bool isTextStyle) const
{
    bool allowed = true;
    if (FOptions.OnStyleFilter)
        FOptions.OnStyleFilter(index, isTextStyle, allowed);
    return allowed;
}

bool TDVRTFStyleMatcher::JumpAllowed(bool styleJump, bool hyperlink) const
{
    return hyperlink ? styleJump : (FOptions.UseHypertextStyles || !styleJump);
}

int TDVRTFStyleMatcher::GetImportTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink)
{
    switch (FOptions.TextStyleMode) {
    case dvrsUseSpecified:
        return FOptions.GetTextStyleNo();
    case dvrsUseClosest:
        return FindClosestTextStyle(reader, unicode, hyperlink);
    case dvrsAddIfNeeded:
        break;
    }
    const int found = FindEqualTextStyle(reader, unicode, hyperlink);
    return found >= 0 ? found : AddImportedTextStyle(reader, unicode, hyperlink);
}

int TDVRTFStyleMatcher::GetEmptyItemTextStyle() const
{
    return FOptions.TextStyleMode == dvrsUseSpecified ? FOptions.GetTextStyleNo() : 0;
}

int32_t TDVRTFStyleMatcher::ScoreTextStyle(const TFontInfo &style, const TextValues &values) const
{
    int32_t score = 0;
    if (SameName(style.FontName, values.FontName))
        score += 10000;
    if (style.Charset == values.Charset)
        score += 50000;
    else if (style.Charset == DEFAULT_CHARSET || values.Charset == DEFAULT_CHARSET)
        score += 12500;
    score += ScoreValueSimilarity(values.Size, style.Size, 10000);
    score += ScoreColorSimilarity(style.Color, values.Color, 3333, 3000);
    score += ScoreColorSimilarity(style.BackColor, values.BackColor, 10000, 50000);
    if (style.StyleEx.Contains(dvfsAllCaps) == values.AllCaps)
        score += 50000;
    const uint8_t styleBits = style.Style.Bits() & FontStyleMask;
    for (uint8_t bit = 1; bit <= 8; bit <<= 1)
        if ((styleBits & bit) == (values.FontStyle & bit))
            score += 50000;
    if ((styleBits == 0) == (values.FontStyle == 0))
        score += 50000;
    score += bv::Round((1 - std::abs(style.CharScale - values.Scale) / 100.0) * 300);
    score += ScoreValueSimilarity(values.Spacing, style.CharSpacing, 10000);
    if (VShiftKindOf(style.VShift) == values.VShiftKind)
        score += 50000;
    if (!style.StyleEx.Empty())
        score /= 4;
    return score;
}

int TDVRTFStyleMatcher::FindClosestTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink) const
{
    const TextValues values = ReadTextValues(reader);
    const TFontInfos &styles = FStyle->TextStyles();
    int best = 0;
    int32_t bestScore = 0;
    for (int i = 0; i < styles.Count(); ++i) {
        const TFontInfo &style = *styles.GetItem(i);
        if (style.Unicode != unicode || !JumpAllowed(style.Jump, hyperlink) || !IsStyleAllowed(i, true))
            continue;
        const int32_t score = ScoreTextStyle(style, values);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

std::size_t TDVRTFStyleMatcher::TextKey::Hash::operator()(const TextKey &key) const
{
    return qHashMulti(0, key.FoldedFontName, key.Size, key.Color, key.BackColor, key.FontStyle, key.Scale, key.Spacing,
                      key.AllCaps, key.VShiftKind, key.Unicode);
}

bool TDVRTFStyleMatcher::CharsetFits(uint8_t styleCharset, uint8_t charset) const
{
    if (styleCharset == charset)
        return true;
    const auto ansi = [](int codePage) { return codePage == 0 ? 1252 : codePage; };
    return styleCharset == DEFAULT_CHARSET &&
           ansi(CharsetToCodePage(charset)) == ansi(static_cast<int>(FStyle->DefCodePage));
}

int TDVRTFStyleMatcher::FindEqualTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink) const
{
    const TextValues values = ReadTextValues(reader);
    const TFontInfos &styles = FStyle->TextStyles();
    // Text of a file without fonts takes the first style, unless it needs the Unicode form that one lacks.
    if (reader.Fonts().Count() == 0 && values.Charset == DEFAULT_CHARSET && styles.Count() > 0 &&
        styles.GetItem(0)->Unicode == unicode)
        return 0;
    const TextKey key{values.FontName.toCaseFolded(),
                      values.Size,
                      values.Color,
                      values.BackColor,
                      values.FontStyle,
                      values.Scale,
                      values.Spacing,
                      values.AllCaps,
                      values.VShiftKind,
                      unicode};
    const auto keyOf = [&styles](int i) {
        const TFontInfo &style = *styles.GetItem(i);
        return TextKey{style.FontName.toCaseFolded(),
                       style.Size,
                       style.Color,
                       style.BackColor,
                       style.Style.Bits(),
                       style.CharScale,
                       style.CharSpacing,
                       style.StyleEx.Contains(dvfsAllCaps),
                       VShiftKindOf(style.VShift),
                       style.Unicode};
    };
    for (int i : FTextLookup.Candidates(&styles, styles.Count(), key, keyOf)) {
        const TFontInfo &style = *styles.GetItem(i);
        // All capitals is the one extra font style the import gives; a style with others (overline) differs.
        TDVFontStyles otherExtras = style.StyleEx;
        otherExtras.Exclude(dvfsAllCaps);
        if (SameName(style.FontName, values.FontName) && CharsetFits(style.Charset, values.Charset) &&
            otherExtras.Empty() && JumpAllowed(style.Jump, hyperlink) &&
            (!values.Raised || style.VShift == values.VShift))
            return i;
    }
    return -1;
}

int TDVRTFStyleMatcher::AddImportedTextStyle(TDVRTFReader &reader, bool unicode, bool hyperlink)
{
    const TextValues values = ReadTextValues(reader);
    TFontInfo *style = FStyle->TextStyles().Add();
    style->Standard = false;
    style->Jump = hyperlink;
    style->Unicode = unicode;
    style->Style = TFontStyles::FromBits(values.FontStyle);
    style->Size = values.Size;
    style->Color = values.Color;
    style->BackColor = values.BackColor;
    if (!values.FontName.isEmpty())
        style->FontName = values.FontName;
    style->Charset = values.Charset;
    style->CharScale = values.Scale;
    style->CharSpacing = values.Spacing;
    style->VShift = values.VShift;
    style->StyleEx.Set(dvfsAllCaps, values.AllCaps);
    return FStyle->TextStyles().Count() - 1;
}

} // namespace dv
