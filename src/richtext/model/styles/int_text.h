#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace dv {

// The class library's text-to-integer reading: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$" or "0x"; nothing may follow. Values outside the signed 32-bit
// range (hexadecimal up to $FFFFFFFF, taken as its bit pattern) give nothing.
std::optional<int32_t> TryStrToInt(const QString &text);
// As TryStrToInt, with defaultValue for unreadable text.
int32_t StrToIntDef(const QString &text, int32_t defaultValue);

} // namespace dv
