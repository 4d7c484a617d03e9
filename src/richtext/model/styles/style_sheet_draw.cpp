#include "platform/canvas.h"
#include "richtext/model/styles/style_sheet.h"

namespace dv {

namespace {

// After the sheet's own drawing the canvas keeps a solid pen and a clear brush.
void RestoreTools(bv::platform::Canvas &canvas)
{
    canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
}

} // namespace

void TDVStyle::DrawCheckpoint(bv::platform::Canvas &canvas, int x, int y, int left, int width, TCustomDVData *document,
                              int itemNo, int xShift, bool raiseEvent, QObject *control)
{
    bool doDefault = true;
    if (OnDrawCheckpoint) {
        EventDocument = document;
        EventItemNo = itemNo;
        OnDrawCheckpoint(*this, canvas, x, y, itemNo, xShift, raiseEvent, control, doDefault);
    }
    if (doDefault) {
        canvas.Pen().Width = 1;
        canvas.Pen().Color = raiseEvent ? CheckpointEvColor : CheckpointColor;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
        if (itemNo != -1) {
            canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
            canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
        }
        canvas.Pen().Style = bv::platform::TPenStyle::psDot;
        canvas.MoveTo(left - xShift, y);
        canvas.LineTo(left + width - xShift, y);
    }
    RestoreTools(canvas);
}

void TDVStyle::DrawPageBreak(bv::platform::Canvas &canvas, int y, int xShift, int pageBreakType, QObject *control,
                             int clientWidth)
{
    bool doDefault = true;
    if (OnDrawPageBreak)
        OnDrawPageBreak(*this, canvas, y, xShift, pageBreakType, control, doDefault);
    if (doDefault) {
        canvas.Pen().Color = pageBreakType == 1 ? PageBreakColor : SoftPageBreakColor;
        canvas.Pen().Width = 1;
        canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
        const int end = clientWidth - xShift - 8;
        canvas.MoveTo(-xShift, y);
        canvas.LineTo(end, y);
        canvas.Brush().Color = bv::clWindow;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.Polygon({{end, y}, {clientWidth - xShift, y + 8}, {end, y + 8}});
    }
    RestoreTools(canvas);
}

void TDVStyle::DrawParaBack(bv::platform::Canvas &canvas, int paraNo, const bv::platform::TRect &rect, bool printing,
                            TDVColorMode colorMode)
{
    bool doDefault = true;
    if (OnDrawParaBack)
        OnDrawParaBack(*this, canvas, paraNo, rect, doDefault);
    if (doDefault)
        FParaStyles->GetItem(paraNo)->Background.Draw(rect, canvas, printing, colorMode);
}

} // namespace dv
