#pragma once

#include "base/color.h"
#include "richtext/model/draw/border.h"

#include <cstdint>

namespace dv {

class TDVRTFParaBorder;

// The sides of an RTF border, numbered as the reader numbers them.
constexpr int rtf_side_Left = 0;
constexpr int rtf_side_Top = 1;
constexpr int rtf_side_Right = 2;
constexpr int rtf_side_Bottom = 3;

// A border line of RTF (its kind and width in twips) as the paragraph border of a style draws it.
struct TDVImportedBorderLine
{
    TDVBorderStyle Style = dvbNone;
    int32_t Width = 0;         // pixels
    int32_t InternalWidth = 0; // pixels
};

// Converts an RTF border kind (0 none .. 27 outset, as the reader numbers them) of width twips; x is the
// twips-to-pixels factor. rightOrBottom tells which of the two lines of a thick-thin kind lies outside.
TDVImportedBorderLine ConvertRTFBorder(uint8_t kind, int32_t twips, bool rightOrBottom, double x);

// The border of an RTF paragraph as one paragraph-style border.
struct TDVImportedParaBorder
{
    bool HasBorder = false;
    TDVImportedBorderLine Line;
    bv::TColor Color = bv::clNone;
    // Which sides have a border line, and the distances of the lines from the text in pixels.
    bool Visible[4] = {false, false, false, false}; // left, top, right, bottom
    int32_t Offsets[4] = {0, 0, 0, 0};

    // The whole thickness of the border's lines in pixels (0 without a border).
    int32_t TotalWidth() const;
};

// The paragraph border of an RTF paragraph (nullptr or an invisible border give none). The line of the
// top side stands for all, else the left, the bottom, the right.
TDVImportedParaBorder GetImportParaBorder(const TDVRTFParaBorder *border, double x);

} // namespace dv
