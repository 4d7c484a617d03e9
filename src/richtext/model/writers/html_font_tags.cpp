/*
 * Describes fonts for HTML in two ways: as nested font, b, i, u, s, sub and sup tags, and as CSS
 * declarations for list markers. For tags, text styles and marker fonts are both reduced to a
 * FontFace, so that one pair of functions opens and closes them. No record is kept of what was
 * opened: the closing side works it out again, so it must be given the same font, base and kind as
 * the opening side.
 */
#include "richtext/model/writers/html_font_tags.h"

#include "platform/font.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/html_color.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/writer_helpers.h"

#include <array>

namespace dv {

namespace {

// What font tags can say about a font.
struct FontFace
{
    QString Name;
    int Size = 0;
    bv::TColor Color = bv::clNone;
    // Bold, italic, underline, strike-out: the order of the opening tags.
    std::array<bool, 4> Styles{};
    // Only the sign counts: below 0 is subscript, above 0 superscript.
    int VShift = 0;
};

// Indexed like FontFace::Styles, so both must keep the same order.
constexpr std::array<const char *, 4> StyleTags = {"b", "i", "u", "s"};

FontFace FaceOf(const TCustomDVFontInfo &font)
{
    return {font.FontName,
            font.Size,
            font.Color,
            {font.Style.Contains(fsBold), font.Style.Contains(fsItalic), font.Style.Contains(fsUnderline),
             font.Style.Contains(fsStrikeOut)},
            font.VShift};
}

// The vertical shift is fixed at 0, so a marker gets neither <sub> nor <sup>.
FontFace FaceOf(const bv::platform::TFont &font)
{
    return {font.Name,
            font.Size(),
            font.Color,
            {(font.Style & bv::platform::fsBold) != 0, (font.Style & bv::platform::fsItalic) != 0,
             (font.Style & bv::platform::fsUnderline) != 0, (font.Style & bv::platform::fsStrikeOut) != 0},
            0};
}

// Face names differing only in case are one face, so "arial" on an "Arial" page adds no tag.
bool SameName(const FontFace &a, const FontFace &b)
{
    return a.Name.compare(b.Name, Qt::CaseInsensitive) == 0;
}

// "<tag>" (or "</tag>") for each style where from has it and to has not; closing in reverse order.
QByteArray StyleChanges(const FontFace &has, const FontFace &hasNot, bool closing)
{
    // With bold and italic in has and neither in hasNot, opening gives "<b><i>" and closing
    // "</i></b>", which keeps the tags nested.
    QByteArray out;
    for (int i = 0; i < 4; ++i) {
        const int index = closing ? 3 - i : i;
        if (has.Styles[index] && !hasNot.Styles[index])
            out += QByteArray(closing ? "</" : "<") + StyleTags[index] + '>';
    }
    return out;
}

// A relative description also ends styles that the base has and the font lacks: an italic font on
// a bold base gives "</b><i>", and CloseTags restores the base with "</i><b>".
QByteArray OpenTags(const FontFace &font, const FontFace &base, THTMLFontTags kind, uint16_t options)
{
    const bool absolute = kind == THTMLFontTags::Absolute;
    QByteArray attributes;
    // The sizes are compared before HTMLFontSize maps them. CloseTags compares the same values, so
    // the two agree on whether a font tag exists.
    if (absolute || font.Size != base.Size)
        attributes += " size=" + QByteArray::number(HTMLFontSize(font.Size));
    if (absolute || font.Color != base.Color)
        attributes += " color=" + FormatHTMLColor(font.Color, true);
    if (absolute || (kind == THTMLFontTags::Relative && !SameName(font, base))) {
        const QByteArray name = (options & dvsoUTF8) != 0 ? font.Name.toUtf8() : TextToCodePage(font.Name, 0);
        attributes += " face=\"" + HTMLQuotedAttributeText(name) + '"';
    }
    // Without attributes there is no font tag at all.
    QByteArray out = attributes.isEmpty() ? QByteArray() : "<font" + attributes + '>';
    if (absolute)
        out += StyleChanges(font, FontFace{}, false);
    else
        out += StyleChanges(base, font, true) + StyleChanges(font, base, false);
    // Judged by the font alone; the base's shift is not compared. These tags are the innermost, so
    // CloseTags begins with them.
    if (font.VShift < 0)
        out += "<sub>";
    else if (font.VShift > 0)
        out += "<sup>";
    return out;
}

QByteArray CloseTags(const FontFace &font, const FontFace &base, THTMLFontTags kind)
{
    const bool absolute = kind == THTMLFontTags::Absolute;
    QByteArray out;
    if (font.VShift < 0)
        out += "</sub>";
    else if (font.VShift > 0)
        out += "</sup>";
    if (absolute)
        out += StyleChanges(font, FontFace{}, true);
    else
        out += StyleChanges(font, base, true) + StyleChanges(base, font, false);
    // Repeats the conditions under which OpenTags collected an attribute. A change to one must be
    // made in the other, or font tags go unpaired.
    const bool faceDiffers = kind == THTMLFontTags::Relative && !SameName(font, base);
    if (absolute || font.Size != base.Size || font.Color != base.Color || faceDiffers)
        out += "</font>";
    return out;
}

THTMLFontTags MarkerKind(bool withFace)
{
    return withFace ? THTMLFontTags::Relative : THTMLFontTags::RelativeWithoutFace;
}

} // namespace

QByteArray HTMLOpenFontTags(const TCustomDVFontInfo &font, const TCustomDVFontInfo &base, THTMLFontTags kind,
                            uint16_t options)
{
    return OpenTags(FaceOf(font), FaceOf(base), kind, options);
}

QByteArray HTMLCloseFontTags(const TCustomDVFontInfo &font, const TCustomDVFontInfo &base, THTMLFontTags kind)
{
    return CloseTags(FaceOf(font), FaceOf(base), kind);
}

QByteArray HTMLOpenMarkerFontTags(const bv::platform::TFont &font, const TCustomDVFontInfo &base, bool withFace,
                                  uint16_t options)
{
    return OpenTags(FaceOf(font), FaceOf(base), MarkerKind(withFace), options);
}

QByteArray HTMLCloseMarkerFontTags(const bv::platform::TFont &font, const TCustomDVFontInfo &base, bool withFace)
{
    return CloseTags(FaceOf(font), FaceOf(base), MarkerKind(withFace));
}

namespace {

// The family of a marker font; a Wingdings marker shows its signs as Unicode characters, as Symbol does.
QByteArray MarkerFontFamily(const bv::platform::TFont &font, bool utf8)
{
    if (font.Name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return CSSFontFamily(QStringLiteral("Symbol"), utf8);
    return CSSFontFamily(font.Name, utf8);
}

QByteArray MarkerFontSize(const bv::platform::TFont &font)
{
    // A font whose Size() is below 1 is measured by its height instead: Height 16 with Size() 0
    // gives 16px, while Size() 12 gives 12pt.
    return font.Size() < 1 ? QByteArray::number(font.Height) + "px" : QByteArray::number(font.Size()) + "pt";
}

// The off state has a word too, so that a list item can cancel boldness and its content can cancel
// it back.
QByteArray Keyword(bool on, const char *onText)
{
    return on ? onText : "normal";
}

} // namespace

// Size and colour are always stated. Weight and slant appear only when set, so a marker that is
// not bold inherits the weight around it.
QByteArray HTMLMarkerFontCSS(const bv::platform::TFont &font, bool withFamily, bool utf8)
{
    QByteArrayList parts;
    if ((font.Style & bv::platform::fsBold) != 0)
        parts += "font-weight: bold;";
    if ((font.Style & bv::platform::fsItalic) != 0)
        parts += "font-style: italic;";
    parts += "font-size: " + MarkerFontSize(font) + ';';
    if (withFamily)
        parts += "font-family: " + MarkerFontFamily(font, utf8) + ';';
    // Both decorations go into one declaration, because a second text-decoration would replace the
    // first.
    QByteArrayList decorations;
    if ((font.Style & bv::platform::fsUnderline) != 0)
        decorations += "underline";
    if ((font.Style & bv::platform::fsStrikeOut) != 0)
        decorations += "line-through";
    if (!decorations.isEmpty())
        parts += "text-decoration: " + decorations.join(' ') + ';';
    parts += "color: " + FormatHTMLColor(font.Color) + ';';
    return parts.join(' ');
}

THTMLListItemFont HTMLListItemFont(const bv::platform::TFont &marker, const TCustomDVFontInfo *base, bool utf8)
{
    THTMLListItemFont result;
    // Adds one property to both results, or to neither if marker and base agree. A 10pt marker on
    // a 12pt base puts "font-size: 10pt;" into ItemCSS and "font-size: 12pt;" into ContentCSS.
    // Without a base nothing is skipped and ContentCSS stays empty.
    const auto declare = [&result, base](const char *property, const QByteArray &value, const QByteArray &baseValue) {
        if (base != nullptr && value == baseValue)
            return;
        const QByteArray prefix = QByteArray(property) + ": ";
        AppendAttribute(result.ItemCSS, prefix + value + ';');
        if (base != nullptr)
            AppendAttribute(result.ContentCSS, prefix + baseValue + ';');
    };
    const bool bold = (marker.Style & bv::platform::fsBold) != 0;
    const bool italic = (marker.Style & bv::platform::fsItalic) != 0;
    // The tests of base keep a null base from being read; the empty strings are ignored by declare
    // in that case.
    declare("font-weight", Keyword(bold, "bold"), base ? Keyword(base->Style.Contains(fsBold), "bold") : "");
    declare("font-style", Keyword(italic, "italic"), base ? Keyword(base->Style.Contains(fsItalic), "italic") : "");
    declare("font-size", MarkerFontSize(marker), base ? QByteArray::number(base->Size) + "pt" : "");
    declare("font-family", MarkerFontFamily(marker, utf8), base ? CSSFontFamily(base->FontName, utf8) : "");
    declare("color", FormatHTMLColor(marker.Color), base ? FormatHTMLColor(base->Color) : "");
    return result;
}

} // namespace dv
