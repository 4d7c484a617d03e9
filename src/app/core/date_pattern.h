#pragma once

#include "base/date_time.h"

#include <QLocale>
#include <QString>
#include <QStringView>

namespace bv {

// Formats a date-time with a pattern of these letters (in either case), every other character
// standing for itself:
//   d / dd       day without / with a leading zero      ddd / dddd  abbreviated / full weekday name
//   ddddd        the locale's short date                dddddd      the locale's long date
//   m / mm       month without / with a leading zero    mmm / mmmm  abbreviated / full month name
//   yy           two-digit year                          yyyy        four-digit year
//   c            short date, then the long time unless the time is midnight
//   /            the locale's date separator
// A value outside the dates the program covers gives an empty text.
QString FormatDatePattern(QStringView pattern, TDateTime value, const QLocale &locale);

// The character between day, month and year in the locale's short date format.
QChar DateSeparator(const QLocale &locale);

} // namespace bv
