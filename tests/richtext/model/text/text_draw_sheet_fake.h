#pragma once

#include "platform/canvas.h"
#include "richtext/model/text/text_draw_sheet.h"

#include <vector>

namespace dv {

// A style sheet for text drawing tests: fixed colours, and a colour operation that records its calls and
// paints the brush in AppliedBrush.
class TextDrawSheetFake : public TDVTextDrawSheet
{
public:
    struct Call
    {
        int styleNo;
        TDVTextDrawStates drawState;
        bool printing;
        TDVColorMode colorMode;
    };

    TDVTextSheetColors Colors;
    bv::TColor AppliedBrush = 0x00FF00;
    std::vector<Call> Calls;

    TDVTextSheetColors TextSheetColors() const override { return Colors; }
    void ApplyStyleColor(bv::platform::Canvas &canvas, int styleNo, TDVTextDrawStates drawState, bool printing,
                         TDVColorMode colorMode) override
    {
        Calls.push_back({styleNo, drawState, printing, colorMode});
        canvas.Brush().Color = AppliedBrush;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
    }
};

} // namespace dv
