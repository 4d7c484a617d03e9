#include "richtext/view/rtfimport/rtf_list_levels.h"

#include "base/code_page.h"
#include "richtext/model/rtf/rtf_font_table.h"
#include "richtext/model/rtf/rtf_marker_props.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

namespace dv {

namespace {

// RTF numbering types (the reader's): 1 decimal, 2 lower letter, 3 upper letter, 4 lower roman,
// 5 upper roman, 6 bullet.
TDVListType ListTypeOf(uint8_t numberType)
{
    switch (numberType) {
    case 2:
        return dvlstLowerAlpha;
    case 3:
        return dvlstUpperAlpha;
    case 4:
        return dvlstLowerRoman;
    case 5:
        return dvlstUpperRoman;
    case 6:
        return dvlstBullet;
    default:
        return dvlstDecimal;
    }
}

// Literal text inside a numbered marker format: "%" is doubled.
QByteArray FormatLiteral(const QByteArray &text)
{
    QByteArray result = text;
    result.replace("%", "%%");
    return result;
}

// The three indents of a list style level made from an RTF level, in pixels.
struct LevelIndents
{
    int32_t Left;
    int32_t Marker;
    int32_t First;
};

constexpr uint8_t FollowedByTab = 0;

// The text after a marker that a tab follows starts at the level's tab stop; a level without one (as word
// processors write them now) tabs to its left indent, where the lines after the first start too.
LevelIndents IndentsOf(const TDVRTFListLevel97 &level, double x)
{
    const int32_t left = TwipsToPixels(level.LeftIndent, x);
    const int32_t tab = level.TabPos == 0 && level.Follow == FollowedByTab ? left : TwipsToPixels(level.TabPos, x);
    return LevelIndents{left, TwipsToPixels(level.FirstIndent, x) + left, tab - left};
}

// The text of a bullet written as bytes that the marker font's code page has no characters for (Windows-1252's
// en dash \'96 in a Japanese font, where it would start a two-byte character): those writers meant the bytes
// of Windows-1252, the code page of RTF's own character keywords. Empty when the code page has the text.
QString BulletBytesOutsideCodePage(const QByteArray &text, uint8_t charset)
{
    const int codePage = bv::CharsetToCodePage(charset);
    if (text.isEmpty() || codePage == bv::CP_ACP || !bv::IsSupportedCodePage(codePage))
        return {};
    const QString decoded = bv::CodePageToWide(text, codePage);
    if (!decoded.contains(QChar::ReplacementCharacter) && !decoded.contains(QChar(0x1A)))
        return {};
    return bv::AnsiToWide(text);
}

} // namespace

QString GetMarkerFontName(const TDVRTFFontList &fonts, int32_t fontIndex)
{
    if (fontIndex < 0 || fontIndex >= fonts.Count())
        return TDVMarkerFont().Name;
    const TDVRTFFont &font = *fonts.GetFont(fontIndex);
    return RTFFontName(font.Name, font.Charset);
}

uint8_t GetMarkerFontCharset(const TDVRTFFontList &fonts, int32_t fontIndex)
{
    if (fontIndex < 0 || fontIndex >= fonts.Count())
        return bv::platform::DEFAULT_CHARSET;
    return fonts.GetFont(fontIndex)->TextCharset();
}

TDVImportedLevelFormat GetLevelTypeAndFormat(const TDVRTFListLevel97 &level, const QString &fontName, uint8_t charset)
{
    TDVImportedLevelFormat result;
    result.ListType = ListTypeOf(level.ListType);
    const bool numbered = result.ListType != dvlstBullet;
    const QByteArray text = level.Text.mid(1);
    for (const char ch : text) {
        const auto code = static_cast<uint8_t>(ch);
        if (code < 10) {
            const QByteArray indexed = "%" + QByteArray::number(code) + ":s";
            result.FormatB += indexed;
            result.FormatA += code == 0 ? QByteArray("%s") : indexed;
        } else {
            const QByteArray literal = numbered ? FormatLiteral(QByteArray(1, ch)) : QByteArray(1, ch);
            result.FormatA += literal;
            result.FormatB += literal;
        }
    }
    if (result.ListType != dvlstBullet)
        return result;
    if (level.TextW.size() <= 1) {
        result.FormatW = BulletBytesOutsideCodePage(text, charset);
        if (!result.FormatW.isEmpty())
            result.ListType = dvlstUnicodeBullet;
        return result;
    }
    result.ListType = dvlstUnicodeBullet;
    result.FormatW = level.TextW.mid(1);
    if (result.FormatW.size() != 1)
        return result;
    const char16_t ch = result.FormatW.at(0).unicode();
    const bool symbol =
        fontName.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0 && ch >= 0xF0A1 && ch <= 0xF0FE;
    const bool wingdings =
        fontName.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0 && ch >= 0xF021 && ch <= 0xF0FF;
    if (symbol || wingdings) {
        result.FormatA = QByteArray(1, static_cast<char>(ch - 0xF000));
        result.FormatB = result.FormatA;
        result.ListType = dvlstBullet;
    }
    return result;
}

TDVImportedLevelFormat GetPnListTypeAndFormat(const TDVRTFMarkerProperties &numbering)
{
    TDVImportedLevelFormat result;
    // The bullet level shows its text alone; every other level numbers, in decimal when it names no number type
    // (word processors show the body level so too).
    constexpr int32_t BulletLevel = 11;
    if (numbering.Level == BulletLevel) {
        result.ListType = dvlstBullet;
        result.FormatA = numbering.TextBefore;
        result.FormatB = numbering.TextBefore;
        return result;
    }
    result.ListType = ListTypeOf(numbering.ListType == 6 ? 1 : numbering.ListType);
    const QByteArray before = FormatLiteral(numbering.TextBefore);
    // The number never runs into the paragraph's text: without a text of its own after it, a space follows it.
    const QByteArray after = numbering.TextAfter.isEmpty() ? QByteArray(" ") : FormatLiteral(numbering.TextAfter);
    result.FormatA = before + "%s" + after;
    result.FormatB = before + "%0:s" + after;
    return result;
}

void FillListLevel(TDVListLevel &target, const TDVRTFListLevel97 &level, const TDVRTFFontList &fonts, double x)
{
    const QString fontName = GetMarkerFontName(fonts, level.FontIndex);
    const TDVImportedLevelFormat format =
        GetLevelTypeAndFormat(level, fontName, GetMarkerFontCharset(fonts, level.FontIndex));
    const LevelIndents indents = IndentsOf(level, x);
    target.SetListType(format.ListType);
    target.SetFormatString(format.FormatA);
    target.SetFormatStringW(format.FormatW);
    target.SetMarkerAlignment(static_cast<TDVMarkerAlignment>(level.Alignment));
    TDVMarkerFont &font = target.GetFont();
    font.Name = fontName;
    font.Charset = GetMarkerFontCharset(fonts, level.FontIndex);
    font.Style = level.FontStyle & 0x0F;
    font.Color = level.Color;
    font.SetSize(level.Size);
    target.SetLeftIndent(indents.Left);
    target.SetMarkerIndent(indents.Marker);
    target.SetFirstIndent(indents.First);
    target.SetStartFrom(level.Start);
    TDVListLevelOptions options = target.Options();
    if (level.NoRestart)
        options.Exclude(dvloLevelReset);
    if (level.Legal)
        options.Include(dvloLegalStyleNumbering);
    target.SetOptions(options);
}

bool IsEqualListLevel(const TDVListLevel &target, const TDVRTFListLevel97 &level, const TDVRTFFontList &fonts, double x)
{
    const QString fontName = GetMarkerFontName(fonts, level.FontIndex);
    const TDVImportedLevelFormat format =
        GetLevelTypeAndFormat(level, fontName, GetMarkerFontCharset(fonts, level.FontIndex));
    const LevelIndents indents = IndentsOf(level, x);
    const TDVMarkerFont defaultFont;
    const bv::platform::TFont &font = target.FontOrNull() != nullptr ? *target.FontOrNull() : defaultFont;
    if (target.ListType() != format.ListType || target.StartFrom() != level.Start ||
        target.MarkerAlignment() != level.Alignment || target.LeftIndent() != indents.Left ||
        target.MarkerIndent() != indents.Marker || target.FirstIndent() != indents.First ||
        target.Options().Contains(dvloLevelReset) == level.NoRestart ||
        target.Options().Contains(dvloLegalStyleNumbering) != level.Legal || font.Style != (level.FontStyle & 0x0F) ||
        font.Color != level.Color || font.Size() != level.Size || font.Name.compare(fontName, Qt::CaseInsensitive) != 0)
        return false;
    switch (format.ListType) {
    case dvlstUnicodeBullet:
        return target.FormatStringW() == format.FormatW;
    case dvlstBullet:
    case dvlstDecimal:
    case dvlstLowerAlpha:
    case dvlstUpperAlpha:
    case dvlstLowerRoman:
    case dvlstUpperRoman:
        return target.FormatString() == format.FormatA || target.FormatString() == format.FormatB;
    default:
        return true;
    }
}

} // namespace dv
