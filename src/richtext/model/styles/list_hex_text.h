#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// Hexadecimal text forms of byte and UTF-16 strings, as the stored styles carry marker texts and pictures.

// Every byte as two upper-case hexadecimal digits.
QByteArray StringToHex(const QByteArray &bytes);
// Pairs of hexadecimal digits (either case) back into bytes: empty for an odd length; decoding stops at the
// first pair that is not two digits, keeping the bytes before it.
QByteArray HexToString(const QByteArray &text);
// Every UTF-16 unit as four upper-case hexadecimal digits, most significant first.
QByteArray WideStringToHex(const QString &text);
// Groups of four hexadecimal digits back into UTF-16 units: empty when the length is no multiple of 4;
// decoding stops at the first group holding anything but digits, keeping the units before it.
QString HexToWideString(const QByteArray &text);

} // namespace dv
