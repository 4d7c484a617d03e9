#include "app/core/date_text.h"

#include "app/core/date_pattern.h"

#include <QStringList>

#include <array>
#include <optional>

namespace bv {

namespace {

const char *const DateStylePatterns[DateStyleCount] = {
    "c",        "dddd d mmm yy", "dddddd",   "ddddd",    "dddd",     "ddd d mmm yy",
    "mmm d yy", "yy mmm d",      "d mmm yy", "dd/mm/yy", "mm/dd/yy", "yy/mm/dd",
};

// Years of one or two digits fall within this many years of the current year, either side.
constexpr int TwoDigitYearCenturyWindow = 50;

enum class DateOrder { DMY, MDY, YMD };

// The order of day, month and year in the locale's short date format.
DateOrder OrderOf(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype year = format.indexOf(QLatin1Char('y'));
    if (year >= 0 && (day < 0 || year < day) && (month < 0 || year < month))
        return DateOrder::YMD;
    if (month >= 0 && day >= 0 && month < day)
        return DateOrder::MDY;
    return DateOrder::DMY;
}

struct Number
{
    int value = 0;
    int digits = 0;
};

struct ScannedDate
{
    std::array<Number, 3> numbers{};
    int count = 0;
};

// Reads the two or three numbers of a date text: blanks around them, one separator between them and
// an optional separator at the end. Each number has one to four digits.
std::optional<ScannedDate> ScanNumbers(QStringView text, QChar separator)
{
    ScannedDate scanned;
    auto &[numbers, count] = scanned;
    qsizetype pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == QLatin1Char(' '))
            ++pos;
    };
    while (true) {
        skipBlanks();
        Number n;
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128 && n.digits < 4) {
            n.value = n.value * 10 + (text[pos].unicode() - '0');
            ++n.digits;
            ++pos;
        }
        if (n.digits == 0 || count == 3)
            return std::nullopt;
        numbers[static_cast<size_t>(count++)] = n;
        skipBlanks();
        if (pos < text.size() && text[pos] == separator) {
            ++pos;
            skipBlanks();
            if (pos == text.size() && count >= 2)
                break;
            continue;
        }
        break;
    }
    if (pos != text.size() || count < 2)
        return std::nullopt;
    return scanned;
}

int CurrentYear()
{
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    return year;
}

int ExpandYear(Number year)
{
    if (year.value > 99 || year.digits > 2)
        return year.value;
    const int centuryBase = CurrentYear() - TwoDigitYearCenturyWindow;
    int expanded = year.value + centuryBase / 100 * 100;
    if (expanded < centuryBase)
        expanded += 100;
    return expanded;
}

// The locale's short date format when it writes dates in numbers only; otherwise (the C locale
// writes "2 Jan 2025") day, month and year as numbers in the locale's order, joined by the
// separator TextToDate reads, so that every date written can be read back.
QString NumericShortDateFormat(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("MMM")) && !format.contains(QLatin1String("ddd")))
        return format;
    const QString separator = DateSeparator(locale);
    QStringList parts;
    switch (OrderOf(locale)) {
    case DateOrder::YMD:
        parts = {QStringLiteral("yyyy"), QStringLiteral("MM"), QStringLiteral("dd")};
        break;
    case DateOrder::MDY:
        parts = {QStringLiteral("MM"), QStringLiteral("dd"), QStringLiteral("yyyy")};
        break;
    case DateOrder::DMY:
        parts = {QStringLiteral("dd"), QStringLiteral("MM"), QStringLiteral("yyyy")};
        break;
    }
    return parts.join(separator);
}

} // namespace

QString FormatDateStyle(int style, TDateTime date, const QLocale &locale)
{
    if (date <= 1.0)
        return QStringLiteral("Never");
    if (style < 0 || style >= DateStyleCount)
        return {};
    return FormatDatePattern(QString::fromLatin1(DateStylePatterns[style]), date, locale);
}

QString NormalizeDateText(const QString &text, const QLocale &locale)
{
    const QChar separator = DateSeparator(locale);
    if (text.contains(separator))
        return text;
    if (text.size() <= 2)
        return {};
    QString out = text;
    out.insert(2, separator);
    if (out.size() > 5)
        out.insert(5, separator);
    return out;
}

QString DateToText(TDateTime date, const QLocale &locale)
{
    if (date <= 1.0)
        return {};
    return locale.toString(ToQDate(date), NumericShortDateFormat(locale));
}

TDateTime TextToDate(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return 0.0;
    const auto scanned = ScanNumbers(NormalizeDateText(text, locale), DateSeparator(locale));
    if (!scanned)
        return 0.0;
    const auto [a, b, c] = scanned->numbers;
    const int count = scanned->count;
    int year = 0, month = 0, day = 0;
    switch (OrderOf(locale)) {
    case DateOrder::YMD:
        if (count == 3) {
            year = ExpandYear(a);
            month = b.value;
            day = c.value;
        } else {
            year = CurrentYear();
            month = a.value;
            day = b.value;
        }
        break;
    case DateOrder::MDY:
        month = a.value;
        day = b.value;
        year = count == 3 ? ExpandYear(c) : CurrentYear();
        break;
    case DateOrder::DMY:
        day = a.value;
        month = b.value;
        year = count == 3 ? ExpandYear(c) : CurrentYear();
        break;
    }
    TDateTime result = 0.0;
    return TryEncodeDate(year, month, day, result) ? result : 0.0;
}

} // namespace bv
