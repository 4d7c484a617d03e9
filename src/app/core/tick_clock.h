#pragma once

#include <QtGlobal>

namespace bv {

// A monotonic millisecond count for the session guards (autosave, the restore guard). It never
// goes back and does not follow changes of the wall clock. Replaceable so that tests control it.
class TTickClock
{
public:
    virtual ~TTickClock();
    virtual qint64 Milliseconds() const = 0;
};

// The system's monotonic clock, counting from an arbitrary start.
const TTickClock &SteadyTickClock();

// A clock that moves only when told to.
class TManualTickClock : public TTickClock
{
public:
    explicit TManualTickClock(qint64 start = 0) : FNow(start) {}
    qint64 Milliseconds() const override { return FNow; }
    void Advance(qint64 msecs) { FNow += msecs; }

private:
    qint64 FNow;
};

} // namespace bv
