#include "kit/calendar_text.h"

#include <QLocale>

namespace kit {

QString MonthTitle(int year, int month, bool shortName)
{
    const QString name = QLocale().monthName(month, shortName ? QLocale::ShortFormat : QLocale::LongFormat);
    return QStringLiteral("%1 %2").arg(name).arg(year);
}

QString ShortDayName(int column)
{
    // Qt numbers the weekdays from Monday = 1 to Sunday = 7.
    return QLocale().dayName(column == 0 ? 7 : column, QLocale::ShortFormat);
}

} // namespace kit
