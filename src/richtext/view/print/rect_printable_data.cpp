/*
 * Draws one document inside a rectangle on a page of another printable document. Position, size
 * and colour come from fields that must be set before layout and drawing, while colour mode,
 * resolution and canvas come from the print job's document at the root when there is one. Drawing
 * runs through the base class, which asks the overrides here for offsets and for the range of draw
 * items. Backgrounds and reports of links or checkpoints go up the chain of parents, so rectangles
 * can be nested.
 */
#include "richtext/view/print/rect_printable_data.h"

#include "platform/canvas.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/print/main_printable_data.h"

#include <QPainter>
#include <QScopeGuard>

#include <algorithm>

namespace dv {

// Both pointers are kept without ownership and ParentPrintable is used unchecked, so the source
// and the parent must outlive this object.
TRectPtblDVData::TRectPtblDVData(TCustomDocView &printView, TCustomDVData *sourceData,
                                 TCustomPrintableDVData *parentPrintable)
    : TCustomPrintableDVData(printView), SourceData(sourceData), ParentPrintable(parentPrintable)
{
    ShareItemsFrom(sourceData);
}

TCustomMainPtblDVData *TRectPtblDVData::MainData() const
{
    // GetRootData is not const, hence the const_cast. A root of another class makes the cast give
    // nullptr, which the callers here test for.
    return dynamic_cast<TCustomMainPtblDVData *>(const_cast<TRectPtblDVData *>(this)->GetRootData());
}

int TRectPtblDVData::GetPageTopY(int)
{
    // Negative because the offset is subtracted from the tops: with Y = 100 and DY = 5, an item
    // with top 10 lands at 10 + 105 = 115.
    return -(Y + DY);
}

int TRectPtblDVData::GetTopCoord()
{
    return Y + DY;
}

int TRectPtblDVData::GetLeftCoord(int)
{
    return X + DX;
}

TDVColorMode TRectPtblDVData::GetColorMode() const
{
    const TCustomMainPtblDVData *main = MainData();
    return main != nullptr ? main->ColorMode : TCustomPrintableDVData::GetColorMode();
}

void TRectPtblDVData::DrawPage(int, bv::platform::Canvas &canvas, bool preview, bool correction)
{
    TCustomPrintableDVData::DrawPage(1, canvas, preview, correction);
}

void TRectPtblDVData::DrawLines(int first, int last, bv::platform::Canvas &canvas, bool preview, bool correction)
{
    // The rectangle's colour would fill all of it: whoever draws part of its lines fills their part.
    FDrawnLines = std::make_pair(first, last);
    const bool fill = NoBackgroundFill;
    NoBackgroundFill = true;
    // Runs on every way out, an exception included, so that a later full DrawPage gets its whole
    // range and its own fill setting back.
    const auto forget = qScopeGuard([this, fill] {
        FDrawnLines.reset();
        NoBackgroundFill = fill;
    });
    DrawPage(1, canvas, preview, correction);
}

void TRectPtblDVData::GetDrawItemsRange(int pageNo, int &startNo, int &startPart, int &endNo)
{
    // The base range comes first because its endNo caps the requested one: with 0 .. 9 from the
    // base, DrawLines(4, 20) draws 4 .. 9.
    TCustomPrintableDVData::GetDrawItemsRange(pageNo, startNo, startPart, endNo);
    if (FDrawnLines) {
        startNo = std::max(FDrawnLines->first, 0);
        endNo = std::min(FDrawnLines->second, endNo);
    }
}

void TRectPtblDVData::DoOnHyperlink(TCustomDVData *document, int itemNo, const bv::platform::TRect &rect)
{
    ParentPrintable->DoOnHyperlink(document, itemNo, rect);
}

void TRectPtblDVData::DoOnCheckpoint(TCustomDVData *document, int itemNo, int x, int y)
{
    ParentPrintable->DoOnCheckpoint(document, itemNo, x, y);
}

void TRectPtblDVData::GetDeviceResolution(const bv::platform::Canvas &canvas, TDVDeviceResolution &res)
{
    if (TCustomMainPtblDVData *main = MainData())
        res = main->Resolution;
    else
        TCustomPrintableDVData::GetDeviceResolution(canvas, res);
}

uint16_t TRectPtblDVData::GetDocumentFlags() const
{
    // A nested document: the questions for the outermost one go up the chain.
    return static_cast<uint16_t>(ParentPrintable->GetDocumentFlags() & ~dvflRoot);
}

bv::TColor TRectPtblDVData::GetColor() const
{
    return RectColor;
}

int TRectPtblDVData::GetWidth() const
{
    return RectWidth;
}

int TRectPtblDVData::GetHeight() const
{
    return RectHeight;
}

int TRectPtblDVData::GetLeftMargin() const
{
    return 0;
}

int TRectPtblDVData::GetRightMargin() const
{
    return 0;
}

int TRectPtblDVData::GetTopMargin() const
{
    return 0;
}

int TRectPtblDVData::GetBottomMargin() const
{
    return 0;
}

int TRectPtblDVData::GetMinTextWidth() const
{
    return 0;
}

int TRectPtblDVData::GetMaxTextWidth() const
{
    return 0;
}

void TRectPtblDVData::AdjustScrollBars(int, int, bool) {}

bv::platform::Canvas *TRectPtblDVData::GetCanvas() const
{
    const TCustomMainPtblDVData *main = MainData();
    return main != nullptr ? main->DeviceCanvas : nullptr;
}

TCustomDVData *TRectPtblDVData::GetParentData() const
{
    return ParentPrintable;
}

TCustomDVData *TRectPtblDVData::GetRootData()
{
    return ParentPrintable->GetRootData();
}

TCustomDVData *TRectPtblDVData::GetSourceDVData()
{
    return SourceData;
}

void TRectPtblDVData::PrintBackgroundForItem(int x, int y, bool translate, int mode, const TDVDeviceResolution &res,
                                             TBitmap &bitmap)
{
    // Moves (x, y) from the current item to the rectangle's corner. CurrentY counts from the top
    // of the canvas, so the rectangle's own top is taken off first: 700 - 400 leaves 300 device
    // pixels, which are 48 screen pixels when going from 600 to 96 dpi.
    if (translate) {
        x += ScaleXToScreen(CurrentDrawItem->Left, res);
        y += ScaleYToScreen(CurrentY - GetTopCoord(), res);
    }
    const bv::TColor paraColor =
        GetStyle()->ParaStyles().GetItem(GetItem(CurrentDrawItem->ItemNo)->ParaNo)->Background.Color;
    // The paragraph's colour covers what lies below, so it wins over the parent's background and
    // RectColor. Without it a transparent rectangle asks the parent, with translate off because
    // the point is by then relative to the parent's area.
    if (paraColor != bv::clNone) {
        QPainter painter(&bitmap.Pixels());
        bv::platform::Canvas canvas(&painter);
        canvas.Pen().Style = bv::platform::TPenStyle::psClear;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.Brush().Color = paraColor;
        canvas.FillRect({0, 0, bitmap.Pixels().width(), bitmap.Pixels().height()});
    } else if (Transparent) {
        // What lies under the rectangle on the parent's page: its background and its current item.
        ParentPrintable->PrintBackgroundForItem(
            x + ScaleXToScreen(
                    GetLeftCoord(DrawingPageNo) - ParentPrintable->GetLeftCoord(ParentPrintable->DrawingPageNo), res),
            y + ScaleYToScreen(GetTopCoord() - ParentPrintable->GetTopCoord(), res), false, -1, res, bitmap);
    } else {
        FillItemBitmapBackground(x, y, bitmap);
    }
    PrintItemBackground(x, y, mode, res, bitmap);
}

} // namespace dv
