/*
 * Pins TDateTime, a day count in a double: day 0 is 1899-12-30, the whole part picks the day and
 * the size of the fraction gives the time, also below zero. The tests go from dates and times to
 * the conversions from and to Qt types, and at last to Now and Date, which read whichever clock is
 * installed. Encoding throws on impossible fields, or returns false in the Try form, while
 * decoding a date outside the years 1 to 9999 gives zeros or an invalid Qt value.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace bv;

namespace {

struct Ymd
{
    int y, m, d;
};

Ymd DecodedDate(TDateTime value)
{
    Ymd r{};
    DecodeDate(value, r.y, r.m, r.d);
    return r;
}

struct Hms
{
    int h, mi, s, ms;
};

Hms DecodedTime(TDateTime value)
{
    Hms r{};
    DecodeTime(value, r.h, r.mi, r.s, r.ms);
    return r;
}

} // namespace

TEST(DateTime, EncodesAndDecodesDatesAroundTheEpoch)
{
    const struct
    {
        int y, m, d;
        double days;
    } cases[] = {
        {1899, 12, 30, 0},  {1899, 12, 31, 1},       {1900, 1, 1, 2},       {1899, 12, 29, -1},
        {1899, 1, 1, -363}, {1900, 3, 1, 61},        {2000, 1, 1, 36526},   {2024, 2, 29, 45351},
        {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1752, 9, 14, -53797}, {1600, 2, 29, -109512},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        const Ymd back = DecodedDate(c.days);
        EXPECT_EQ(back.y, c.y);
        EXPECT_EQ(back.m, c.m);
        EXPECT_EQ(back.d, c.d);
        EXPECT_EQ(ToQDate(c.days), QDate(c.y, c.m, c.d));
        EXPECT_EQ(FromQDate(QDate(c.y, c.m, c.d)), c.days);
    }
}

// The sign belongs to the day alone: -1.25 is day -1, 1899-12-29, plus a quarter day forward, so
// 06:00. Composing is therefore not a plain sum, since -1 + 0.25 would give -0.75; below zero the
// fraction is subtracted.
TEST(DateTime, NegativeValuesKeepTheDayAndCountTheTimeForward)
{
    const struct
    {
        double value;
        Ymd date;
        Hms time;
    } cases[] = {
        {-1.25, {1899, 12, 29}, {6, 0, 0, 0}},
        {-2.75, {1899, 12, 28}, {18, 0, 0, 0}},
        {1.25, {1899, 12, 31}, {6, 0, 0, 0}},
        {-367.5, {1898, 12, 28}, {12, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const Ymd d = DecodedDate(c.value);
        const Hms t = DecodedTime(c.value);
        EXPECT_EQ(QDate(d.y, d.m, d.d), QDate(c.date.y, c.date.m, c.date.d)) << c.value;
        EXPECT_EQ(QTime(t.h, t.mi, t.s, t.ms), QTime(c.time.h, c.time.mi, c.time.s, c.time.ms)) << c.value;
        EXPECT_EQ(ComposeDateTime(EncodeDate(c.date.y, c.date.m, c.date.d),
                                  EncodeTime(c.time.h, c.time.mi, c.time.s, c.time.ms)),
                  c.value);
    }
}

TEST(DateTime, MinusAHalfIsNoonOfTheEpochDay)
{
    // Day 0 has no sign, so -0.5 and 0.5 name the same moment.
    const Ymd d = DecodedDate(-0.5);
    const Hms t = DecodedTime(-0.5);
    EXPECT_EQ(QDate(d.y, d.m, d.d), QDate(1899, 12, 30));
    EXPECT_EQ(QTime(t.h, t.mi, t.s, t.ms), QTime(12, 0));
    EXPECT_EQ(ToQDateTime(-0.5), ToQDateTime(0.5));
}

TEST(DateTime, RejectsImpossibleDatesAndTimes)
{
    // Years run from 1 to 9999, and a century is a leap year only when divisible by 400, so
    // 1900-02-29 and 2100-02-29 do not exist.
    const Ymd badDates[] = {{1900, 2, 29}, {2100, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                            {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}, {-5, 1, 1}};
    for (const auto &c : badDates) {
        // A marker value, to see that a failed TryEncodeDate leaves its output as it was.
        TDateTime out = 42;
        EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, out)) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(out, 42);
        EXPECT_THROW(EncodeDate(c.y, c.m, c.d), std::invalid_argument);
    }
    const Hms badTimes[] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto &c : badTimes)
        EXPECT_THROW(EncodeTime(c.h, c.mi, c.s, c.ms), std::invalid_argument) << c.h << ":" << c.mi;
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    const struct
    {
        int year;
        bool leap;
    } years[] = {{1900, false}, {2000, true}, {2100, false}, {2024, true}, {2023, false}, {1600, true}, {4, true}};
    for (const auto &c : years) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    EXPECT_EQ(DaysInMonth(2023, 1), 31);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
    // Month 13 gives 0 days and no exception, unlike EncodeDate.
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

// The date must follow the rounding of the time. The value 0.999999999 lies 0.0864 ms before
// midnight, so the time becomes 00:00 and the day moves on to 1899-12-31; with the time rounded
// alone, the moment would land a full day early. At 0.99999999 the gap is 0.864 ms, which still
// rounds to 999 ms of the same day.
TEST(DateTime, DecodeTimeRoundsToTheMillisecondWithoutReaching24Hours)
{
    const struct
    {
        double value;
        Hms time;
        Ymd date;
    } cases[] = {
        {0.5, {12, 0, 0, 0}, {1899, 12, 30}},
        {0.999999999, {0, 0, 0, 0}, {1899, 12, 31}},     // 23:59:59.99991 rounds into the next day
        {0.99999999, {23, 59, 59, 999}, {1899, 12, 30}}, // 23:59:59.99914
        {45000.75, {18, 0, 0, 0}, {2023, 3, 15}},
        {1.0 / 86400000 * 1234, {0, 0, 1, 234}, {1899, 12, 30}},
        {2958465.9999999999, {0, 0, 0, 0}, {0, 0, 0}}, // rounds past 9999-12-31
    };
    for (const auto &c : cases) {
        const Hms t = DecodedTime(c.value);
        EXPECT_LT(t.h, 24);
        EXPECT_EQ(QTime(t.h, t.mi, t.s, t.ms), QTime(c.time.h, c.time.mi, c.time.s, c.time.ms)) << c.value;
        const Ymd d = DecodedDate(c.value);
        EXPECT_EQ(d.y, c.date.y) << c.value;
        EXPECT_EQ(d.m, c.date.m) << c.value;
        EXPECT_EQ(d.d, c.date.d) << c.value;
    }
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000);
}

TEST(DateTime, ValuesOutsideTheRangeDecodeToZeros)
{
    // The first two are the days just beyond the ends, -693593 and 2958465. The huge ones fit no
    // integer type, so the range has to be checked before a conversion, and NaN compares false
    // with both limits, so asking whether it is too small or too large does not catch it.
    const double cases[] = {-693594.0,
                            2958466.0,
                            1e300,
                            -1e300,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (double value : cases) {
        const Ymd d = DecodedDate(value);
        EXPECT_EQ(d.y, 0) << value;
        EXPECT_EQ(d.m, 0) << value;
        EXPECT_EQ(d.d, 0) << value;
        EXPECT_FALSE(ToQDate(value).isValid()) << value;
        EXPECT_FALSE(ToQDateTime(value).isValid()) << value;
        EXPECT_EQ(DayOfWeek(value), 0) << value;
    }
}

TEST(DateTime, DayOfWeekStartsOnSunday)
{
    const struct
    {
        Ymd date;
        int dow;
    } cases[] = {
        {{1899, 12, 30}, 7}, {{1899, 12, 31}, 1}, {{1900, 1, 1}, 2},   {{2024, 5, 17}, 6},
        {{1899, 12, 24}, 1}, {{1, 1, 1}, 2},      {{9999, 12, 31}, 6},
    };
    for (const auto &c : cases) {
        const TDateTime day = EncodeDate(c.date.y, c.date.m, c.date.d);
        EXPECT_EQ(DayOfWeek(day), c.dow) << c.date.y << "-" << c.date.m << "-" << c.date.d;
        // The time must not move the weekday, also below zero: 1899-12-24 is day -6, and with 0.75
        // it becomes -6.75. Rounding that down would give day -7, a Saturday, where cutting off
        // the fraction keeps the Sunday.
        EXPECT_EQ(DayOfWeek(ComposeDateTime(day, 0.75)), c.dow);
        // Qt counts Monday = 1 .. Sunday = 7.
        EXPECT_EQ(DayOfWeek(day), QDate(c.date.y, c.date.m, c.date.d).dayOfWeek() % 7 + 1);
    }
}

TEST(DateTime, QDateTimeRoundTripsWithoutShifting)
{
    const QDateTime cases[] = {
        QDateTime(QDate(2024, 3, 31), QTime(1, 30, 15, 250)), QDateTime(QDate(1899, 12, 29), QTime(6, 0)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),          QDateTime(QDate(1850, 7, 4), QTime(23, 59, 59, 999)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0, 0, 1)),   QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 1)),
    };
    for (const QDateTime &dt : cases) {
        // Neighbouring doubles near 9999-12-31 are about 0.04 ms apart, so a single millisecond
        // survives the way there and back.
        const TDateTime value = FromQDateTime(dt);
        const QDateTime back = ToQDateTime(value);
        EXPECT_EQ(back.date(), dt.date()) << dt.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(back.time(), dt.time()) << dt.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    }
    EXPECT_EQ(FromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // The date and time are read as shown, whatever zone the value carries.
    EXPECT_EQ(FromQDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC)), 36526.5);
    // An invalid QDateTime becomes 0.0, the same number as midnight of 1899-12-30, so the two
    // cannot be told apart afterwards.
    EXPECT_EQ(FromQDateTime(QDateTime()), 0.0);
    EXPECT_EQ(FromQDate(QDate()), 0.0);
}

TEST(DateTime, NowAndDateFollowTheInstalledClock)
{
    FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(18, 0)));
    {
        ScopedClock scope(clock);
        EXPECT_EQ(Now(), EncodeDate(2024, 2, 29) + 0.75);
        EXPECT_EQ(Date(), EncodeDate(2024, 2, 29));
        clock.Advance(7 * 3600 * 1000);
        EXPECT_EQ(Now(), EncodeDate(2024, 3, 1) + 1.0 / 24);
        EXPECT_EQ(Date(), EncodeDate(2024, 3, 1));
        clock.Set(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
        EXPECT_EQ(Now(), -1.25);
        // The time is cut off towards zero; rounding -1.25 down would give -2, the day before.
        EXPECT_EQ(Date(), -1.0);
    }
    // Back on the system clock.
    EXPECT_NE(&CurrentClock(), &clock);
    const TDateTime before = FromQDateTime(QDateTime::currentDateTime());
    const TDateTime now = Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 1.0 / 24);

    // The clock still stands at 1899-12-29 06:00 from above. It is a local of this test, so
    // SetClock(nullptr) has to put the system clock back before it goes out of scope.
    SetClock(&clock);
    EXPECT_EQ(Now(), -1.25);
    SetClock(nullptr);
    EXPECT_NE(Now(), -1.25);
}
