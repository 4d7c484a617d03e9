#pragma once

#include "richtext/model/base/dv_list.h"

#include <cstdint>

namespace dv {

// One caret stop of the line that holds the caret: where the caret can stand (x in document coordinates)
// and which draw-item position that is.
class TDVCharPos
{
public:
    int32_t StopX = 0;
    int32_t StopDrawIndex = -1;
    int32_t StopOffset = -1;
    int32_t StopShift = 0;

    // Takes the place of another stop; the shift stays.
    void Assign(const TDVCharPos &source)
    {
        StopX = source.StopX;
        StopDrawIndex = source.StopDrawIndex;
        StopOffset = source.StopOffset;
    }
};

// The caret stops of one line, left to right.
class TDVCharPosCollection : public TDVList<TDVCharPos>
{
public:
    TDVCharPos *GetItem(int index) const { return Items(index); }
};

} // namespace dv
