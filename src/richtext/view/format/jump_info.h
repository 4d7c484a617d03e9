#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/styles/font_info_types.h"

#include <cstdint>

namespace dv {

class TCustomDVFormattedData;

// One hyperlink area: the rectangle of one draw item of a hyperlink item, in the coordinates of the
// outermost document once formatting has placed it.
class TDVJumpInfo
{
public:
    TCustomDVFormattedData *Document = nullptr; // the document whose draw item this is
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Id = 0;         // shared by every draw item of one hyperlink item
    int32_t DrawItemNo = 0; // index of the draw item in Document
    TCursor Cursor = DefaultJumpCursor;
};

using TDVJumpList = TDVList<TDVJumpInfo>;

} // namespace dv
