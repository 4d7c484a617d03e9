/*
 * Converts the text of edit fields to integers, floats and dates, and floats and dates back to
 * text. Integers are scanned byte by byte, while floats go through a locale stripped of group
 * separators. Dates are tried as three plain numbers first and then against the locale's format.
 * Floats share PlainNumbers and dates share KitDateFormat in both directions, so reading and
 * writing follow the same rules.
 */
#include "kit/edit_values.h"

#include "base/code_page.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kit {

namespace {

constexpr int kCenturyPivot = 50; // two-digit years below it are 20xx, the others 19xx

// The locale without group separators, in reading and in writing.
QLocale PlainNumbers(const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return plain;
}

// The count of digits decides, not the value: "49" gives 2049 and "50" gives 1950, but "0049"
// stays 49.
int Year(const QString &digits)
{
    const int value = digits.toInt();
    if (digits.size() > 2)
        return value;
    return value < kCenturyPivot ? 2000 + value : 1900 + value;
}

// Three numbers in the order of the format's day, month and year fields.
bool TryNumericDate(const QString &text, const QString &format, TDateTime &out)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*([0-9]{1,4})\\W+([0-9]{1,4})\\W+([0-9]{1,4})\\s*$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return false;
    const qsizetype dayAt = format.indexOf(QLatin1Char('d'));
    const qsizetype monthAt = format.indexOf(QLatin1Char('M'));
    const qsizetype yearAt = format.indexOf(QLatin1Char('y'));
    if (dayAt < 0 || monthAt < 0 || yearAt < 0)
        return false;
    // The rank of a field among the three is its capture group.
    auto group = [&](qsizetype at) {
        return 1 + (at > dayAt ? 1 : 0) + (at > monthAt ? 1 : 0) + (at > yearAt ? 1 : 0);
    };
    // With the format M/d/yyyy, the text 3/4/25 has the month in group 1, the day in 2 and the
    // year in 3, giving 4 March 2025.
    const QString day = match.captured(group(dayAt));
    const QString month = match.captured(group(monthAt));
    const QString year = match.captured(group(yearAt));
    // Refuses 2024-03-05 under a day-first format, where 2024 would land in the day.
    if (day.size() > 2 || month.size() > 2 || year.size() == 3)
        return false;
    return bv::TryEncodeDate(Year(year), month.toInt(), day.toInt(), out);
}

} // namespace

std::optional<int> KitTryTextToInt(const QString &text)
{
    const QByteArray bytes = bv::WideToAnsi(text);
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
        negative = bytes[i++] == '-';
    // Empty text, blanks alone or a lone sign hold no digits and are not a number.
    if (i == bytes.size())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not. Widening
    // before negating avoids overflowing int.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 value = 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value below about 21.5 billion, so qint64 cannot overflow
        // however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

int KitTextToInt(const QString &text)
{
    return KitTryTextToInt(text).value_or(0);
}

std::optional<double> KitTryTextToFloat(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = PlainNumbers(locale).toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double KitTextToFloat(const QString &text, const QLocale &locale)
{
    return KitTryTextToFloat(text, locale).value_or(0.0);
}

QString KitFloatToText(double value, const QLocale &locale)
{
    return PlainNumbers(locale).toString(value, 'g', 15);
}

QString KitDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Without this test both halves of an existing yyyy would be replaced, giving eight letters.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

std::optional<TDateTime> KitTryTextToDate(const QString &text, const QLocale &locale)
{
    const QString format = KitDateFormat(locale);
    TDateTime value = 0;
    if (TryNumericDate(text, format, value))
        return value;
    // Reached by month names, whose letters do not match the numeric pattern, and by days that do
    // not exist, which fail here too.
    const QDate date = locale.toDate(text.trimmed(), format);
    if (!date.isValid())
        return std::nullopt;
    return bv::FromQDate(date);
}

TDateTime KitTextToDate(const QString &text, const QLocale &locale)
{
    return KitTryTextToDate(text, locale).value_or(0.0);
}

QString KitDateToText(TDateTime value, const QLocale &locale)
{
    const QDate date = bv::ToQDate(value);
    return date.isValid() ? locale.toString(date, KitDateFormat(locale)) : QString();
}

} // namespace kit
