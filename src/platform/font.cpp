#include "platform/font.h"

#include "base/delphi_math.h"

namespace bv::platform {

int TFont::Size() const
{
    return -MulDiv(Height, 72, PixelsPerInch);
}

void TFont::SetSize(int points)
{
    Height = -MulDiv(points, PixelsPerInch, 72);
}

int EmHeightOf(const TFont &font)
{
    return font.Height < 0 ? -font.Height : DefaultFontEmHeight;
}

} // namespace bv::platform
