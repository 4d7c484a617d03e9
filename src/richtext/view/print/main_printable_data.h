#pragma once

#include "richtext/view/print/page_info.h"
#include "richtext/view/print/printable_data.h"

#include <memory>

namespace dv {

class TDVPrintView;

// The document of a print job: laid out for DeviceCanvas and split into Pages, each page placed inside
// the margins (LeftCoord, TopCoord, RightCoord, BottomCoord) of the sheet.
class TCustomMainPtblDVData : public TCustomPrintableDVData
{
public:
    explicit TCustomMainPtblDVData(TDVPrintView &printView);
    ~TCustomMainPtblDVData() override;

    // The marker list that numbering continues from; made on first request, freed by Clear.
    std::unique_ptr<TDVMarkerList> PrevMarkerList;
    // Device pixels from TopExtraScreen and BottomExtraScreen (UpdateResolution).
    int32_t TopExtra = 0;
    int32_t BottomExtra = 0;
    // The page whose range GetSaveRange gives in page mode.
    int32_t SavePageNo = 0;
    // The printer (or reference) canvas the document is laid out for; not owned.
    bv::platform::Canvas *DeviceCanvas = nullptr;
    TDVDeviceResolution Resolution;
    TDVPageCollection Pages;
    int32_t TopExtraScreen = 0;
    int32_t BottomExtraScreen = 0;
    bool TransparentBackground = false;
    int32_t LeftCoord = 0;
    int32_t TopCoord = 0;
    int32_t RightCoord = 0;
    int32_t BottomCoord = 0;
    TDVColorMode ColorMode = dvcmPrinterColor;
    // The list numbering continued from the previous page part.
    int32_t ContinuedListNo = -1;
    int32_t ContinuedListLevel = -1;
    // The pages are laid out.
    bool Formatted = false;

    TDVPrintView &PrintView() const;
    // Resolution from DeviceCanvas (the screen values from the library's override when set), and the
    // extras in device pixels.
    void UpdateResolution();

    TDVBackground *GetPrintBackground() override;
    int GetPageTopY(int pageNo) override;
    int GetPageTopY2(int pageNo) override;
    int GetTopCoord() override;
    int GetLeftCoord(int pageNo) override;
    void GetDrawItemsRange(int pageNo, int &startNo, int &startPart, int &endNo) override;
    // Kind TDVSaveRange::PageKind: the items of page SavePageNo, from the start of its first draw item to
    // the end of its last (an empty range when there is no such page), with the stored places where the page
    // begins and ends inside an item cut over pages (a table: the rows of its part on the page); other kinds
    // as the view's document.
    void GetSaveRange(int kind, int &startNo, int &endNo, int &startOffs, int &endOffs,
                      std::unique_ptr<TDVStoreSubDVData> &startStore,
                      std::unique_ptr<TDVStoreSubDVData> &endStore) override;
    void CheckPageNo(int pageNo) override;
    TDVColorMode GetColorMode() const override;
    // Pages outside 1 .. page count are not drawn.
    void DrawPage(int pageNo, bv::platform::Canvas &canvas, bool preview, bool correction) override;
    void GetDeviceResolution(const bv::platform::Canvas &canvas, TDVDeviceResolution &res) override;
    bool GetContinuedMarker(int &listNo, int &level) override;
    bv::TColor GetColor() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    // Pages do not scroll.
    void AdjustScrollBars(int width, int height, bool redraw) override;
    TCustomDVData *GetSourceDVData() override;
    TDVMarkerList *GetPrevMarkerList() override;
    void Clear() override;

private:
    // The print component's offset of the first page (0 for other pages or without a component).
    int FirstPageOffset(int pageNo) const;
};

} // namespace dv
