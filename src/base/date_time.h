#pragma once

#include <QDate>
#include <QDateTime>

namespace bv {

// A point in time as the stored files keep it: days since 1899-12-30 00:00. The integer part is the
// day; the fractional part, taken as an absolute value, is the time of day, so -1.25 is 1899-12-29
// 06:00 (the day counts down while the time still counts up from midnight).
using TDateTime = double;

// 1899-12-30 as a Julian day number, and the day numbers of the first and last dates this type covers
// (0001-01-01 and 9999-12-31).
constexpr qint64 DateTimeEpochJulianDay = 2415019;
constexpr qint64 MinDateDay = -693593;
constexpr qint64 MaxDateDay = 2958465;
constexpr qint64 MSecsPerDay = 86400000;

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Dates must lie in 0001-01-01 .. 9999-12-31 and name a real day.
bool TryEncodeDate(int year, int month, int day, TDateTime &out);
TDateTime EncodeDate(int year, int month, int day); // std::invalid_argument on a bad date
// A value outside the covered range (or not a number) decodes to 0/0/0.
void DecodeDate(TDateTime value, int &year, int &month, int &day);

// Hours 0..23, minutes and seconds 0..59, milliseconds 0..999.
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out);
TDateTime EncodeTime(int hour, int minute, int second, int msec); // std::invalid_argument when out of range
// The value is rounded to the nearest millisecond first, so 0.999999999 is midnight of the next day,
// never 24:00:00. A value outside the covered range decodes to 0:00:00.000.
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

// Joins a date (whole days) and a time of day (0 <= time < 1) under the sign rule above.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// 1 = Sunday .. 7 = Saturday; 0 for a value outside the covered range.
int DayOfWeek(TDateTime value);

// Conversions to and from Qt. The Qt side is a wall-clock local time: nothing is shifted between time
// zones, FromQDateTime reads the date and time exactly as the QDateTime shows them. An invalid QDate or
// QDateTime converts to 0; a value outside the covered range converts to an invalid QDate/QDateTime.
QDate ToQDate(TDateTime value);
TDateTime FromQDate(const QDate &date);
QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDateTime(const QDateTime &dateTime);

// The source of the current time, replaceable so that tests run at a fixed moment.
class Clock
{
public:
    virtual ~Clock();
    virtual QDateTime CurrentDateTime() const = 0;
};

// A clock that stays where it is set.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &now) : FNow(now) {}
    QDateTime CurrentDateTime() const override { return FNow; }
    void Set(const QDateTime &now) { FNow = now; }
    void Advance(qint64 msecs) { FNow = FNow.addMSecs(msecs); }

private:
    QDateTime FNow;
};

// Installs the clock that Now() and Date() read; the caller keeps it alive while installed.
// nullptr restores the system clock.
void SetClock(const Clock *clock);
const Clock &CurrentClock();

// Installs a clock for the lifetime of this object, then restores the previous one.
class ScopedClock
{
public:
    explicit ScopedClock(const Clock &clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    const Clock *FPrevious;
};

TDateTime Now();
TDateTime Date(); // today at 00:00

} // namespace bv
