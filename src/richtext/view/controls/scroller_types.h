#pragma once

#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace dv {

// Border of a scrolling control: none, or a single line (a sunken edge with 3-D look).
enum TBorderStyle : uint8_t { bsNone, bsSingle };

// Reading order of a control (and of styles): unspecified leaves it to the paragraph or document.
enum TDVBiDiMode : uint8_t { dvbdUnspecified, dvbdLeftToRight, dvbdRightToLeft };

// What the controls do about pictures on a palette-based display.
enum TDVPaletteAction : uint8_t { dvpaDoNothing, dvpaAssignPalette, dvpaCreateCopies, dvpaCreateCopiesEx };

// One colour of a logical palette.
struct TDVPaletteEntry
{
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};

// A logical palette: the colours a palette is made from.
struct TDVLogPalette
{
    uint16_t palVersion = 0x300;
    std::vector<TDVPaletteEntry> palPalEntry;
};

// A realised palette: its colours as a colour table.
using TDVPalette = QList<QRgb>;

} // namespace dv
