#pragma once

#include <vector>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVFormattedData;
struct TDVDeviceResolution;
class TDVIntegerList;

// What a document needs across: its widest word (with its line's indents), below which a word would break
// inside, and its width with no line broken.
struct TDVContentWidths
{
    int Word = 0;
    int Natural = 0;
};

// The widths of a document's content measured with canvas (device pixels with res, screen pixels without).
// A word is what lies between two places where a line may break; a non-text item counts its smallest width.
TDVContentWidths MeasureContentWidths(TCustomDVFormattedData &document, const TDVDeviceResolution *res,
                                      bv::platform::Canvas *canvas);

// What one column of a table needs across: the least width it keeps while its words stay whole (its widest
// word, or the least width of its other content), and its content's width with no line broken.
struct TDVColumnNeeds
{
    int Least = 0;
    int Natural = 0;
};

// Narrows the column widths of a table wider than the line until they hold room in all, taking width, in this
// order, from: columns wider than their content on unbroken lines (empty columns first), then every column in
// proportion to how far it lies above its least width, and last, when even the least widths do not fit, every
// column in proportion to its width (keeping a pixel; its words then break inside). Shares carry their
// remainders, so the columns hold room exactly. Widths already holding room stay as they are.
void ShrinkColumnsToLine(TDVIntegerList &widths, const std::vector<TDVColumnNeeds> &needs, int room);

} // namespace dv
