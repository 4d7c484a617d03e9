#pragma once

#include <QByteArray>

namespace dv {

// Text of the Symbol font for an HTML page: each character becomes the entity of the symbol it shows (or a
// plain character); codes 127 to 160 and those outside 32 to 254 give nothing. unicode: the text is UTF-16
// (units from F000 are taken less F000). "&", "<" and ">" become entities; the degree sign is written in UTF-8
// for a UTF-8 page. xml writes numeric character references instead of named entities (the degree sign too).
QByteArray HTMLSymbolFontText(const QByteArray &text, bool unicode, bool utf8, bool xml = false);

} // namespace dv
