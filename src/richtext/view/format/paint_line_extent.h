#pragma once

namespace dv {

class TCustomDVFormattedData;

// The vertical extent of a run of draw items (document coordinates), as painting and reformatting measure
// screen lines: the smallest Top of draw items first..last, and the largest Top + Height + extra height
// below of them (at least bottom).
int DrawItemsTop(const TCustomDVFormattedData &document, int first, int last);
int DrawItemsBottom(const TCustomDVFormattedData &document, int first, int last, int bottom);
// The top of the screen line that holds draw item dNo.
int ScreenLineTop(const TCustomDVFormattedData &document, int dNo);

} // namespace dv
