#pragma once

#include <vector>

namespace dv {

class TCustomDVFormattedData;

// One line of a laid-out document: its draw items First .. End - 1 and how far it reaches vertically (the
// space line spacing adds below it included).
struct TDVDrawnLine
{
    int First = 0;
    int End = 0;
    int Top = 0;
    int Bottom = 0;
};

// The lines of a laid-out document in order, from the draw item firstDrawItem on.
std::vector<TDVDrawnLine> DrawnLines(const TCustomDVFormattedData &document, int firstDrawItem = 0);

} // namespace dv
