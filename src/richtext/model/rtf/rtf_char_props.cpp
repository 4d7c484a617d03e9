#include "richtext/model/rtf/rtf_char_props.h"

namespace dv {

void TDVRTFCharProperties::Reset(int32_t fontIndex)
{
    Hidden = false;
    Size = 12;
    Color = bv::clWindowText;
    BackColor = bv::clNone;
    FontIndex = fontIndex;
    FontStyle = 0;
    ExtraStyle = 0;
    HScale = 100;
    VShift = 0;
    Raise = 0;
    CharSpacing = 0;
    SymbolFontName.clear();
}

void TDVRTFCharProperties::Assign(const TDVRTFCharProperties &source)
{
    Hidden = source.Hidden;
    Size = source.Size;
    Color = source.Color;
    BackColor = source.BackColor;
    FontIndex = source.FontIndex;
    FontStyle = source.FontStyle;
    ExtraStyle = source.ExtraStyle;
    HScale = source.HScale;
    VShift = source.VShift;
    Raise = source.Raise;
    CharSpacing = source.CharSpacing;
}

} // namespace dv
