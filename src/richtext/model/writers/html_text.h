#pragma once

#include <QByteArray>

namespace dv {

// "&", "<" and ">" as entities (text of elements that are not item text, such as the title).
QByteArray HTMLEscapeMarkup(const QByteArray &text);

// In each of these, xml writes the no-break space as "&#160;" (an XML page knows no "&nbsp;").

// 8-bit text for an HTML page. Unless raw (the text is HTML code), "&", "<" and ">" become entities and every
// run of n blanks becomes n-1 "&nbsp;" and one blank.
QByteArray HTMLEscapeText(const QByteArray &text, bool raw, bool xml = false);

// UTF-16 text (low byte first) for an 8-bit page: ASCII as it is (escaped unless raw), U+00A0 as "&nbsp;", every
// other unit as a numeric character reference. A blank is "&nbsp;" when it is first or last or follows a blank
// kept as a blank, so that runs of blanks alternate.
QByteArray HTMLUnicodeEntities(const QByteArray &utf16, bool raw, bool xml = false);

// UTF-16 text for a UTF-8 page: raw text is only encoded; otherwise "&", "<", ">" and U+00A0 become entities and
// blanks alternate as above.
QByteArray HTMLUnicodeUTF8(const QByteArray &utf16, bool raw, bool xml = false);

} // namespace dv
