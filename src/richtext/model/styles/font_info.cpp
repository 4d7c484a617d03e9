/*
 * Copies, compares and scores the properties of text styles. TCustomDVFontInfo handles the
 * appearance, and TFontInfo adds its own fields and hands the rest on to it. EqualsStyle compares
 * a fixed set of properties, EqualsStyleExcept leaves out those the caller names, and
 * EqualsStyleMapped serves merging, where the two styles number their links differently. A new
 * property has to be added to copying and to the comparisons alike, or styles that differ in it
 * would pass as equal.
 */
#include "richtext/model/styles/font_info.h"

#include "richtext/model/base/similarity.h"
#include "richtext/model/styles/style_switches.h"

namespace dv {

namespace {

bool SameFontName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The font-style members that the property numbers bold .. strike-out stand for, in order.
constexpr TFontStyle FontStyleOfProperty[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

} // namespace

void TCustomDVFontInfo::Assign(const TDVPersistent &source)
{
    // The cast only decides whether the font fields are copied. The base Assign runs either way:
    // it takes the common fields from any style and rejects a source that is no style.
    if (const auto *font = dynamic_cast<const TCustomDVFontInfo *>(&source)) {
        BiDiMode = font->BiDiMode;
        Jump = font->Jump;
        JumpCursor = font->JumpCursor;
        FontName = font->FontName;
        Size = font->Size;
        Color = font->Color;
        BackColor = font->BackColor;
        HoverColor = font->HoverColor;
        HoverBackColor = font->HoverBackColor;
        Style = font->Style;
        StyleEx = font->StyleEx;
        VShift = font->VShift;
        Charset = font->Charset;
        Protection = font->Protection;
        Options = font->Options;
        CharScale = font->CharScale;
        CharSpacing = font->CharSpacing;
    }
    TCustomDVInfo::Assign(source);
}

// Only these five properties come from the font; the others, such as VShift and StyleEx, stay as
// they were. Style is taken over as raw bits, so TFontStyles and the font must share one bit
// layout.
void TCustomDVFontInfo::AssignFont(const bv::platform::TFont &font)
{
    FontName = font.Name;
    Size = font.Size();
    Color = font.Color;
    Style = TFontStyles::FromBits(font.Style);
    Charset = font.Charset;
}

void TCustomDVFontInfo::AssignToFont(bv::platform::TFont &font) const
{
    font.Name = FontName;
    font.SetSize(Size);
    font.Color = Color;
    font.Style = Style.Bits();
    font.Charset = Charset;
}

// Members of Style, StyleEx and Options are copied one at a time, so those not named in props keep
// this style's value. Copying only dvfiBold from a bold style into an italic one gives bold
// italic. Flags without a branch here, such as dvfiBaseStyleNo, change nothing.
void TCustomDVFontInfo::CopyProperties(const TCustomDVFontInfo &source, TDVFontInfoProperties props)
{
    if (props.Contains(dvfiFontName))
        FontName = source.FontName;
    if (props.Contains(dvfiSize))
        Size = source.Size;
    if (props.Contains(dvfiCharset))
        Charset = source.Charset;
    // This works only while the four property numbers run in the order of FontStyleOfProperty: i =
    // 2 pairs dvfiBold + 2 with fsUnderline. EqualsStyleExcept relies on the same order.
    for (int i = 0; i < 4; ++i) {
        const TFontStyle member = FontStyleOfProperty[i];
        if (props.Contains(static_cast<TDVFontInfoProperty>(dvfiBold + i)))
            Style.Set(member, source.Style.Contains(member));
    }
    if (props.Contains(dvfiOverline))
        StyleEx.Set(dvfsOverline, source.StyleEx.Contains(dvfsOverline));
    if (props.Contains(dvfiAllCaps))
        StyleEx.Set(dvfsAllCaps, source.StyleEx.Contains(dvfsAllCaps));
    if (props.Contains(dvfiVShift))
        VShift = source.VShift;
    if (props.Contains(dvfiColor))
        Color = source.Color;
    if (props.Contains(dvfiBackColor))
        BackColor = source.BackColor;
    if (props.Contains(dvfiJump))
        Jump = source.Jump;
    if (props.Contains(dvfiHoverBackColor))
        HoverBackColor = source.HoverBackColor;
    if (props.Contains(dvfiHoverColor))
        HoverColor = source.HoverColor;
    if (props.Contains(dvfiJumpCursor))
        JumpCursor = source.JumpCursor;
    if (props.Contains(dvfiProtection))
        Protection = source.Protection;
    if (props.Contains(dvfiCharScale))
        CharScale = source.CharScale;
    if (props.Contains(dvfiBiDiMode))
        BiDiMode = source.BiDiMode;
    if (props.Contains(dvfiCharSpacing))
        CharSpacing = source.CharSpacing;
    if (props.Contains(dvfiHTMLCode))
        Options.Set(dvteoHTMLCode, source.Options.Contains(dvteoHTMLCode));
    if (props.Contains(dvfiRTFCode))
        Options.Set(dvteoRTFCode, source.Options.Contains(dvteoRTFCode));
}

// Both switches go unused because no list id and no link, not even BaseStyleNo, is compared here.
bool TCustomDVFontInfo::EqualsStyle(const TCustomDVInfo &value, bool, bool) const
{
    const auto *v = dynamic_cast<const TCustomDVFontInfo *>(&value);
    if (!v)
        return false;
    if (Size != v->Size || Charset != v->Charset || Style != v->Style || StyleEx != v->StyleEx)
        return false;
    if (!SameFontName(FontName, v->FontName))
        return false;
    if (VShift != v->VShift || Color != v->Color || BackColor != v->BackColor || Jump != v->Jump)
        return false;
    // Jump is known to be equal on both sides by now, so testing this style's is enough. For two
    // styles that are no jumps, differing hover colors or cursors do not keep them apart.
    if (Jump && (HoverColor != v->HoverColor || HoverBackColor != v->HoverBackColor || JumpCursor != v->JumpCursor))
        return false;
    return Protection == v->Protection && Options == v->Options && CharScale == v->CharScale &&
           CharSpacing == v->CharSpacing && BiDiMode == v->BiDiMode && StyleNamesAgree(*v);
}

bool TCustomDVFontInfo::EqualsStyleExcept(const TCustomDVFontInfo &value, TDVFontInfoProperties ignoreList) const
{
    // Each test passes when its property is ignored or the values agree; the first failing one decides.
    const auto agrees = [&ignoreList](TDVFontInfoProperty prop, bool equal) {
        return ignoreList.Contains(prop) || equal;
    };
    if (!agrees(dvfiSize, Size == value.Size) || !agrees(dvfiCharset, Charset == value.Charset))
        return false;
    for (int i = 0; i < 4; ++i) {
        const TFontStyle member = FontStyleOfProperty[i];
        if (!agrees(static_cast<TDVFontInfoProperty>(dvfiBold + i),
                    Style.Contains(member) == value.Style.Contains(member)))
            return false;
    }
    if (!agrees(dvfiOverline, StyleEx.Contains(dvfsOverline) == value.StyleEx.Contains(dvfsOverline)) ||
        !agrees(dvfiAllCaps, StyleEx.Contains(dvfsAllCaps) == value.StyleEx.Contains(dvfsAllCaps)) ||
        !agrees(dvfiFontName, SameFontName(FontName, value.FontName)) || !agrees(dvfiVShift, VShift == value.VShift) ||
        !agrees(dvfiColor, Color == value.Color) || !agrees(dvfiBackColor, BackColor == value.BackColor) ||
        !agrees(dvfiJump, Jump == value.Jump))
        return false;
    // Jump can differ here when dvfiJump is ignored; then this style's own value decides whether
    // the hover properties count.
    if (Jump && (!agrees(dvfiHoverColor, HoverColor == value.HoverColor) ||
                 !agrees(dvfiHoverBackColor, HoverBackColor == value.HoverBackColor) ||
                 !agrees(dvfiJumpCursor, JumpCursor == value.JumpCursor)))
        return false;
    // Unlike EqualsStyle, this compares BaseStyleNo. The style name has no flag in ignoreList, so
    // only StyleNamesMatter decides whether it counts.
    return agrees(dvfiProtection, Protection == value.Protection) &&
           agrees(dvfiRTFCode, Options.Contains(dvteoRTFCode) == value.Options.Contains(dvteoRTFCode)) &&
           agrees(dvfiHTMLCode, Options.Contains(dvteoHTMLCode) == value.Options.Contains(dvteoHTMLCode)) &&
           agrees(dvfiCharScale, CharScale == value.CharScale) &&
           agrees(dvfiCharSpacing, CharSpacing == value.CharSpacing) &&
           agrees(dvfiBiDiMode, BiDiMode == value.BiDiMode) &&
           agrees(dvfiBaseStyleNo, BaseStyleNo == value.BaseStyleNo) && StyleNamesAgree(value);
}

int32_t TCustomDVFontInfo::SimilarityTo(const TCustomDVInfo &value) const
{
    const auto *other = dynamic_cast<const TCustomDVFontInfo *>(&value);
    if (!other)
        return 0;
    constexpr int32_t Match = 50000;
    const auto bonusIf = [](bool equal, int32_t amount) { return equal ? amount : 0; };
    int32_t score = ScoreValueSimilarity(other->Size, Size, 10000) + ScoreValueSimilarity(other->VShift, VShift, 1000) +
                    ScoreValueSimilarity(other->CharScale, CharScale, 300) +
                    ScoreValueSimilarity(other->CharSpacing, CharSpacing, 1000) +
                    ScoreColorSimilarity(other->Color, Color, 3333, 3000) +
                    ScoreColorSimilarity(other->BackColor, BackColor, 10000, 50000);
    score += bonusIf(BiDiMode == other->BiDiMode, 10000) + bonusIf(SameFontName(FontName, other->FontName), 10000);
    for (TFontStyle member : FontStyleOfProperty)
        score += bonusIf(Style.Contains(member) == other->Style.Contains(member), Match);
    score += bonusIf(StyleEx.Contains(dvfsOverline) == other->StyleEx.Contains(dvfsOverline), Match);
    score += bonusIf(StyleEx.Contains(dvfsAllCaps) == other->StyleEx.Contains(dvfsAllCaps), Match);
    // Styled against unstyled text counts once more on top of the single flags. A bold style loses
    // 100000 against a plain one, 50000 for bold and 50000 here, but only 50000 against a bold
    // italic one.
    const bool plain = Style.Empty() && StyleEx.Empty();
    const bool otherPlain = other->Style.Empty() && other->StyleEx.Empty();
    score += bonusIf(plain == otherPlain, Match);
    if (Jump && other->Jump) {
        score += bonusIf(JumpCursor == other->JumpCursor, 5000);
        score += ScoreColorSimilarity(other->HoverColor, HoverColor, 3333, 3000) / 2 +
                 ScoreColorSimilarity(other->HoverBackColor, HoverBackColor, 10000, 50000) / 2;
    }
    // Different protection costs as much as two differing flags, so it steers the choice without
    // ruling a candidate out.
    if (Protection != other->Protection)
        score -= 100000;
    score += bonusIf(Options.Contains(dvteoHTMLCode) == other->Options.Contains(dvteoHTMLCode), Match);
    score += bonusIf(Options.Contains(dvteoRTFCode) == other->Options.Contains(dvteoRTFCode), Match);
    // Equal character sets earn 50000, a pair with DEFAULT_CHARSET on one side 12500, and two
    // different specific ones nothing.
    if (Charset == other->Charset)
        score += Match;
    else if (Charset == DEFAULT_CHARSET || other->Charset == DEFAULT_CHARSET)
        score += 12500;
    return score;
}

void TFontInfo::Assign(const TDVPersistent &source)
{
    // A source that is a TCustomDVFontInfo but no TFontInfo leaves these three fields untouched.
    if (const auto *font = dynamic_cast<const TFontInfo *>(&source)) {
        NextStyleNo = font->NextStyleNo;
        Unicode = font->Unicode;
        ModifiedProperties = font->ModifiedProperties;
    }
    TCustomDVFontInfo::Assign(source);
}

bool TFontInfo::EqualsStyle(const TCustomDVInfo &value, bool ignoreReferences, bool ignoreId) const
{
    if (!TCustomDVFontInfo::EqualsStyle(value, ignoreReferences, ignoreId))
        return false;
    // Against a style that is no TFontInfo the shared font properties alone decide.
    const auto *v = dynamic_cast<const TFontInfo *>(&value);
    if (!v)
        return true;
    return Unicode == v->Unicode && ModifiedProperties == v->ModifiedProperties &&
           StyleTemplateId == v->StyleTemplateId && (ignoreReferences || NextStyleNo == v->NextStyleNo);
}

bool TFontInfo::EqualsStyleExcept(const TCustomDVFontInfo &value, TDVFontInfoProperties ignoreList) const
{
    if (!TCustomDVFontInfo::EqualsStyleExcept(value, ignoreList))
        return false;
    const auto *v = dynamic_cast<const TFontInfo *>(&value);
    if (!v)
        return true;
    return (ignoreList.Contains(dvfiUnicode) || Unicode == v->Unicode) &&
           (ignoreList.Contains(dvfiNextStyleNo) || NextStyleNo == v->NextStyleNo) &&
           StyleTemplateId == v->StyleTemplateId && ModifiedProperties == v->ModifiedProperties;
}

bool TFontInfo::EqualsStyleMapped(const TCustomDVInfo &value, const TDVIntegerList &mapping)
{
    // Links are left out of this first test because the two styles count in different numberings;
    // NextStyleNo is compared through mapping below.
    if (!EqualsStyle(value, true, false))
        return false;
    const auto *v = dynamic_cast<const TFontInfo *>(&value);
    if (!v || NextStyleNo < 0)
        return true;
    // During MergeSmart mapping holds entries only for the source styles handled so far. With
    // mapping 4, 0 a NextStyleNo of 1 must meet an existing 0, while one of 2 or more has no entry
    // yet, so the link is dropped from the incoming style and the match stands.
    if (NextStyleNo >= mapping.Count()) {
        NextStyleNo = -1;
        return true;
    }
    return mapping[NextStyleNo] == v->NextStyleNo;
}

bool TFontInfo::MergeMapPassAccepts(int pass, const TCustomDVInfo &candidate) const
{
    const auto *c = dynamic_cast<const TFontInfo *>(&candidate);
    if (!c)
        return false;
    const bool sameJump = Jump == c->Jump;
    const bool sameUnicode = Unicode == c->Unicode;
    // Pass 0 is the strictest. MostSimilar moves on only when a pass accepts no style, so an
    // incoming jump goes to an existing jump before non-jumps are scored, however close they are.
    switch (pass) {
    case 0:
        return sameJump && sameUnicode;
    case 1:
        return sameJump;
    default:
        return sameUnicode;
    }
}

void TFontInfo::TranslateMergedReferences(const TDVIntegerList &mapping, const TDVIntegerList *textStyleMapping)
{
    TCustomDVFontInfo::TranslateMergedReferences(mapping, textStyleMapping);
    // NextStyleNo points to a style of the same collection, so it goes through mapping and not
    // textStyleMapping. Call this once for an added style: a second call would translate a number
    // that is already in the new numbering.
    if (NextStyleNo >= 0)
        NextStyleNo = mapping[NextStyleNo];
}

} // namespace dv
