/*
 * Draws pages of a printable document and supplies the backgrounds and control pictures its items
 * need. DrawPage hands a page to TDVPageDrawer and afterwards clears the state kept for that
 * drawing, BackgroundBitmap and CurrentDrawItem. The background methods read CurrentDrawItem and
 * CurrentY, so they work only while an item is being drawn. Many of the other methods are neutral
 * defaults: zero offsets, empty hooks and a draw item range that covers the whole document.
 */
#include "richtext/view/print/printable_data.h"

#include "platform/canvas.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/kinds/item_control.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/print/page_drawer.h"
#include "richtext/view/print/print_component.h"
#include "richtext/view/print/print_view.h"

#include <QPainter>

namespace dv {

using bv::platform::TBrushStyle;
using bv::platform::TPenStyle;

TCustomPrintableDVData::TCustomPrintableDVData(TCustomDocView &printView) : TDocViewDVData(printView) {}

std::unique_ptr<TGraphic> TCustomPrintableDVData::GetPrintedControlImage(const TDVItemControl &control)
{
    // A view of another kind, or one without a print component, leaves the picture to the base
    // class.
    const auto *printView = dynamic_cast<const TDVPrintView *>(&DocView);
    if (printView == nullptr || printView->DVPrint == nullptr)
        return TDocViewDVData::GetPrintedControlImage(control);
    TDVDeviceResolution res;
    // Without a canvas res keeps its initial values.
    if (bv::platform::Canvas *canvas = GetCanvas())
        GetDeviceResolution(*canvas, res);
    // The picture is asked for at the printer's resolution; one that comes at that size carries the scale
    // from screen to device pixels, so that the item prints it pixel for pixel instead of enlarging it.
    const QSize size(ScaleXToDevice(control.Width(), res), ScaleYToDevice(control.Height(), res));
    std::unique_ptr<TGraphic> image = printView->DVPrint->GetComponentImage(control.Object(), size);
    // A missing or empty picture, one of another size, or one that needs no scaling is returned as
    // it came.
    if (image == nullptr || image->Empty() || QSize(image->Width(), image->Height()) != size ||
        size == QSize(control.Width(), control.Height()))
        return image;
    QImage pixels = image->DrawnImage();
    // For a 600 ppi printer and a 96 ppi screen the ratio is 6.25, so a picture 625 pixels wide
    // counts as 100 wide, the width of the control on screen.
    pixels.setDevicePixelRatio(static_cast<qreal>(res.DevicePpiX) / res.ScreenPpiX);
    auto sharp = std::make_unique<TBitmap>();
    sharp->SetImage(pixels);
    return sharp;
}

TDVBackground *TCustomPrintableDVData::GetPrintBackground()
{
    return nullptr;
}

int TCustomPrintableDVData::GetPageTopY(int)
{
    return 0;
}

int TCustomPrintableDVData::GetPageTopY2(int)
{
    return 0;
}

int TCustomPrintableDVData::GetTopCoord()
{
    return 0;
}

void TCustomPrintableDVData::DoPagePrepaint(bv::platform::Canvas &, int, bool, bool) {}

void TCustomPrintableDVData::DoPagePostpaint(bv::platform::Canvas &, int, bool) {}

// Gives the whole document whatever the page: 0 to 4 for five draw items. With none endNo is -1,
// below startNo, so the range is empty.
void TCustomPrintableDVData::GetDrawItemsRange(int, int &startNo, int &startPart, int &endNo)
{
    startNo = 0;
    startPart = -1;
    endNo = DrawItemCount() - 1;
}

// Returns nullptr both for a draw item of another type and for one with an empty parts list, so
// one check tells the caller whether there are parts to use.
const TDVMultiDrawItemInfo *TCustomPrintableDVData::SplitWithParts(int dNo) const
{
    const auto *split = dynamic_cast<const TDVMultiDrawItemInfo *>(&DrawItem(dNo));
    return split != nullptr && split->PartsList.Count() > 0 ? split : nullptr;
}

void TCustomPrintableDVData::CheckPageNo(int) {}

TDVColorMode TCustomPrintableDVData::GetColorMode() const
{
    return dvcmPrinterColor;
}

void TCustomPrintableDVData::DoOnHyperlink(TCustomDVData *, int, const bv::platform::TRect &) {}

void TCustomPrintableDVData::DoOnCheckpoint(TCustomDVData *, int, int, int) {}

int TCustomPrintableDVData::GetLeftCoord(int)
{
    return 0;
}

TCustomDVData *TCustomPrintableDVData::GetSourceDVData()
{
    return nullptr;
}

bool TCustomPrintableDVData::UseStyleResolution() const
{
    return (GetDocumentFlags() & dvflStyleResolution) != 0;
}

void TCustomPrintableDVData::DrawPage(int pageNo, bv::platform::Canvas &canvas, bool preview, bool correction)
{
    DrawingPageNo = pageNo;
    // Drawing reads the style without further checks, as FillItemBitmapBackground does, so a
    // missing one is reported before anything is drawn.
    if (GetStyle() == nullptr)
        throw EDocViewError("Style of printable TDocView component is not assigned");
    try {
        TDVPageDrawer(*this, canvas, pageNo, preview, correction).Draw();
    } catch (...) {
        // The same clean-up as after success: the bitmap belongs to this drawing, and the pointer
        // must not outlast the draw item it refers to. The exception then goes on to the caller.
        BackgroundBitmap.reset();
        CurrentDrawItem = nullptr;
        throw;
    }
    BackgroundBitmap.reset();
    CurrentDrawItem = nullptr;
}

// Fills bitmap with what lies behind the current item at (x, y), in screen pixels. The paragraph's
// colour comes first, then the background picture, then the document's colour, and white when none
// of these is set.
void TCustomPrintableDVData::FillItemBitmapBackground(int x, int y, TBitmap &bitmap)
{
    const TDVDrawLineInfo &drawItem = *CurrentDrawItem;
    const bv::TColor paraColor = GetStyle()->ParaStyles().GetItem(GetItem(drawItem.ItemNo)->ParaNo)->Background.Color;
    QPainter painter(&bitmap.Pixels());
    if (paraColor == bv::clNone && BackgroundBitmap) {
        // Copies the piece at (x, y) unscaled, so the bitmap continues the picture around it
        // without a seam.
        painter.drawImage(QPoint(0, 0), BackgroundBitmap->Pixels(),
                          QRect(x, y, bitmap.Pixels().width(), bitmap.Pixels().height()));
        return;
    }
    bv::TColor color = paraColor != bv::clNone ? paraColor : GetColor();
    if (color == bv::clNone)
        color = bv::clWhite;
    bv::platform::Canvas canvas(&painter);
    canvas.Pen().Style = TPenStyle::psSolid;
    canvas.Pen().Color = color;
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = color;
    canvas.FillRect({0, 0, bitmap.Pixels().width(), bitmap.Pixels().height()});
}

// Lets the current item paint its own background over the bitmap, whose top-left corner lies at
// (x, y) on the page in screen pixels. Mode 0 paints nothing.
void TCustomPrintableDVData::PrintItemBackground(int x, int y, int mode, const TDVDeviceResolution &res,
                                                 TBitmap &bitmap)
{
    if (mode == 0)
        return;
    const TDVDrawLineInfo &drawItem = *CurrentDrawItem;
    QPainter painter(&bitmap.Pixels());
    bv::platform::Canvas canvas(&painter);
    // Moves the item's rectangle into the bitmap's coordinates: an item at 100 on screen and a
    // bitmap at 105 give a left of -5, so the rectangle may reach beyond the bitmap.
    const int left = ScaleXToScreen(drawItem.Left, res) - x;
    const int top = ScaleYToScreen(CurrentY - GetTopCoord(), res) - y;
    const bv::platform::TRect itemRect{left, top, left + ScaleXToScreen(drawItem.Width, res),
                                       top + ScaleYToScreen(drawItem.Height, res)};
    GetItem(drawItem.ItemNo)
        ->PrintBackground(canvas, {0, 0, bitmap.Pixels().width(), bitmap.Pixels().height()}, mode, GetColorMode(),
                          itemRect);
}

void TCustomPrintableDVData::PrintBackgroundForItem(int x, int y, bool translate, int mode,
                                                    const TDVDeviceResolution &res, TBitmap &bitmap)
{
    // With translate, x and y are relative to the draw item: 5 inside an item at 100 becomes 105.
    // Both steps below expect page coordinates.
    if (translate) {
        x += ScaleXToScreen(CurrentDrawItem->Left, res);
        y += ScaleYToScreen(CurrentY - GetTopCoord(), res);
    }
    // The fill covers the whole bitmap, so it must come before the item's own background.
    FillItemBitmapBackground(x, y, bitmap);
    PrintItemBackground(x, y, mode, res, bitmap);
}

} // namespace dv
