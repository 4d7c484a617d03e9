#pragma once

#include <QLocale>
#include <QString>

namespace bv {

// A byte count as text with one decimal in the largest unit it reaches: "1023 b", "1.0 k", "1.5 M",
// "2.0 G" (the decimal separator is the locale's). Counts are 64-bit, so memory sizes of 2 GiB and
// more format like any other; a negative count gives an empty text.
QString FormatByteSize(qint64 bytes, const QLocale &locale = QLocale());

// The same in whole units, rounded down: "1023 b", "1023 kb", "4 MB", "16 GB".
QString FormatByteSizeInt(qint64 bytes);

} // namespace bv
