#pragma once

#include "richtext/model/rtf/rtf_reader.h"

#include <memory>

namespace dv {

class TCustomDVData;
class TDVBreakItemInfo;

// A horizontal line is written to RTF as an empty paragraph of 3-point text whose only border is its bottom
// one. Whether the reader's current paragraph has that form.
bool IsLineParagraph(const TDVRTFReader &reader);

// When the reader's current paragraph is a line's paragraph and the text run that ends it is empty, the line
// item it stands for (its width and colour from the border), for owner; otherwise nullptr.
std::unique_ptr<TDVBreakItemInfo> LineOfParagraph(const TDVRTFReader &reader, bool emptyRun, TDVRTFPosition position,
                                                  TCustomDVData *owner);

} // namespace dv
