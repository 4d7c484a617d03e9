#pragma once

#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/controls/doc_view_data.h"

#include <memory>

namespace dv {

class TDVBackground;
class TDVMultiDrawItemInfo;

// A document laid out for a printer and drawn page by page. It owns no items: it shares the item list of
// the document it prints and keeps its own draw items, laid out in device pixels of the target canvas.
// Pictures and controls that print through an intermediate bitmap are rendered at screen resolution and
// stretched to the device.
class TCustomPrintableDVData : public TDocViewDVData
{
public:
    explicit TCustomPrintableDVData(TCustomDocView &printView);

    // The page background rendered for the page being drawn (screen pixels); only while a page is drawn.
    std::unique_ptr<TBitmap> BackgroundBitmap;
    // The draw item being drawn; only while a page is drawn.
    TDVDrawLineInfo *CurrentDrawItem = nullptr;
    // y of the current item on the canvas (device pixels).
    int32_t CurrentY = 0;
    int32_t DrawingPageNo = 0;
    // The page is not filled with the background colour.
    bool NoBackgroundFill = false;

    // The background picture to print; nullptr for none.
    virtual TDVBackground *GetPrintBackground();
    // Vertical offset subtracted from the draw items' tops on the page.
    virtual int GetPageTopY(int pageNo);
    // The offset for the draw items after a continued first part.
    virtual int GetPageTopY2(int pageNo);
    // y where the printable area starts on the canvas.
    virtual int GetTopCoord();
    // Hooks around the items of a page.
    virtual void DoPagePrepaint(bv::platform::Canvas &canvas, int pageNo, bool preview, bool correction);
    virtual void DoPagePostpaint(bv::platform::Canvas &canvas, int pageNo, bool preview);
    // The draw items of the page: startPart is the 0-based part of a split first draw item, -1 for a whole
    // one.
    virtual void GetDrawItemsRange(int pageNo, int &startNo, int &startPart, int &endNo);
    // Draw item dNo when it is cut over pages and has its page parts; nullptr otherwise.
    const TDVMultiDrawItemInfo *SplitWithParts(int dNo) const;
    virtual void CheckPageNo(int pageNo);
    virtual TDVColorMode GetColorMode() const;
    // Every printed hypertext item with its rectangle on the canvas.
    virtual void DoOnHyperlink(TCustomDVData *document, int itemNo, const bv::platform::TRect &rect);
    // Every printed checkpoint with its position on the canvas.
    virtual void DoOnCheckpoint(TCustomDVData *document, int itemNo, int x, int y);
    // x where the printable area starts.
    virtual int GetLeftCoord(int pageNo);
    // Draws page pageNo onto canvas; correction adjusts text widths of a preview to the printer's.
    virtual void DrawPage(int pageNo, bv::platform::Canvas &canvas, bool preview, bool correction);
    // Fills bitmap (screen pixels, its top-left corner at (x, y) of the page area in screen pixels) with what
    // lies behind the current item; translate makes (x, y) relative to that item; mode goes to the item's
    // own background painting (0: none).
    virtual void PrintBackgroundForItem(int x, int y, bool translate, int mode, const TDVDeviceResolution &res,
                                        TBitmap &bitmap);

    bool ShareItems() const override { return true; }
    // An embedded control prints as its print job's component pictures it (the job's handler, else the
    // control's printed look); without a job as any document prints it.
    std::unique_ptr<TGraphic> GetPrintedControlImage(const TDVItemControl &control) override;
    // The document whose items are printed.
    virtual TCustomDVData *GetSourceDVData();
    // Whether text styles take their font heights from the style sheet's own resolution.
    virtual bool UseStyleResolution() const;

protected:
    // The base rule of PrintBackgroundForItem: the paragraph's colour, the page background or the
    // document's colour (white without any).
    void FillItemBitmapBackground(int x, int y, TBitmap &bitmap);
    // The item's own background over the bitmap, when mode asks for it.
    void PrintItemBackground(int x, int y, int mode, const TDVDeviceResolution &res, TBitmap &bitmap);

private:
    friend class TDVPageDrawer;
};

} // namespace dv
