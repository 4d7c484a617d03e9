#include "richtext/model/styles/font_info.h"

#include "base/code_page.h"
#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/style_ini.h"

namespace dv {

QByteArray CSSFontFamily(const QString &fontName, bool utf8)
{
    if (fontName.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0)
        return "'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial'";
    const QByteArray name = utf8 ? fontName.toUtf8() : bv::WideToAnsi(fontName);
    return '\'' + name + '\'';
}

namespace {

QByteArray VerticalAlign(int32_t vShift)
{
    return vShift > 0 ? "super" : vShift < 0 ? "sub" : "";
}

QByteArray TextDecoration(const TCustomDVFontInfo &style)
{
    QByteArrayList parts;
    if (style.Style.Contains(fsUnderline))
        parts.append("underline");
    if (style.Style.Contains(fsStrikeOut))
        parts.append("line-through");
    if (style.StyleEx.Contains(dvfsOverline))
        parts.append("overline");
    return parts.isEmpty() ? QByteArray("none") : parts.join(' ');
}

} // namespace

void TCustomDVFontInfo::WriteCSS(QIODevice &stream, const TCustomDVFontInfo *base, bool multiline, bool utf8) const
{
    const auto write = [&](const QByteArray &declaration) { StyleWriteDeclaration(stream, declaration, multiline); };
    const auto keyword = [](bool on, const char *onText) { return QByteArray(on ? onText : "normal"); };

    if (!base || Size != base->Size)
        write(" font-size: " + QByteArray::number(Size) + "pt;");
    if (!base || FontName.compare(base->FontName, Qt::CaseInsensitive) != 0)
        write(" font-family: " + CSSFontFamily(FontName, utf8) + ";");
    const bool italic = Style.Contains(fsItalic);
    if (!base || italic != base->Style.Contains(fsItalic))
        write(" font-style: " + keyword(italic, "italic") + ";");
    const bool bold = Style.Contains(fsBold);
    if (!base || bold != base->Style.Contains(fsBold))
        write(" font-weight: " + keyword(bold, "bold") + ";");
    if (!base || Color != base->Color)
        write(" color: " + FormatHTMLColor(Color) + ";");
    if (base ? CharSpacing != base->CharSpacing : CharSpacing != 0)
        write(" letter-spacing: " + QByteArray::number(CharSpacing) + "px;");
    const bool caps = StyleEx.Contains(dvfsAllCaps);
    if (caps && (!base || !base->StyleEx.Contains(dvfsAllCaps)))
        write(" text-transform: uppercase;");
    if (!caps && base && base->StyleEx.Contains(dvfsAllCaps))
        write(" text-transform: none;");
    if (base ? BackColor != base->BackColor : (BackColor != bv::clNone || !multiline))
        write(" background-color: " + FormatCSSColor(BackColor) + ";");
    const QByteArray align = VerticalAlign(VShift);
    if (base ? align != VerticalAlign(base->VShift) : !align.isEmpty())
        write(" vertical-align: " + align + ";");
    const QByteArray decoration = TextDecoration(*this);
    if (!base || decoration != TextDecoration(*base) || (Jump && decoration == "none"))
        write(" text-decoration: " + decoration + ";");
}

} // namespace dv
