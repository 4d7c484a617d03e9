#pragma once

#include "base/color.h"

namespace bv::platform {
class Registry;
}

// The theme colour: the kit palette's base colour, chosen by the user for every window.
namespace bv {

// The base colour in force.
TColor ThemeColor();

// Writes the base colour in force under the common key; false when the registry could not be
// written (Registry::LastError says why).
bool SaveThemeColor(platform::Registry &registry);

// When the common key exists: takes the stored base colour (a value of another type is
// ignored) and applies the base colour in force. Without the key nothing changes.
void LoadThemeColor(const platform::Registry &registry);

// Derives the kit palette from the base colour in force and re-colours the main form; with
// full set, also every other open window.
void ApplyThemeColor(bool full);

// Makes color the base colour and applies it to every open window.
void ChangeThemeColor(TColor color);

} // namespace bv
