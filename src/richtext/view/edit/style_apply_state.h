#pragma once

#include <cstdint>

namespace dv {

// State bit of an editable document: set while a restyling lays its paragraphs out again, so that the
// selection changes of that reformat are not taken for the user's.
constexpr uint32_t dvstStyleReformatting = 1u << 23;

// Sets a state bit for the life of the scope; clears it at the end, also on an exception.
class TDVStateBitScope
{
public:
    TDVStateBitScope(uint32_t &state, uint32_t bit) : FState(state), FBit(bit) { FState |= FBit; }
    ~TDVStateBitScope() { FState &= ~FBit; }
    TDVStateBitScope(const TDVStateBitScope &) = delete;
    TDVStateBitScope &operator=(const TDVStateBitScope &) = delete;

private:
    uint32_t &FState;
    uint32_t FBit;
};

} // namespace dv
