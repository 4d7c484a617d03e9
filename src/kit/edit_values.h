#pragma once

#include "base/date_time.h"

#include <QLocale>
#include <QString>
#include <optional>

// The conversions behind the typed views of a kit edit's text. Each Try reader gives nothing for
// text it cannot read, and the plain reader 0; each writer gives the text that its reader reads
// back as the same value.
namespace kit {

using bv::TDateTime;

// A decimal 32-bit integer: leading blanks, an optional sign, digits and nothing after them.
// The text is first narrowed to the 8-bit code page, so digits of other scripts are not read.
// Out-of-range numbers read as 0.
std::optional<int> KitTryTextToInt(const QString &text);
int KitTextToInt(const QString &text);

// A float with the locale's decimal separator and an optional exponent, blanks around it
// allowed, no group separators. Infinities and NaN read as 0.
std::optional<double> KitTryTextToFloat(const QString &text, const QLocale &locale = QLocale());
double KitTextToFloat(const QString &text, const QLocale &locale = QLocale());
// Up to 15 significant digits, without group separators.
QString KitFloatToText(double value, const QLocale &locale = QLocale());

// The date format of the locale's short date, with a two-digit year widened to four digits so
// that writing and reading a date keeps its century.
QString KitDateFormat(const QLocale &locale = QLocale());
// A date in the order of the locale's short date: three numbers with any separators (a one- or
// two-digit year means 1950..2049), or the exact format with month names where the locale uses
// them. The result is a whole day; unreadable text and days that do not exist read as 0.
std::optional<TDateTime> KitTryTextToDate(const QString &text, const QLocale &locale = QLocale());
TDateTime KitTextToDate(const QString &text, const QLocale &locale = QLocale());
// The day of value (its time is dropped) in KitDateFormat; empty for a value outside the dates
// the type covers.
QString KitDateToText(TDateTime value, const QLocale &locale = QLocale());

} // namespace kit
