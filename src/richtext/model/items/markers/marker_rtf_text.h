#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// Marker texts in RTF.

// 8-bit text with "\", "{" and "}" escaped and bytes from 128 as "\'hh".
QByteArray RTFEscapedText(const QByteArray &text);
// UTF-16 text as "\uN" keywords (N signed 16-bit); with duplicate each is followed by "?" for readers without
// Unicode, else by a blank that ends the keyword.
QByteArray RTFUnicodeText(const QString &text, bool duplicate);

} // namespace dv
