/*
 * Writes the text and paragraph styles as CSS rules, one per style, numbered by their position in
 * the collection. Unless classes only are asked for, style 0 can become an element rule that the
 * whole page takes up, and the later styles are then written against it. For each style the code
 * picks a selector, then a base to compare with, and leaves the declarations to the style's own
 * WriteCSS. Links may get a second rule for hovering.
 */
#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/style_ini.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"

namespace dv {

namespace {

} // namespace

QByteArray TDVStyle::StyleNameComment(const TCustomDVInfo &style, uint8_t flags) const
{
    // Only styles marked Standard have their name written; the others add nothing to the selector
    // line.
    if (!style.Standard)
        return {};
    const QByteArray name = (flags & cssUtf8) ? style.StyleName.toUtf8()
                                              : ConvertUnicodeToAnsi(static_cast<int>(DefCodePage),
                                                                     WideStringToRawUnicode(style.StyleName));
    return " /* " + name + " */";
}

void TDVStyle::WriteStyleSheetCSS(QIODevice &stream, uint8_t flags) const
{
    WriteTextStylesCSS(stream, flags);
    WriteParaStylesCSS(stream, flags);
}

void TDVStyle::WriteTextStylesCSS(QIODevice &stream, uint8_t flags) const
{
    const TFontInfos &styles = *FTextStyles;
    const bool classesOnly = (flags & cssClassesOnly) != 0;
    // Style 0 is read before the loop, so the sheet must hold at least one text style.
    const TFontInfo *first = styles.GetItem(0);
    // Style 0 becomes the body's own declarations unless it is a link, has a background or classes are wanted.
    const bool bodyCarriesFirst = !first->Jump && first->BackColor == bv::clNone && !classesOnly;

    StyleWriteLine(stream, "/* ========== Text Styles ========== */");
    StyleWriteLine(stream, "hr { color: " + FormatHTMLColor(first->Color) + "}");
    for (int i = 0; i < styles.Count(); ++i) {
        const TFontInfo *style = styles.GetItem(i);
        const QByteArray comment = StyleNameComment(*style, flags);
        // A text style's rule is a bare class selector: the class only ever sits on "span" and "a" elements,
        // and readers that take classes without an element name (word processors importing the page) apply it,
        // where they would pass over "span.dvtsN".
        if (i == 0 && bodyCarriesFirst)
            StyleWriteLine(stream, "body, table" + comment);
        else
            StyleWriteLine(stream, ".dvts" + QByteArray::number(i) + comment);

        const TFontInfo *base = nullptr;
        // The base is what WriteCSS compares the style with. With cssDiffFromBase and BaseStyleNo
        // 2, style 5 is written against style 2; with BaseStyleNo -1 it falls back to style 0 if
        // the body carries that, and otherwise has no base.
        if ((flags & cssDiffFromBase) && style->BaseStyleNo >= 0 && style->BaseStyleNo < styles.Count())
            base = styles.GetItem(style->BaseStyleNo);
        else if (i > 0 && bodyCarriesFirst)
            base = first;

        StyleWriteLine(stream, "{");
        style->WriteCSS(stream, base, true, (flags & cssUtf8) != 0);
        StyleWriteLine(stream, "}");

        const bv::TColor hover = ResolveHoverColor(style->HoverColor);
        if (!style->Jump || (hover == bv::clNone && style->HoverBackColor == bv::clNone))
            continue;
        // A base that is no link has no hover rule of its own to build on, so the colours that are
        // set must be written out in full.
        const bool baseIsPlain = !base || !base->Jump;
        StyleWriteString(stream, "a.dvts" + QByteArray::number(i) + ":hover {");
        if ((baseIsPlain && hover != bv::clNone) || (base && ResolveHoverColor(base->HoverColor) != hover))
            StyleWriteString(stream, " color: " + FormatHTMLColor(hover) + ";");
        // When the base has a hover background and this link has none, "transparent" is written to
        // cancel it; leaving the declaration out would let the base's colour show.
        if ((baseIsPlain && style->HoverBackColor != bv::clNone) ||
            (base && base->HoverBackColor != style->HoverBackColor))
            StyleWriteString(stream,
                             " background-color: " +
                                 (style->HoverBackColor == bv::clNone ? QByteArray("transparent")
                                                                      : FormatHTMLColor(style->HoverBackColor)) +
                                 ";");
        StyleWriteLine(stream, " }");
    }
}

void TDVStyle::WriteParaStylesCSS(QIODevice &stream, uint8_t flags) const
{
    const TParaInfos &styles = *FParaStyles;
    const bool classesOnly = (flags & cssClassesOnly) != 0;
    StyleWriteLine(stream, "/* ========== Para Styles ========== */");
    for (int i = 0; i < styles.Count(); ++i) {
        const TParaInfo *style = styles.GetItem(i);
        const QByteArray comment = StyleNameComment(*style, flags);
        // Unlike text style 0, paragraph style 0 becomes the element rule whatever its background,
        // with cssClassesOnly as the sole exception.
        if (i == 0 && !classesOnly)
            StyleWriteLine(stream, "p,ul,ol" + comment);
        else
            StyleWriteLine(stream, ".dvps" + QByteArray::number(i) + comment);

        const TParaInfo *base = nullptr;
        if ((flags & cssDiffFromBase) && style->BaseStyleNo >= 0 && style->BaseStyleNo < styles.Count())
            base = styles.GetItem(style->BaseStyleNo);
        else if (i > 0 && !classesOnly)
            base = styles.GetItem(0);

        StyleWriteLine(stream, "{");
        style->WriteCSS(stream, base, true, (flags & cssSkipLeftAlignment) != 0, false);
        StyleWriteLine(stream, "}");
    }
}

} // namespace dv
