#pragma once

#include <cstdint>

namespace dv {

// The value of a hexadecimal digit in either case; false for any other byte.
inline bool RTFHexDigitValue(uint8_t ch, uint8_t &digit)
{
    if (ch >= '0' && ch <= '9')
        digit = static_cast<uint8_t>(ch - '0');
    else if (ch >= 'a' && ch <= 'f')
        digit = static_cast<uint8_t>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F')
        digit = static_cast<uint8_t>(ch - 'A' + 10);
    else
        return false;
    return true;
}

} // namespace dv
