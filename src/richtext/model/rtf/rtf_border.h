#pragma once

#include "base/color.h"

#include <array>
#include <cstdint>
#include <memory>

namespace dv {

// One side of a paragraph, row or cell border as RTF describes it.
class TDVRTFBorderSide
{
public:
    static constexpr uint8_t ThickType = 2;       // brdrth
    static constexpr uint8_t HairlineType = 7;    // brdrhair
    static constexpr uint8_t DoubleType = 4;      // brdrdb
    static constexpr uint8_t TripleType = 11;     // brdrtriple
    static constexpr uint8_t WavyDoubleType = 22; // brdrwavydb
    // A line given no width (or a hairline) is drawn as thin as a screen draws a line: one pixel at 96 dpi.
    static constexpr int32_t ThinLineWidth = 15; // twips
    uint8_t BorderType = 0;                      // 0 none .. 27 outset, numbered as the reader's border keywords
    int32_t Width = 0;                           // twips
    bv::TColor Color = 0;
    int32_t Spacing = 0; // twips

    void Reset();
    void Assign(const TDVRTFBorderSide &source);
    // The width of one line of the border (twips): the width given, ThinLineWidth for a line given no width
    // or none at all, at least ThinLineWidth for a hairline; 0 without a line, and for a negative width.
    int32_t LineWidth() const;
    // The width of the line drawn (twips): a thick border (brdrth) is twice its line width; a double border is
    // two lines and the gap between them, three line widths, and a triple border five.
    int32_t DrawnWidth() const;
};

// Four border sides (0 left, 1 top, 2 right, 3 bottom), each created when a keyword first addresses it.
class TDVRTFParaBorder
{
public:
    TDVRTFParaBorder() = default;
    TDVRTFParaBorder(const TDVRTFParaBorder &) = delete;
    TDVRTFParaBorder &operator=(const TDVRTFParaBorder &) = delete;

    // The side, created with every field 0 when missing; side is 0..3.
    TDVRTFBorderSide *GetSide(int side);
    // The side, or nullptr while it was never addressed.
    const TDVRTFBorderSide *FindSide(int side) const;
    // Resets the sides that exist (type none, width 0, colour clNone, spacing 0); missing ones stay missing.
    void Reset();
    // Side by side: a side missing in the source is freed here.
    void Assign(const TDVRTFParaBorder &source);
    // True when a side exists with a type other than none.
    bool IsVisible() const;

private:
    std::array<std::unique_ptr<TDVRTFBorderSide>, 4> FSides;
};

// Colour of a background under a shading: each channel is mixed as (background * (10000 - shading) +
// shadingColor * shading) / 10000, both colours taken as RGB; clNone counts as white.
bv::TColor MixShadingColor(bv::TColor background, bv::TColor shadingColor, int32_t shading);

} // namespace dv
