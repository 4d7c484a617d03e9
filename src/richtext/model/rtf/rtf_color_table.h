#pragma once

#include "base/color.h"
#include "richtext/model/base/dv_integer_list.h"

namespace dv {

// The colour table of an RTF document: one colour per entry, in the order given. An entry that holds
// rtf_DefaultColor had no colour words and stands for the default text colour.
class TDVRTFColorList : public TDVIntegerList
{
public:
    static constexpr bv::TColor rtf_DefaultColor = bv::clWindowText;

    bool IsEmpty() const { return Count() == 0; }
    // True when index names an entry.
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < Count(); }
};

} // namespace dv
