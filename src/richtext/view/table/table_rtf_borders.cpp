/*
 * Builds the RTF keywords for table and cell borders as byte strings. RTFBorderSides turns the
 * pixel width into twips once, picks a colour for each side and appends one group per visible
 * side; RTFBorderSpec supplies the style, width and colour part of each group. Neither keeps state
 * between calls, and the colour list is only read.
 */
#include "richtext/view/table/table_rtf_borders.h"

#include "base/delphi_math.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/draw/boolean_rect.h"

namespace dv {

QByteArray RTFBorderSpec(TDVTableBorderStyle style, int twipsWidth, bv::TColor color, const TDVColorList &colors)
{
    const QByteArray width = "\\brdrw" + QByteArray::number(twipsWidth);
    switch (style) {
    case dvtbRaised:
        return "\\brdroutset" + width;
    case dvtbLowered:
        return "\\brdrinset" + width;
    case dvtbColor:
    case dvtbRaisedColor:
    case dvtbLoweredColor:
        break;
    }
    // The three flat styles differ only in the colour the caller passes, so they share this form:
    // width 30 with the colour at index 2 gives \brdrs\brdrw30\brdrcf2.
    return "\\brdrs" + width + "\\brdrcf" + QByteArray::number(colors.IndexOf(color));
}

QByteArray RTFBorderSides(TDVTableBorderStyle style, int width, bv::TColor color, bv::TColor lightColor,
                          const TDVBooleanRect *visibleBorders, const char *prefix, double twipsPerPixel,
                          const TDVColorList &colors)
{
    if (width <= 0)
        return {};
    // A width of 2 at 15 twips per pixel becomes 30.
    const int twips = bv::Round(width * twipsPerPixel);
    bv::TColor leftTop = color;
    bv::TColor rightBottom = color;
    if (style == dvtbRaisedColor)
        leftTop = lightColor;
    else if (style == dvtbLoweredColor)
        rightBottom = lightColor;
    // Tested first in each entry below, so a null visibleBorders is never read through.
    const bool all = visibleBorders == nullptr;
    const struct
    {
        bool Visible;
        const char *Side;
        bv::TColor Color;
    } sides[] = {{all || visibleBorders->Left, "l", leftTop},
                 {all || visibleBorders->Top, "t", leftTop},
                 {all || visibleBorders->Right, "r", rightBottom},
                 {all || visibleBorders->Bottom, "b", rightBottom}};
    QByteArray out;
    for (const auto &side : sides)
        if (side.Visible)
            out += QByteArray("\\") + prefix + "brdr" + side.Side + RTFBorderSpec(style, twips, side.Color, colors);
    return out;
}

} // namespace dv
