#pragma once

#include "richtext/model/styles/font_info_types.h"

namespace dv {

class TCustomDVData;

// The reading order of paragraph style paraNo: its own, or the document's when the style leaves it open.
TDVBiDiMode ParaBiDiMode(const TCustomDVData &document, int paraNo);
// The reading order of item itemNo: a text item's text style's when that sets one, else its paragraph's.
TDVBiDiMode ItemBiDiMode(const TCustomDVData &document, int itemNo);

} // namespace dv
