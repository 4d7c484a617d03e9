#pragma once

#include "base/color.h"
#include "platform/canvas.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/view/controls/dv_scroller.h"
#include "richtext/view/print/print_preview_cursors.h"
#include "richtext/view/print/print_preview_types.h"

#include <cstdint>
#include <functional>

namespace dv {

// The print preview control: one page, zoomed, centred on a coloured background with a border, a soft
// shadow and optional margin lines; a click switches between 100 % and the previous zoom. It knows
// nothing about documents: the page size, the page count and the page picture come from overridable
// hooks (TDVPrintPreview binds them to a print component).
//
// Vertical positions are pixels (a vertical step is one pixel); a scroll-bar arrow moves 10 pixels.
class TCustomDVPrintPreview : public TDVScroller
{
public:
    explicit TCustomDVPrintPreview(QWidget *parent = nullptr);
    ~TCustomDVPrintPreview() override;

    int32_t PageNo() const { return FPageNo; }
    // Stores the page number and repaints.
    virtual void SetPageNo(int32_t value);

    int32_t ZoomPercent() const { return FZoomPercent; }
    // The zoom that a click returns to from 100 %.
    int32_t PrevZoomPercent() const { return FPrevZoomPercent; }
    // Zooms to percent (no bounds): the page size, the scroll ranges and the cursor follow, and
    // OnZoomChanged fires when the zoom changed. Without contents only the zoom is stored.
    void SetZoomPercent(int32_t percent);
    TDVZoomMode ZoomMode() const { return FZoomMode; }
    // Stores the mode and zooms by it (UpdateZoom).
    void SetZoomMode(TDVZoomMode value);
    // Zooms as the mode asks: the whole page or the page width into the window, or the current zoom again.
    void UpdateZoom();
    // The page size in screen pixels at the current zoom.
    int32_t PageWidthPx() const { return FPageWidthPx; }
    int32_t PageHeightPx() const { return FPageHeightPx; }

    TCursor ZoomInCursor() const { return FZoomInCursor; }
    void SetZoomInCursor(TCursor value);
    TCursor ZoomOutCursor() const { return FZoomOutCursor; }
    void SetZoomOutCursor(TCursor value);
    // The screen cursor shown over the page.
    TCursor Cursor() const { return FCursor; }
    TDVClickMode ClickMode() const { return FClickMode; }
    // Stores the mode; the cursor follows it.
    void SetClickMode(TDVClickMode value);

    const TDVMarginsPen &MarginsPen() const { return FMarginsPen; }
    void SetMarginsPen(const bv::platform::TPen &value);
    // The background around the page.
    bv::TColor Color() const { return FColor; }
    void SetColor(bv::TColor value);
    // Plain stores, used at the next paint.
    bv::TColor PageBorderColor = bv::clHighlight;
    // Kept for the properties' sake: the shadow is always black.
    bv::TColor ShadowColor = bv::cl3DDkShadow;
    // Above 0: the page has its shadow.
    int ShadowWidth = 4;
    int PageBorderWidth = 2;
    // Space around the page when it does not fit the window; used at the next zoom.
    int BackgroundMargin = 20;

    std::function<void(TCustomDVPrintPreview *sender)> OnZoomChanged;

    // Run once the properties are set up (as after loading a form): zooms by the mode.
    virtual void Loaded();

    // Where the page lies in the client area at the current zoom and scroll positions.
    bv::platform::TRect PageRect() const;

    // Hooks of the bound preview.
    virtual bool CanDrawContents() const;
    // The page size in screen pixels at 100 %; -1 here.
    virtual int GetPreviewWidth() const;
    virtual int GetPreviewHeight() const;
    virtual int GetPageCount() const;

protected:
    // Draws the page picture into rect (nothing here).
    virtual void DrawContents(bv::platform::Canvas &canvas, const bv::platform::TRect &rect);
    // Takes the margins pen and a clear brush; the bound preview then draws the margins.
    virtual void DrawMargins(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int pageNo);
    // Where the paint canvas measures text.
    virtual bv::platform::TextMetricsSource PaintMetricsSource() const;
    // A click in the window: switches the zoom with dvcmSwitchZoom.
    virtual void Click();
    // Shows the zoom cursor that tells what the next click does.
    void UpdateCursor();

    int32_t GetDefVSmallStep() const override;
    // The preview's lines are pixels of the picture: an arrow moves LineScrollCount of them.
    int32_t LineHeight() const override { return 1; }
    // The window changed size: the zoom follows.
    void Resize() override;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Paint(bv::platform::Canvas &canvas);

    int32_t FPrevZoomPercent = 50;
    int32_t FPageNo = 0;
    int32_t FZoomPercent = 100;
    TDVZoomMode FZoomMode = zmWholePage;
    int32_t FPageWidthPx = 0;
    int32_t FPageHeightPx = 0;
    TCursor FZoomInCursor = DefaultZoomInCursor;
    TCursor FZoomOutCursor = DefaultZoomOutCursor;
    TCursor FCursor = 0;
    TDVMarginsPen FMarginsPen;
    TDVClickMode FClickMode = dvcmSwitchZoom;
    bv::TColor FColor = bv::clBtnShadow;
    // A left button went down over the page area and has not come up yet.
    bool FClickPending = false;
};

} // namespace dv
