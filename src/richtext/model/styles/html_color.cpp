/*
 * Formats colours as HTML and CSS text, with the CSS form building on the HTML one.
 */
#include "richtext/model/styles/html_color.h"

#include "platform/sys_color.h"

namespace dv {

QByteArray FormatHTMLColor(bv::TColor color, bool quoted)
{
    if (color == bv::clNone)
        return QByteArray();
    // clWindowText is tested before ColorToRGB, so the result for it is black whatever the
    // system's colours are.
    const bv::TColor rgb = color == bv::clWindowText ? bv::clBlack : bv::platform::ColorToRGB(color);
    // Padding keeps each part two digits wide: 5 becomes 05.
    const QByteArray text = QByteArray("#") + QByteArray::number(bv::GetRValue(rgb), 16).rightJustified(2, '0') +
                            QByteArray::number(bv::GetGValue(rgb), 16).rightJustified(2, '0') +
                            QByteArray::number(bv::GetBValue(rgb), 16).rightJustified(2, '0');
    return quoted ? '"' + text + '"' : text;
}

QByteArray FormatCSSColor(bv::TColor color)
{
    return color == bv::clNone ? QByteArray("transparent") : FormatHTMLColor(color);
}

} // namespace dv
