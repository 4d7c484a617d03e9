/*
 * Checks the conversions between values and display text: byte counts, the kernel's memory report,
 * and dates in both directions. The work is done mostly by tables whose rows name their own
 * locale, so the machine's settings do not decide a result. Text functions answer refused input
 * with an empty string and TextToDate answers it with 0.0, so such rows sit beside the valid ones.
 * Parsing that depends on the current year runs in a fixture with a fixed clock. Rows print their
 * inputs on failure, which identifies the row inside the loop.
 */
#include "app/core/byte_size_text.h"
#include "app/core/date_pattern.h"
#include "app/core/date_text.h"
#include "app/core/memory_status.h"

#include "base/date_time.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// The four locales differ in field order, separator and year width, so the same digits can mean
// different days: 5/1/24 is 5 January here, while the American form of that day is 1/5/24.
const QLocale British(QLocale::English, QLocale::UnitedKingdom); // dd/MM/yyyy
const QLocale American(QLocale::English, QLocale::UnitedStates); // M/d/yy
const QLocale German(QLocale::German, QLocale::Germany);         // dd.MM.yy
const QLocale Swedish(QLocale::Swedish, QLocale::Sweden);        // yyyy-MM-dd

// Friday 5 January 2024, 18:30:15.
const TDateTime FridayEvening = EncodeDate(2024, 1, 5) + EncodeTime(18, 30, 15, 0);
// A whole number of days, with no time fraction. Style 0 then leaves the time out and gives
// "05/01/2024" alone.
const TDateTime FridayMidnight = EncodeDate(2024, 1, 5);

// Sets today to 15 June 2024. Text without a year takes its year from the clock ("5/1" becomes 5
// January 2024), and two-digit years are placed around it, so those rows would change with the
// calendar otherwise.
struct TodayFixture : ::testing::Test
{
    FixedClock clock{QDateTime(QDate(2024, 6, 15), QTime(12, 0))};
    // Declared after the clock it uses, so it is constructed later and destroyed first. Swapping
    // the two members would break that order.
    ScopedClock scoped{clock};
};

} // namespace

TEST(ByteSizeText, FormatByteSizeTable)
{
    const struct
    {
        // Must be 64 bits wide, since the last rows exceed what 32 bits hold.
        qint64 bytes;
        const char *british, *german, *whole;
    } cases[] = {
        {-1, "", "", ""},
        {0, "0 b", "0 b", "0 b"},
        {1023, "1023 b", "1023 b", "1023 b"},
        {1024, "1.0 k", "1,0 k", "1 kb"},
        {1536, "1.5 k", "1,5 k", "1 kb"},
        {1048575, "1024.0 k", "1024,0 k", "1023 kb"},
        {1048576, "1.0 M", "1,0 M", "1 MB"},
        {5 * 1048576 + 104858, "5.1 M", "5,1 M", "5 MB"},
        {1073741823, "1024.0 M", "1024,0 M", "1023 MB"},
        {1073741824, "1.0 G", "1,0 G", "1 GB"},
        // Memory sizes beyond 32 bits.
        {2147483648LL, "2.0 G", "2,0 G", "2 GB"},
        {17179869184LL + 536870912LL, "16.5 G", "16,5 G", "16 GB"},
        {2199023255552LL, "2048.0 G", "2048,0 G", "2048 GB"},
    };
    // The unit is chosen from the exact count before rounding. 1048575 is one byte short of a
    // megabyte, so it stays in k and its 1023.999 rounds up to "1024.0 k". Above G there is no
    // larger unit, hence "2048.0 G".
    for (const auto &c : cases) {
        EXPECT_EQ(FormatByteSize(c.bytes, British), QString::fromLatin1(c.british)) << c.bytes;
        EXPECT_EQ(FormatByteSize(c.bytes, German), QString::fromLatin1(c.german)) << c.bytes;
        // The whole-number form cuts the fraction off instead of rounding: 1536 bytes give "1 kb"
        // and 1048575 give "1023 kb". It takes no locale, so one expected text serves both
        // languages.
        EXPECT_EQ(FormatByteSizeInt(c.bytes), QString::fromLatin1(c.whole)) << c.bytes;
    }
}

TEST(MemoryStatus, ReadsTheKernelReportInBytes)
{
    const QByteArray memInfo = "MemTotal:       16318412 kB\n"
                               "MemFree:         1000000 kB\n"
                               "MemAvailable:    8000000 kB\n"
                               "SwapTotal:       2097148 kB\n"
                               "SwapFree:        2000000 kB\n";
    const TMemoryStatus status = ParseMemInfo(memInfo);
    // The report counts in units of 1024 bytes, so each figure is multiplied before it is stored.
    EXPECT_EQ(status.TotalPhysical, 16318412LL * 1024);
    EXPECT_EQ(status.AvailPhysical, 8000000LL * 1024);
    // Available virtual memory is MemAvailable plus SwapFree: 8000000 + 2000000 = 10000000 units.
    // MemFree does not enter any figure.
    EXPECT_EQ(status.AvailVirtual, 10000000LL * 1024);
    // 16318412 / 1048576 is about 15.56, cut to 15.
    EXPECT_EQ(FormatByteSizeInt(status.TotalPhysical), "15 GB");

    // A value that is no number and lines that are absent both yield -1, which keeps "unknown"
    // apart from a real zero. The formatter turns -1 into empty text.
    const TMemoryStatus none = ParseMemInfo("MemTotal: lots\n");
    EXPECT_EQ(none.TotalPhysical, -1);
    EXPECT_EQ(none.AvailPhysical, -1);
    EXPECT_EQ(none.AvailVirtual, -1);
    EXPECT_TRUE(FormatByteSizeInt(none.AvailVirtual).isEmpty());

    // This machine has a memory report with all three figures.
    const TMemoryStatus here = ReadMemoryStatus();
    // Live figures vary from run to run, so only their order is checked. Free swap is added to the
    // available physical memory and cannot be negative, so the virtual figure is at least as
    // large.
    EXPECT_GT(here.TotalPhysical, 0);
    EXPECT_GE(here.TotalPhysical, here.AvailPhysical);
    EXPECT_GE(here.AvailVirtual, here.AvailPhysical);
}

TEST(DateText, FormatDateStyleTable)
{
    const struct
    {
        // Styles run from 0 to 11; the rows with 12 and -1 show that a number outside gives empty
        // text.
        int style;
        QLocale locale;
        // Days counted from 30 December 1899. Values up to and including 1.0 read as "Never",
        // while 1.0001 is already a date, 31/12/1899. 5e7 days lie far beyond the year 9999 and
        // give empty text.
        TDateTime date;
        // Styles 9, 10 and 11 fix the order as day, month or year first with two digits each, and
        // take only the separator from the locale: style 11 gives 24/01/05 in British and 24-01-05
        // in Swedish.
        const char *expected;
    } cases[] = {
        {0, British, FridayEvening, "05/01/2024 18:30:15"},
        {0, British, FridayMidnight, "05/01/2024"},
        {0, American, FridayEvening, "1/5/24 6:30:15 PM"},
        {1, British, FridayEvening, "Friday 5 Jan 24"},
        {2, British, FridayEvening, "Friday, 5 January 2024"},
        {2, American, FridayEvening, "Friday, January 5, 2024"},
        {3, British, FridayEvening, "05/01/2024"},
        {3, German, FridayEvening, "05.01.24"},
        {4, British, FridayEvening, "Friday"},
        {4, German, FridayEvening, "Freitag"},
        {5, British, FridayEvening, "Fri 5 Jan 24"},
        {6, British, FridayEvening, "Jan 5 24"},
        {7, British, FridayEvening, "24 Jan 5"},
        {8, British, FridayEvening, "5 Jan 24"},
        {9, British, FridayEvening, "05/01/24"},
        {9, German, FridayEvening, "05.01.24"},
        {10, British, FridayEvening, "01/05/24"},
        {11, British, FridayEvening, "24/01/05"},
        {11, Swedish, FridayEvening, "24-01-05"},
        {9, British, EncodeDate(1999, 12, 31), "31/12/99"},
        {9, British, EncodeDate(2005, 3, 7), "07/03/05"},
        {3, British, 1.0, "Never"},
        {3, British, 0.0, "Never"},
        {3, British, -5.0, "Never"},
        {3, British, 1.0001, "31/12/1899"},
        {12, British, FridayEvening, ""},
        {-1, British, FridayEvening, ""},
        {3, British, 5e7, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateStyle(c.style, c.date, c.locale), QString::fromLatin1(c.expected))
            << c.style << " " << c.locale.name().toStdString() << " " << c.date;
}

TEST(DateText, DateSeparatorComesFromTheShortFormat)
{
    EXPECT_EQ(DateSeparator(British), QLatin1Char('/'));
    EXPECT_EQ(DateSeparator(German), QLatin1Char('.'));
    EXPECT_EQ(DateSeparator(Swedish), QLatin1Char('-'));
    // The slashes of a pattern become the locale's separator, here dots. Single quotes have no
    // special meaning and are copied to the result together with the x.
    EXPECT_EQ(FormatDatePattern(u"dd/mm/yyyy 'x'", FridayEvening, German), "05.01.2024 'x'");
}

TEST(DateText, NormalizeDateTextTable)
{
    // Text without the locale's separator gets one after its second and fourth characters, so
    // "12345" becomes "12/34/5". Two characters or fewer give empty text.
    const struct
    {
        const char *text;
        QLocale locale;
        // The split counts characters, not digits. "1/2/24" holds no German separator, so it is
        // cut into "1/", "2/" and "24" and becomes "1/.2/.24", which TextToDate then refuses.
        const char *expected;
    } cases[] = {
        {"010224", British, "01/02/24"},
        {"01022024", British, "01/02/2024"},
        {"0102", British, "01/02"},
        {"123", British, "12/3"},
        {"12345", British, "12/34/5"},
        {"12", British, ""},
        {"", British, ""},
        {"1/2/24", British, "1/2/24"},
        {"010224", German, "01.02.24"},
        {"1.2.24", German, "1.2.24"},
        {"1/2/24", German, "1/.2/.24"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeDateText(QString::fromLatin1(c.text), c.locale), QString::fromLatin1(c.expected))
            << c.text << " " << c.locale.name().toStdString();
}

TEST_F(TodayFixture, TextToDateTable)
{
    const struct
    {
        const char *text;
        QLocale locale;
        // Whole days are exact in a double, so they can be compared with EXPECT_EQ. Year 73 is 49
        // years ahead of 2024 and becomes 2073; 74 would be 50 ahead and becomes 1974. Four digits
        // are taken as written, so "0075" is the year 75.
        TDateTime expected;
    } cases[] = {
        {"05/01/2024", British, EncodeDate(2024, 1, 5)},
        {"5/1/24", British, EncodeDate(2024, 1, 5)},
        {"050124", British, EncodeDate(2024, 1, 5)},
        {" 5 / 1 / 24 ", British, EncodeDate(2024, 1, 5)},
        {"5/1/24/", British, EncodeDate(2024, 1, 5)},
        {"5/1", British, EncodeDate(2024, 1, 5)},
        {"1/5/24", American, EncodeDate(2024, 1, 5)},
        {"010524", American, EncodeDate(2024, 1, 5)},
        {"05.01.24", German, EncodeDate(2024, 1, 5)},
        {"2024-01-05", Swedish, EncodeDate(2024, 1, 5)},
        {"01-05", Swedish, EncodeDate(2024, 1, 5)},
        // Two-digit years within 50 years of 2024.
        {"1/1/73", British, EncodeDate(2073, 1, 1)},
        {"1/1/74", British, EncodeDate(1974, 1, 1)},
        {"1/1/99", British, EncodeDate(1999, 1, 1)},
        {"1/1/00", British, EncodeDate(2000, 1, 1)},
        {"1/1/0075", British, EncodeDate(75, 1, 1)},
        {"29/2/2023", British, 0.0},
        {"29/2/2024", British, EncodeDate(2024, 2, 29)},
        {"32/1/24", British, 0.0},
        {"1/13/24", British, 0.0},
        {"", British, 0.0},
        {"12", British, 0.0},
        {"abc", British, 0.0},
        {"1/2/3/4", British, 0.0},
        {"1//2", British, 0.0},
        {"5/1/24x", British, 0.0},
        {"12345/1/24", British, 0.0},
        {"5/1/24", German, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToDate(QString::fromLatin1(c.text), c.locale), c.expected)
            << c.text << " " << c.locale.name().toStdString();
}

TEST(DateText, DateToTextRoundTripsThroughTextToDate)
{
    // The time of day is dropped, so a round trip keeps the day only.
    EXPECT_EQ(DateToText(FridayEvening, British), "05/01/2024");
    EXPECT_EQ(DateToText(FridayEvening, American), "1/5/24");
    // Unlike FormatDateStyle, which says "Never" for this value, the editing form is empty, and
    // TextToDate reads empty text as 0.0.
    EXPECT_TRUE(DateToText(1.0, British).isEmpty());
    // The C locale's short format names the month ("23 Nov 2031"): the editor would store no date.
    EXPECT_EQ(DateToText(FridayEvening, QLocale::c()), "05/01/2024");
    // No fixed clock is installed here. German and American write the year as 31, so reading back
    // 2031 relies on the current year being within about 50 years of it.
    for (const QLocale &locale : {British, American, German, Swedish, QLocale::c()}) {
        const TDateTime date = EncodeDate(2031, 11, 23);
        EXPECT_EQ(TextToDate(DateToText(date, locale), locale), date) << locale.name().toStdString();
    }
}
