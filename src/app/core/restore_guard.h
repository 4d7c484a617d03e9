#pragma once

#include "app/core/tick_clock.h"

#include <optional>

namespace bv {

// The guard that asks for the file password when the window is restored after it was minimised
// for longer than the set time ("UseMinimizedExpiration", "MinimizedExpirationMS").
class TRestoreGuard
{
public:
    explicit TRestoreGuard(const TTickClock &clock) : FClock(clock) {}

    // Records the moment the window was minimised.
    void Minimized() { FMinimizedAt = FClock.Milliseconds(); }
    // True when restoring now must ask for the file password.
    bool MustAsk(bool loggedIn, bool enabled, int expirationMs) const;

private:
    const TTickClock &FClock;
    std::optional<qint64> FMinimizedAt;
};

} // namespace bv
