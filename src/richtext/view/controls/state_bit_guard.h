#pragma once

#include <cstdint>

namespace dv {

// Sets a state bit of a document for the guard's lifetime and gives the bit back its old value at the end,
// also when leaving by an exception: a bit that was already set stays set.
class TStateBitGuard
{
public:
    TStateBitGuard(uint32_t &state, uint32_t bit) : FState(state), FBit(bit), FWasSet((state & bit) != 0)
    {
        FState |= FBit;
    }
    ~TStateBitGuard()
    {
        if (!FWasSet)
            FState &= ~FBit;
    }
    TStateBitGuard(const TStateBitGuard &) = delete;
    TStateBitGuard &operator=(const TStateBitGuard &) = delete;

private:
    uint32_t &FState;
    uint32_t FBit;
    bool FWasSet;
};

} // namespace dv
