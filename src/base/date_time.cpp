/*
 * Converts between calendar fields, Qt dates and a day count held in a double, and supplies the
 * current time in that form. The decoding functions go through ToTimeStamp, which rounds to the
 * millisecond and checks the range once for them; the encoding side validates fields and joins day
 * and time in ComposeDateTime. Now and Date read a replaceable clock through one shared atomic
 * pointer, where null stands for the system clock.
 */
#include "base/date_time.h"

#include "base/delphi_math.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bv {

namespace {

// A value split into a whole day and the milliseconds of that day, rounded to the millisecond first.
struct TimeStamp
{
    bool valid = false;
    qint64 day = 0;
    qint64 msecOfDay = 0;
};

// Both / and % truncate toward zero, which is what the sign rule needs: -1.25 becomes -108000000
// ms, giving day -1 and remainder -21600000, whose absolute value is 06:00.
TimeStamp ToTimeStamp(TDateTime value)
{
    TimeStamp result;
    // Reject NaN and anything far outside the range before scaling to milliseconds.
    if (!(value > MinDateDay - 2 && value < MaxDateDay + 2))
        return result;
    const qint64 msecs = Round64(value * MSecsPerDay);
    result.day = msecs / MSecsPerDay;
    result.msecOfDay = std::abs(msecs % MSecsPerDay);
    // The first check is loose by two days, so the exact limits are applied here, after rounding:
    // 2958465.999999999 rounds up to day 2958466 and is rejected.
    result.valid = result.day >= MinDateDay && result.day <= MaxDateDay;
    return result;
}

class SystemClock : public Clock
{
public:
    QDateTime CurrentDateTime() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
// Not owned. The atomic protects the pointer only, not the lifetime of the clock behind it.
std::atomic<const Clock *> installedClock{nullptr};

} // namespace

bool IsLeapYear(int year)
{
    // 1900 is not a leap year, 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &out)
{
    // A month outside 1..12 needs no test of its own: DaysInMonth returns 0 for it, so every day
    // is too large. On failure out keeps its old value.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = static_cast<TDateTime>(QDate(year, month, day).toJulianDay() - DateTimeEpochJulianDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw std::invalid_argument("Invalid date: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                    std::to_string(day));
    return result;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    const TimeStamp stamp = ToTimeStamp(value);
    year = month = day = 0;
    if (stamp.valid)
        QDate::fromJulianDay(stamp.day + DateTimeEpochJulianDay).getDate(&year, &month, &day);
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // The sum is at most 86399999, so it fits an int and the quotient stays below 1. 06:00 gives
    // 21600000 / 86400000 = 0.25.
    out = static_cast<TDateTime>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw std::invalid_argument("Invalid time: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                    std::to_string(second) + "." + std::to_string(msec));
    return result;
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    const TimeStamp stamp = ToTimeStamp(value);
    const qint64 ms = stamp.valid ? stamp.msecOfDay : 0;
    // For 45296789 ms this yields 12, 754 % 60 = 34, 45296 % 60 = 56 and 789, that is
    // 12:34:56.789.
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    // Before day 0 the time is subtracted so that the fraction's size remains the time of day: day
    // -1 at 06:00 is -1.25. Adding would give -0.75, which decodes as day 0, 18:00.
    return date < 0 ? date - time : date + time;
}

// The remainder of a negative day lies in -6..0, so 13 is added to make it positive before the
// second % 7. Day 0 gives 13 % 7 + 1 = 7, and day -1 gives 12 % 7 + 1 = 6, a Friday.
int DayOfWeek(TDateTime value)
{
    const TimeStamp stamp = ToTimeStamp(value);
    if (!stamp.valid)
        return 0;
    // Day 0, 1899-12-30, was a Saturday.
    return static_cast<int>(((stamp.day % 7) + 13) % 7) + 1;
}

QDate ToQDate(TDateTime value)
{
    const TimeStamp stamp = ToTimeStamp(value);
    return stamp.valid ? QDate::fromJulianDay(stamp.day + DateTimeEpochJulianDay) : QDate();
}

TDateTime FromQDate(const QDate &date)
{
    // The 0 for an invalid date equals the value of 1899-12-30, so callers that must tell them
    // apart check the date first.
    return date.isValid() ? static_cast<TDateTime>(date.toJulianDay() - DateTimeEpochJulianDay) : 0.0;
}

QDateTime ToQDateTime(TDateTime value)
{
    const TimeStamp stamp = ToTimeStamp(value);
    if (!stamp.valid)
        return QDateTime();
    return QDateTime(QDate::fromJulianDay(stamp.day + DateTimeEpochJulianDay),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(stamp.msecOfDay)), Qt::LocalTime);
}

TDateTime FromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const QTime time = dateTime.time();
    const TDateTime timePart = time.isValid() ? static_cast<TDateTime>(time.msecsSinceStartOfDay()) / MSecsPerDay : 0.0;
    return ComposeDateTime(FromQDate(dateTime.date()), timePart);
}

Clock::~Clock() = default;

void SetClock(const Clock *clock)
{
    installedClock.store(clock);
}

const Clock &CurrentClock()
{
    // Loaded once, so the null test and the dereference see the same pointer even if another
    // thread swaps the clock.
    const Clock *clock = installedClock.load();
    return clock ? *clock : systemClock;
}

// Swaps and remembers in one step. Nested scopes have to end in reverse order, because the
// destructor puts back its remembered clock whatever is installed by then.
ScopedClock::ScopedClock(const Clock &clock) : FPrevious(installedClock.exchange(&clock)) {}

ScopedClock::~ScopedClock()
{
    installedClock.store(FPrevious);
}

TDateTime Now()
{
    return FromQDateTime(CurrentClock().CurrentDateTime());
}

// Reads the clock separately from Now(), so a pair of calls around midnight can fall on different
// days.
TDateTime Date()
{
    return FromQDate(CurrentClock().CurrentDateTime().date());
}

} // namespace bv
