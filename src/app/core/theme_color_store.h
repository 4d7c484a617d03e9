#pragma once

#include "base/color.h"

#include <array>
#include <optional>

namespace bv::platform {
class Registry;
}

// The base colour of every window, kept for all users of the program under the common key as
// "NoltBaseThemeColor".
namespace bv {

constexpr int ThemeColorGridSize = 6;
using TThemeColorSet = std::array<TColor, ThemeColorGridSize * ThemeColorGridSize>;

// The colours the theme drop-down offers, row by row: cell (row r, column c) is entry 6r + c.
const TThemeColorSet &ThemeColorSet();

// The stored base colour; nullopt when none is stored or the value is not an integer.
std::optional<TColor> ReadThemeColor(const platform::Registry &registry);
// Stores the base colour and flushes the registry; false when it could not be written
// (Registry::LastError says why).
bool WriteThemeColor(platform::Registry &registry, TColor color);

} // namespace bv
