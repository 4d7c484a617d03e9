#pragma once

#include "platform/font.h"
#include "richtext/model/styles/font_info_types.h"

#include <QString>

namespace dv {

// "B", "I", "U", "S" for bold, italic, underline and strike-out, in this order; empty for none.
QString FontStylesToLetters(TFontStyles styles);
// The letters B, I, U, S in either case set their styles; every other character is ignored.
TFontStyles LettersToFontStyles(const QString &text);

// A font as one key-value text: "name,height,styles,pitch,colour,charset", the colour as its name (clRed)
// or "$" and eight hexadecimal digits.
QString FontToIniText(const bv::platform::TFont &font);
// Sets the fields of font that text holds (fields beyond the sixth are ignored); a field that should be a
// number and is not raises EConvertError, leaving the fields before it set.
void IniTextToFont(const QString &text, bv::platform::TFont &font);

} // namespace dv
