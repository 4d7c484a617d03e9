#pragma once

#include <QByteArrayView>

namespace bv {

// Compares two 8-bit texts without regard to the case of the ASCII letters a..z: both are read
// with those letters in upper case and compared byte by byte as unsigned values; when one is a
// prefix of the other, the shorter comes first. Negative, zero or positive like strcmp. Other
// letters (accented ones included) compare by their byte values.
int CompareText(QByteArrayView a, QByteArrayView b);

} // namespace bv
