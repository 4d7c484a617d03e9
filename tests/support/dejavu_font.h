#pragma once

#include "platform/font.h"

#include <QString>

namespace bvtest {

// DejaVu Sans, which the tests' machines always have, at a pixel height, drawn in black.
inline bv::platform::TFont DejaVuFont(int height, bv::platform::TFontStyles style = 0)
{
    bv::platform::TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Height = height;
    font.Style = style;
    font.Color = bv::clBlack;
    return font;
}

} // namespace bvtest
