/*
 * Supplies the shared monotonic clock: the first SteadyTickClock call builds and starts one timer,
 * and later calls return that same object.
 */
#include "app/core/tick_clock.h"

#include <QElapsedTimer>

namespace bv {

TTickClock::~TTickClock() = default;

namespace {

class TSteadyTickClock : public TTickClock
{
public:
    TSteadyTickClock() { FTimer.start(); }
    qint64 Milliseconds() const override { return FTimer.elapsed(); }

private:
    QElapsedTimer FTimer;
};

} // namespace

const TTickClock &SteadyTickClock()
{
    static const TSteadyTickClock clock;
    return clock;
}

} // namespace bv
