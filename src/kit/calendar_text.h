#pragma once

#include <QString>

// Texts of the month calendar, from the current locale (QLocale's default, the system's unless
// the program set another).
namespace kit {

// "<month name> <year>", with the long or the short month name.
QString MonthTitle(int year, int month, bool shortName = false);

// The short name of the weekday in calendar column 0 .. 6 (Sunday first).
QString ShortDayName(int column);

} // namespace kit
