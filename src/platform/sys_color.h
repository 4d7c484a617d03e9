#pragma once

#include "base/color.h"

#include <QColor>

namespace bv::platform {

// Where system colours come from: the application palette (the running program) or the
// classic Windows defaults (tests, so that colour maths gives the same answer everywhere).
enum class SysColorSource { ApplicationPalette, WindowsDefaults };

void SetSysColorSource(SysColorSource source);
SysColorSource GetSysColorSource();

// The RGB value (0x00BBGGRR) of system colour n, 0..30; other indices give black.
TColor SysColor(int index);

// The classic Windows default of system colour n, independent of the source.
TColor DefaultSysColor(int index);

// Resolves a system colour to its RGB value; RGB colours pass through unchanged.
// clNone and clDefault resolve to black, as the drawing code of the original did.
TColor ColorToRGB(TColor color);

// The painting boundary: a TColor (system colours resolved) as a QColor.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor &color);

} // namespace bv::platform
