/*
 * Expands a date pattern from left to right into text. FormatDatePattern measures runs of equal
 * letters and hands a day, month or year run to its part function, where the run length picks the
 * form; other characters are handled one at a time. Names, separators and the locale's own formats
 * come from the QLocale passed in, and no state is kept between calls.
 */
#include "app/core/date_pattern.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace bv {

namespace {

// The locale's long time format without the time zone, which a date-time of ours does not carry.
QString LongTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString DayPart(int count, const QDate &date, const QLocale &locale)
{
    switch (count) {
    case 1:
        return QString::number(date.day());
    case 2:
        return TwoDigits(date.day());
    case 3:
        return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    case 4:
        return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
    case 5:
        return locale.toString(date, QLocale::ShortFormat);
    default:
        return locale.toString(date, QLocale::LongFormat);
    }
}

QString MonthPart(int count, const QDate &date, const QLocale &locale)
{
    switch (count) {
    case 1:
        return QString::number(date.month());
    case 2:
        return TwoDigits(date.month());
    case 3:
        return locale.monthName(date.month(), QLocale::ShortFormat);
    default:
        return locale.monthName(date.month(), QLocale::LongFormat);
    }
}

QString YearPart(int count, const QDate &date)
{
    // The remainder keeps its leading zero: 2005 gives 5, written as 05.
    return count <= 2 ? TwoDigits(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

QChar DateSeparator(const QLocale &locale)
{
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        // Letters, blanks and the quotes around literal text are passed over, so dd.MM.yyyy yields
        // the dot.
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return QLatin1Char('/');
}

QString FormatDatePattern(QStringView pattern, TDateTime value, const QLocale &locale)
{
    const QDateTime dateTime = ToQDateTime(value);
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar letter = pattern[i].toLower();
        qsizetype run = 1;
        // Case is ignored within a run, so "Dd" counts as two.
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter)
            ++run;
        const int count = static_cast<int>(run);
        if (letter == QLatin1Char('d')) {
            // Runs longer than six letters are consumed whole and give one long date.
            out += DayPart(std::min(count, 6), date, locale);
        } else if (letter == QLatin1Char('m')) {
            out += MonthPart(count, date, locale);
        } else if (letter == QLatin1Char('y')) {
            out += YearPart(count, date);
        } else if (letter == QLatin1Char('c')) {
            out += locale.toString(date, QLocale::ShortFormat);
            // Midnight counts as no time of day, so only the date is written.
            if (dateTime.time() != QTime(0, 0))
                out += QLatin1Char(' ') + locale.toString(dateTime.time(), LongTimeFormat(locale));
            // One letter is consumed at a time, so "cc" writes the value twice.
            run = 1;
        } else if (letter == QLatin1Char('/')) {
            out += DateSeparator(locale);
            run = 1;
        } else {
            // Takes the character from the pattern, since letter has been lowered.
            out += pattern[i];
            run = 1;
        }
        i += run;
    }
    return out;
}

} // namespace bv
