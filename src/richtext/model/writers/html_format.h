#pragma once

#include <QByteArray>

#include <cstdint>

namespace dv {

// The text wrapped in double quotes in the CSS dialect with XHTML, unless it already starts and ends with one.
QByteArray FormatHTMLAttrValue(const QByteArray &text, uint16_t options, bool cssDialect);
// An attribute without value: name="name" in the CSS dialect with XHTML, else the name alone.
QByteArray HTMLAttributeWithoutValue(const QByteArray &name, uint16_t options, bool cssDialect);
// A text placed between the double quotes of an attribute: "&", "<" and double quotes become entities, so that
// the text cannot end the attribute and reads back as it stands (in HTML and in XML).
QByteArray HTMLQuotedAttributeText(const QByteArray &text);
// The style attribute of CSS declarations (whose texts are already escaped for an attribute): " style=\"...\""
// with the declarations as they are, without braces (browsers ignore a style attribute that holds a rule block);
// nothing for no declarations.
QByteArray HTMLStyleAttribute(const QByteArray &declarations);
// The font tag size (1 to 7) of a size in points.
int HTMLFontSize(int points);
// The character-set name of a font charset; empty for a charset that declares none.
QByteArray HTMLCharsetName(uint8_t charset);
// Every "%" followed by two hexadecimal digits becomes the byte of that value.
QByteArray DecodeURLEscapes(const QByteArray &text);

} // namespace dv
