#include "app/core/restore_guard.h"

namespace bv {

bool TRestoreGuard::MustAsk(bool loggedIn, bool enabled, int expirationMs) const
{
    if (!loggedIn || !enabled || expirationMs <= 0 || !FMinimizedAt)
        return false;
    return FClock.Milliseconds() - *FMinimizedAt > expirationMs;
}

} // namespace bv
