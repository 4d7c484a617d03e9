#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cstdint>

namespace bv::platform {

// The drawing objects a metafile creates and selects, as the records describe them. Sizes are in the
// logical units of the moment they are used.

struct MetafilePen
{
    static constexpr uint32_t PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
                              PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8, PS_STYLE_MASK = 0xF,
                              PS_ENDCAP_MASK = 0xF00, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200,
                              PS_JOIN_MASK = 0xF000, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000,
                              PS_GEOMETRIC = 0x10000;
    uint32_t Style = PS_SOLID;
    // 0 draws one device pixel wide, whatever the mapping.
    double Width = 0;
    QColor Color = Qt::black;
};

struct MetafileBrush
{
    static constexpr uint32_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5,
                              BS_DIBPATTERNPT = 6;
    uint32_t Style = BS_SOLID;
    QColor Color = Qt::white;
    uint32_t Hatch = 0;
    // The pattern of a pattern brush; a monochrome one takes the text and background colours when used.
    QImage Pattern;
    bool MonochromePattern = false;
};

struct MetafileFont
{
    // Negative: the character height; positive: the cell height; 0: a default size.
    int Height = 0;
    int Width = 0;
    // Tenths of a degree, counter-clockwise.
    int Escapement = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = 0;
    QString Face;

    bool operator==(const MetafileFont &) const = default;
};

struct MetafileObject
{
    enum class Kind { Empty, Pen, Brush, Font, Palette, Region };
    Kind Type = Kind::Empty;
    MetafilePen Pen;
    MetafileBrush Brush;
    MetafileFont Font;
    // A region, in the units its records give.
    QPainterPath Region;
};

} // namespace bv::platform
