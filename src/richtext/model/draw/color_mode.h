#pragma once

#include "base/color.h"

#include <cstdint>

namespace dv {

// What a drawing target wants of colours: the screen and colour printers take them as they are (printers
// with the system colours replaced), grey-scale printing takes grey levels, and the two black-and-white
// modes reduce everything to black and white.
enum TDVColorMode : uint8_t {
    dvcmColor = 0,
    dvcmPrinterColor = 1,
    dvcmGrayScale = 2,
    dvcmBlackAndWhite = 3,
    dvcmBlackOnWhite = 4
};

// The brightness of a colour (system colours resolved), 0..255: 0.3 R + 0.59 G + 0.11 B, rounded.
int ColorToGrayLevel(bv::TColor color);

// The grey of the same brightness; clNone stays clNone.
bv::TColor ColorToGray(bv::TColor color);

// The printable colour of a system colour that has a fixed meaning on paper (scroll bar and button face
// light grey, window and button highlight white, window text black, button shadow grey); every other
// colour unchanged.
bv::TColor PrinterSystemColor(bv::TColor color);

// The colour of text, lines and borders for a colour mode; clNone stays clNone. In the black-and-white
// modes only the literal white 0xFFFFFF stays white; everything else, system colours included, is black.
bv::TColor ColorForColorMode(bv::TColor color, TDVColorMode mode);

// The colour of a background for a colour mode: as ColorForColorMode, except that the black-and-white
// modes always give white.
bv::TColor BackColorForColorMode(bv::TColor color, TDVColorMode mode);

} // namespace dv
