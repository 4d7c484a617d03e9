/*
 * Holds the geometry and state of a print job's main document: where each page sits on the sheet,
 * which draw items it shows and how screen measures become device pixels. The page tops include
 * the extras scaled by UpdateResolution, so that has to run before positions are asked for.
 * DrawPage narrows the clip to the printable area and leaves the drawing to the base class. Page
 * numbers count from 1 in these calls, while Pages is indexed from 0.
 */
#include "richtext/view/print/main_printable_data.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/writers/save_range.h"
#include "richtext/view/format/format_state.h"
#include "richtext/view/print/print_component.h"
#include "richtext/view/print/print_view.h"

namespace dv {

TCustomMainPtblDVData::TCustomMainPtblDVData(TDVPrintView &printView) : TCustomPrintableDVData(printView) {}

TCustomMainPtblDVData::~TCustomMainPtblDVData() = default;

TDVPrintView &TCustomMainPtblDVData::PrintView() const
{
    return static_cast<TDVPrintView &>(DocView);
}

void TCustomMainPtblDVData::UpdateResolution()
{
    if (DeviceCanvas != nullptr)
        FillDeviceResolution(Resolution, *DeviceCanvas);
    if (ScreenPPIOverride > 0) {
        Resolution.ScreenPpiX = ScreenPPIOverride;
        Resolution.ScreenPpiY = ScreenPPIOverride;
    }
    // The extras come last because they divide by the screen resolution that the override may just
    // have replaced. A TopExtraScreen of 12 at 96 screen and 600 device pixels per inch gives 75.
    TopExtra = bv::MulDiv(TopExtraScreen, Resolution.DevicePpiY, Resolution.ScreenPpiY);
    BottomExtra = bv::MulDiv(BottomExtraScreen, Resolution.DevicePpiY, Resolution.ScreenPpiY);
}

int TCustomMainPtblDVData::FirstPageOffset(int pageNo) const
{
    const TCustomDVPrint *print = PrintView().DVPrint;
    return pageNo == 1 && print != nullptr ? print->FirstPageOffset : 0;
}

TDVBackground *TCustomMainPtblDVData::GetPrintBackground()
{
    return &PrintView().Background();
}

// Drawing subtracts the result from a draw item's Top to get its canvas y. With StartY 5000,
// TopCoord 300 and TopExtra 50, a page after the first gives 4650, so an item at Top 5000 lands at
// 350.
int TCustomMainPtblDVData::GetPageTopY(int pageNo)
{
    return Pages.GetPage(pageNo - 1).StartY - TopCoord - TopExtra - FirstPageOffset(pageNo);
}

// The same shift for the draw items that follow a split item's part at the top of the page; they
// are measured from StartY2.
int TCustomMainPtblDVData::GetPageTopY2(int pageNo)
{
    return Pages.GetPage(pageNo - 1).StartY2 - TopCoord - TopExtra - FirstPageOffset(pageNo);
}

int TCustomMainPtblDVData::GetTopCoord()
{
    return TopCoord;
}

int TCustomMainPtblDVData::GetLeftCoord(int)
{
    return LeftCoord;
}

// startPart comes out as a 0-based part, or -1 when StartPart is 0. If the next page starts at
// draw item 7 with StartPart 2, this page ends with item 7; with StartPart 0 or 1 it ends with
// item 6.
void TCustomMainPtblDVData::GetDrawItemsRange(int pageNo, int &startNo, int &startPart, int &endNo)
{
    const TDVPageInfo &page = Pages.GetPage(pageNo - 1);
    startNo = page.StartDrawItemNo;
    startPart = page.StartPart - 1;
    if (pageNo >= Pages.Count()) {
        endNo = DrawItemCount() - 1;
        return;
    }
    const TDVPageInfo &next = Pages.GetPage(pageNo);
    endNo = next.StartDrawItemNo - 1;
    // The draw item the next page continues also has its first part on this page.
    if (next.StartPart > 1)
        ++endNo;
}

void TCustomMainPtblDVData::GetSaveRange(int kind, int &startNo, int &endNo, int &startOffs, int &endOffs,
                                         std::unique_ptr<TDVStoreSubDVData> &startStore,
                                         std::unique_ptr<TDVStoreSubDVData> &endStore)
{
    if (kind != TDVSaveRange::PageKind) {
        TCustomPrintableDVData::GetSaveRange(kind, startNo, endNo, startOffs, endOffs, startStore, endStore);
        return;
    }
    startStore.reset();
    endStore.reset();
    startNo = -1;
    endNo = -1;
    // startNo and endNo are already -1 here, so a page number out of range or an empty document
    // leaves the range empty and both stores null.
    if (SavePageNo < 1 || SavePageNo > Pages.Count() || DrawItemCount() == 0)
        return;
    int first = 0;
    int firstPart = -1;
    int last = 0;
    GetDrawItemsRange(SavePageNo, first, firstPart, last);
    // A text draw item runs from its first character (offset 1) to after its last; a non-text one from 0 to 1.
    const auto endOffset = [this](int dNo) {
        return GetItemStyle(DrawItem(dNo).ItemNo) < 0 ? 1 : DrawItem(dNo).Length + 1;
    };
    DrawItem2Item(first, GetItemStyle(DrawItem(first).ItemNo) < 0 ? 0 : 1, startNo, startOffs);
    DrawItem2Item(last, endOffset(last), endNo, endOffs);
    // An item cut over pages is drawn from part firstPart when it begins the page, and only its first part when
    // it ends the page after other items (as DrawPage does): its nested places bound what the page holds.
    const int lastPart = last == first ? firstPart : 0;
    if (const TDVMultiDrawItemInfo *split = SplitWithParts(first);
        split != nullptr && firstPart >= 0 && firstPart < split->PartsList.Count())
        startStore = split->PartStartPlace(firstPart);
    if (const TDVMultiDrawItemInfo *split = SplitWithParts(last);
        split != nullptr && lastPart >= 0 && lastPart < split->PartsList.Count())
        endStore = split->PartEndPlace(lastPart);
}

void TCustomMainPtblDVData::CheckPageNo(int pageNo)
{
    if (pageNo < 1 || pageNo > Pages.Count())
        throw EDocViewError("Invalid page number is specified for printing");
}

TDVColorMode TCustomMainPtblDVData::GetColorMode() const
{
    return ColorMode;
}

void TCustomMainPtblDVData::DrawPage(int pageNo, bv::platform::Canvas &canvas, bool preview, bool correction)
{
    if (pageNo < 1 || pageNo > Pages.Count())
        return;
    // Nothing is drawn outside the printable area: a line or an item wider than the page (a table whose
    // columns cannot be narrower, a paragraph that does not wrap) is cut at the margin.
    const std::optional<bv::platform::TRect> savedClip = canvas.ClipRect();
    canvas.IntersectClipRect({LeftCoord, TopCoord, LeftCoord + GetWidth(), TopCoord + GetHeight()});
    try {
        TCustomPrintableDVData::DrawPage(pageNo, canvas, preview, correction);
    } catch (...) {
        // The caller's clip has to come back on this path too, or it would stay narrowed to the
        // page area after an exception.
        canvas.SelectClipRect(savedClip);
        throw;
    }
    canvas.SelectClipRect(savedClip);
}

void TCustomMainPtblDVData::GetDeviceResolution(const bv::platform::Canvas &, TDVDeviceResolution &res)
{
    res = Resolution;
}

// While the state says a paragraph is being continued, the stored list answers instead of the base
// class; a ContinuedListNo of -1 means there is no list, and the method returns false.
bool TCustomMainPtblDVData::GetContinuedMarker(int &listNo, int &level)
{
    if ((State & dvstContinuedParagraph) == 0)
        return TCustomPrintableDVData::GetContinuedMarker(listNo, level);
    listNo = ContinuedListNo;
    level = ContinuedListLevel;
    return listNo >= 0;
}

bv::TColor TCustomMainPtblDVData::GetColor() const
{
    return TransparentBackground ? bv::clNone : TCustomPrintableDVData::GetColor();
}

int TCustomMainPtblDVData::GetWidth() const
{
    return PrintView().PageClientWidth;
}

int TCustomMainPtblDVData::GetHeight() const
{
    return PrintView().PageClientHeight;
}

void TCustomMainPtblDVData::AdjustScrollBars(int, int, bool) {}

TCustomDVData *TCustomMainPtblDVData::GetSourceDVData()
{
    return this;
}

// The list stays owned by this object, so the returned pointer must not be kept across Clear.
TDVMarkerList *TCustomMainPtblDVData::GetPrevMarkerList()
{
    if (!PrevMarkerList)
        PrevMarkerList = std::make_unique<TDVMarkerList>();
    return PrevMarkerList.get();
}

void TCustomMainPtblDVData::Clear()
{
    TCustomPrintableDVData::Clear();
    // Back to the value GetContinuedMarker takes as no list, so that a new layout does not go on
    // with old numbering.
    ContinuedListNo = -1;
    ContinuedListLevel = -1;
    PrevMarkerList.reset();
}

} // namespace dv
