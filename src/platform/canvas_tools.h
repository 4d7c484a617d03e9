#pragma once

#include "base/color.h"

namespace bv::platform {

// The drawing tools a canvas carries, as plain values: change a member and the next drawing uses it.

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct TPen
{
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    bool operator==(const TPen &) const = default;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    bool operator==(const TBrush &) const = default;
};

} // namespace bv::platform
