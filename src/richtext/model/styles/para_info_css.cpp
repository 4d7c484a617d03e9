#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/para_info.h"
#include "richtext/model/styles/style_ini.h"

#include "platform/canvas_types.h"

#include <QIODevice>

namespace dv {

namespace {

QByteArray Px(int32_t value)
{
    return QByteArray::number(value) + "px";
}

QByteArray AlignmentName(TDVAlignment alignment)
{
    switch (alignment) {
    case dvaRight:
        return "right";
    case dvaCenter:
        return "center";
    case dvaJustify:
        return "justify";
    default:
        return "left";
    }
}

// The line height that CSS gives a paragraph: its percentage, or 100 (the normal height) for a spacing
// between lines, which CSS cannot express.
int32_t CssLineHeight(const TCustomDVParaInfo &style)
{
    return style.LineSpacingType == dvlsPercent ? style.LineSpacing : 100;
}

// A percentage as a CSS factor: 150 gives 1.50, 105 gives 1.05.
QByteArray LineHeightFactor(int32_t percent)
{
    return QByteArray::number(percent / 100) + "." + QByteArray::number(percent % 100).rightJustified(2, '0');
}

bool HasCssBorder(const TCustomDVParaInfo &style)
{
    return style.Border.Style != dvbNone && style.Border.Color != bv::clNone;
}

// The padding the style's CSS declares: the border's offsets when it has a border, raised side by side to
// the background's offsets when it has a background.
bv::platform::TRect CssPadding(const TCustomDVParaInfo &style)
{
    bv::platform::TRect padding;
    if (HasCssBorder(style))
        style.Border.BorderOffsets.GetAsRect(padding);
    if (style.Background.Color != bv::clNone)
        style.Background.BorderOffsets.RaiseRect(padding);
    return padding;
}

// The margins that remain of the indents and spacing once the padding is taken off.
bv::platform::TRect CssMargins(const TCustomDVParaInfo &style, const bv::platform::TRect &padding)
{
    return {style.LeftIndent - padding.Left, style.SpaceBefore - padding.Top, style.RightIndent - padding.Right,
            style.SpaceAfter - padding.Bottom};
}

} // namespace

void TCustomDVParaInfo::WriteCSS(QIODevice &stream, const TCustomDVParaInfo *base, bool multiline,
                                 bool omitLeftAlignment, bool indentsElsewhere) const
{
    const auto write = [&](const QByteArray &text) { StyleWriteDeclaration(stream, text, multiline); };
    const auto option = [&](TDVParaOption member, const char *property, const char *on, const char *off) {
        if (HasOption(member))
            write(QByteArray(" ") + property + ": " + on + ";");
        else if (base && base->HasOption(member))
            write(QByteArray(" ") + property + ": " + off + ";");
    };

    // The reading order: a right-to-left paragraph is shown so by readers only when the page says so, and its
    // left alignment must then be stated, as the default alignment of such a paragraph is to the right.
    const bool rightToLeft = BiDiMode == dvbdRightToLeft;
    if (base ? base->BiDiMode != BiDiMode : BiDiMode != dvbdUnspecified)
        write(QByteArray(" direction: ") + (rightToLeft ? "rtl" : "ltr") + ";");
    if (base ? base->Alignment != Alignment || base->BiDiMode != BiDiMode
             : (Alignment != dvaLeft || !omitLeftAlignment || rightToLeft))
        write(" text-align: " + AlignmentName(Alignment) + ";");
    if (!indentsElsewhere && (!base || base->FirstIndent != FirstIndent))
        write(" text-indent: " + Px(FirstIndent) + ";");

    if (base ? CssLineHeight(*base) != CssLineHeight(*this) : CssLineHeight(*this) != 100)
        write(" line-height: " +
              (LineSpacingType == dvlsPercent ? LineHeightFactor(LineSpacing) : QByteArray("normal")) + ";");

    option(dvpaoNoWrap, "white-space", "nowrap", "normal");
    option(dvpaoKeepLinesTogether, "page-break-inside", "avoid", "auto");
    option(dvpaoKeepWithNext, "page-break-after", "avoid", "auto");

    if (HasCssBorder(*this)) {
        write(" border-color: " + FormatHTMLColor(Border.Color) + ";");
        write(" border-style: " + CSSBorderStyleName(Border.Style).toLatin1() + ";");
        write(" border-width: " + Px(CSSBorderWidth(Border)) + ";");
        const TDVBooleanRect &sides = Border.VisibleBorders;
        for (const auto &[visible, name] : {std::pair{sides.Top, "top"}, std::pair{sides.Right, "right"},
                                            std::pair{sides.Bottom, "bottom"}, std::pair{sides.Left, "left"}})
            if (!visible)
                write(QByteArray(" border-") + name + ": none;");
    } else if (base && HasCssBorder(*base)) {
        write(" border: none;");
    }

    if (base ? base->Background.Color != Background.Color : Background.Color != bv::clNone)
        write(" background: " + FormatCSSColor(Background.Color) + ";");

    const bv::platform::TRect padding = CssPadding(*this);
    const bv::platform::TRect basePadding = base ? CssPadding(*base) : bv::platform::TRect{};
    if (!base || padding != basePadding)
        write(" padding: " + Px(padding.Top) + " " + Px(padding.Right) + " " + Px(padding.Bottom) + " " +
              Px(padding.Left) + ";");

    const bv::platform::TRect margins = CssMargins(*this, padding);
    if (base && margins == CssMargins(*base, basePadding))
        return;
    if (indentsElsewhere) {
        write(" margin-top: " + Px(margins.Top) + ";");
        write(" margin-right: " + Px(margins.Right) + ";");
        write(" margin-bottom: " + Px(margins.Bottom) + ";");
    } else {
        write(" margin: " + Px(margins.Top) + " " + Px(margins.Right) + " " + Px(margins.Bottom) + " " +
              Px(margins.Left) + ";");
    }
}

} // namespace dv
