/*
 * Draws styled text, paragraph backgrounds, checkpoints and page breaks, giving the host's event
 * handler the first say. Each method with a default starts doDefault at true, calls the handler if
 * one is set, and does its own drawing only if the flag is still true. The Event fields are filled
 * just before certain handlers run and are not cleared afterwards, so they have meaning only
 * inside the handler. Checkpoints and page breaks end by resetting the pen and brush styles.
 */
#include "platform/canvas.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/font_info_canvas.h"
#include "richtext/model/text/styled_text_draw.h"

namespace dv {

namespace {

// After the sheet's own drawing the canvas keeps a solid pen and a clear brush.
void RestoreTools(bv::platform::Canvas &canvas)
{
    canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
}

} // namespace

void TDVStyle::ApplyStyle(bv::platform::Canvas &canvas, int styleNo, TDVBiDiMode defaultBiDiMode,
                          bool useOwnPixelsPerInch)
{
    bool doDefault = true;
    if (OnApplyStyle)
        OnApplyStyle(*this, canvas, styleNo, doDefault);
    // A handler that clears the flag must set up the canvas itself, since nothing of the style is
    // applied then.
    if (doDefault)
        ApplyToCanvas(*FTextStyles->GetItem(styleNo), canvas, defaultBiDiMode, useOwnPixelsPerInch);
}

void TDVStyle::ApplyStyleColor(bv::platform::Canvas &canvas, int styleNo, TDVTextDrawStates drawState, bool printing,
                               TDVColorMode colorMode)
{
    bool doDefault = true;
    if (OnApplyStyleColor)
        OnApplyStyleColor(*this, canvas, styleNo, drawState, doDefault);
    if (doDefault)
        ApplyColors(*FTextStyles->GetItem(styleNo), canvas, *this, drawState, printing, colorMode);
}

void TDVStyle::DrawStyleText(const QByteArray &text, bv::platform::Canvas &canvas, int itemNo, int offsetInItem,
                             int styleNo, TCustomDVData *document, int spaceBefore, int left, int top, int width,
                             int height, TDVTextDrawStates drawState, bool printing, bool fitWidth,
                             TDVColorMode colorMode, TDVBiDiMode defaultBiDiMode)
{
    bool doDefault = true;
    if (OnDrawStyleText) {
        // The handler's parameters do not include the item, offset or document, so these fields
        // have to be set before the call.
        EventItemNo = itemNo;
        EventDocument = document;
        EventItemOffset = offsetInItem;
        OnDrawStyleText(*this, text, canvas, styleNo, spaceBefore, left, top, width, height, drawState, doDefault);
    }
    // The sheet passes itself along, which gives the callee access to ApplyStyleColor and
    // TextSheetColors.
    if (doDefault)
        DrawStyledText(*FTextStyles->GetItem(styleNo), text, canvas, styleNo, spaceBefore, left, top, width, height,
                       *this, drawState, printing, fitWidth, colorMode, defaultBiDiMode);
}

void TDVStyle::DrawTextBack(bv::platform::Canvas &canvas, int itemNo, int styleNo, TCustomDVData *document, int left,
                            int top, int width, int height, TDVTextDrawStates drawState)
{
    if (!OnDrawTextBack)
        return;
    EventItemNo = itemNo;
    EventDocument = document;
    // The flag only completes the handler's signature; its value is not read afterwards.
    // EventItemOffset is left untouched here.
    bool doDefault = true;
    OnDrawTextBack(*this, canvas, styleNo, left, top, width, height, drawState, doDefault);
}

TDVTextSheetColors TDVStyle::TextSheetColors() const
{
    // The values are matched by position, and all are colours, so a swapped pair would still
    // compile.
    return {SelColor, SelTextColor, InactiveSelColor, InactiveSelTextColor, HoverColor};
}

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
        // The circle takes x as given, while the line below subtracts xShift. With x 10 and y 20
        // the circle's box runs from (8, 18) to (12, 22); with left 0, width 300 and xShift 40 the
        // line runs from -40 to 260. The solid pen is set first because the canvas may arrive with
        // another style.
        if (itemNo != -1) {
            canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
            canvas.Ellipse(x - 2, y - 2, x + 2, y + 2);
        }
        canvas.Pen().Style = bv::platform::TPenStyle::psDot;
        canvas.MoveTo(left - xShift, y);
        canvas.LineTo(left + width - xShift, y);
    }
    // Runs even when the handler took over, so later drawing finds the same pen and brush styles
    // either way.
    RestoreTools(canvas);
}

void TDVStyle::DrawPageBreak(bv::platform::Canvas &canvas, int y, int xShift, int pageBreakType, QObject *control,
                             int clientWidth)
{
    bool doDefault = true;
    if (OnDrawPageBreak)
        OnDrawPageBreak(*this, canvas, y, xShift, pageBreakType, control, doDefault);
    if (doDefault) {
        // Any type other than 1 gets the soft colour.
        canvas.Pen().Color = pageBreakType == 1 ? PageBreakColor : SoftPageBreakColor;
        canvas.Pen().Width = 1;
        canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
        // Leaves 8 pixels for the triangle. With clientWidth 400 and xShift 50 the line runs from
        // -50 to 342, and the triangle has its corners at (342, y), (350, y + 8) and (342, y + 8).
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
    // There is no RestoreTools here, so the canvas keeps whatever pen and brush the background or
    // the handler leaves.
    if (doDefault)
        FParaStyles->GetItem(paraNo)->Background.Draw(rect, canvas, printing, colorMode);
}

} // namespace dv
