#pragma once

#include "base/date_time.h"

#include <QLocale>
#include <QString>

namespace bv {

// Number of date styles of the setting that chooses how lists show dates.
constexpr int DateStyleCount = 12;

// A date in one of the twelve list styles: "Never" for a date of 1.0 or less (no date), an empty
// text for a style outside 0..11.
QString FormatDateStyle(int style, TDateTime date, const QLocale &locale = QLocale());

// A date typed without separators gets them: unless the text already holds the locale's date
// separator, one goes after the second character and, once the text is longer than five, another
// after the fifth ("010224" becomes "01/02/24"). A text of at most two characters gives an empty text.
QString NormalizeDateText(const QString &text, const QLocale &locale = QLocale());

// The date in the locale's short date format, in numbers only where that format names the month
// or the day (as the C locale's does), so that TextToDate reads it back; empty for a date of 1.0
// or less.
QString DateToText(TDateTime date, const QLocale &locale = QLocale());

// A typed date, read in the day, month and year order of the locale's short date format after
// NormalizeDateText: two or three numbers; without a year the current year; a year of one or two
// digits falls within 50 years of the current year. 0 for an empty text or one that does not parse.
TDateTime TextToDate(const QString &text, const QLocale &locale = QLocale());

} // namespace bv
