#pragma once

#include <QRect>

namespace bv::platform {

// Integer geometry with the device context's conventions: a rectangle's right and bottom edges are
// exclusive, so (0, 0, 10, 5) covers the pixels x 0..9 and y 0..4.
struct TPoint
{
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint &) const = default;
};

struct TSize
{
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize &) const = default;
};

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect &) const = default;
    // The same pixels as a QRect (whose right() and bottom() are inclusive).
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
};

// Background modes of text output (SetBkMode).
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Options of ExtTextOut, as text records of metafiles keep them too: fill the rectangle with the background
// colour, clip to it, characters given as glyph numbers, no rectangle and 8-bit characters (the small text
// record), advances in pairs (x and y).
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;
constexpr unsigned ETO_GLYPH_INDEX = 0x0010;
constexpr unsigned ETO_NO_RECT = 0x0100;
constexpr unsigned ETO_SMALL_CHARS = 0x0200;
constexpr unsigned ETO_PDY = 0x2000;

// Text alignment flags (SetTextAlign); the canvas keeps them and honours the reading order.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RTLREADING = 256;

} // namespace bv::platform
