#pragma once

namespace dv {

class TFontInfos;

// The Unicode twin of text style styleNo: styleNo itself when it holds Unicode text, else a Unicode style equal
// to it in every other property (its charset aside, which Unicode text does not use), added as a non-standard
// copy when the collection has none. -1 when styleNo names no style of the collection.
int FindOrAddUnicodeTwin(TFontInfos &styles, int styleNo);

} // namespace dv
