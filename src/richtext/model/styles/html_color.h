#pragma once

#include "base/color.h"

#include <QByteArray>

namespace dv {

// "#" and the red, green and blue values as two lower-case hexadecimal digits each; clWindowText counts as
// black, other system colours are resolved; clNone gives an empty text. quoted: in double quotes.
QByteArray FormatHTMLColor(bv::TColor color, bool quoted = false);
// The CSS value of a colour: "transparent" for clNone, otherwise FormatHTMLColor.
QByteArray FormatCSSColor(bv::TColor color);

} // namespace dv
