#pragma once

#include "base/color.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/text/text_draw_state.h"

namespace bv::platform {
class Canvas;
}

namespace dv {

// The colours of the style sheet that text drawing reads.
struct TDVTextSheetColors
{
    bv::TColor SelColor = bv::clHighlight;
    bv::TColor SelTextColor = bv::clHighlightText;
    bv::TColor InactiveSelColor = bv::clHighlight;
    bv::TColor InactiveSelTextColor = bv::clHighlightText;
    bv::TColor HoverColor = bv::clNone;
};

// What drawing styled text needs of the style sheet that owns the style: its selection and hover colours,
// and its colour operation (which an event handler of the sheet may take over).
class TDVTextDrawSheet
{
public:
    virtual ~TDVTextDrawSheet() = default;
    virtual TDVTextSheetColors TextSheetColors() const = 0;
    virtual void ApplyStyleColor(bv::platform::Canvas &canvas, int styleNo, TDVTextDrawStates drawState, bool printing,
                                 TDVColorMode colorMode) = 0;
};

} // namespace dv
