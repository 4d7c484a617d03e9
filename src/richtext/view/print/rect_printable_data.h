#pragma once

#include "richtext/view/print/printable_data.h"

#include <optional>
#include <utility>

namespace dv {

class TCustomMainPtblDVData;

// A document printed inside a rectangle of another printable document (a table cell on a page). It shares
// the items of SourceData and is laid out for the rectangle's size on the print job's device canvas; its
// content starts at (X + DX, Y + DY) of the page.
class TRectPtblDVData : public TCustomPrintableDVData
{
public:
    TRectPtblDVData(TCustomDocView &printView, TCustomDVData *sourceData, TCustomPrintableDVData *parentPrintable);

    TCustomDVData *SourceData;
    TCustomPrintableDVData *ParentPrintable;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t DX = 0;
    int32_t DY = 0;
    int32_t RectWidth = 0;
    int32_t RectHeight = 0;
    // The parent's background shows through where the rectangle has no colour of its own.
    bool Transparent = false;
    bv::TColor RectColor = bv::clNone;

    // The print job's document at the root of the chain; nullptr when the chain has none.
    TCustomMainPtblDVData *MainData() const;

    int GetPageTopY(int pageNo) override;
    int GetTopCoord() override;
    int GetLeftCoord(int pageNo) override;
    TDVColorMode GetColorMode() const override;
    // The rectangle is drawn as one page.
    void DrawPage(int pageNo, bv::platform::Canvas &canvas, bool preview, bool correction) override;
    // Draws the draw items first .. last only, as a page holding part of the rectangle's lines does, without
    // filling the rectangle with its colour.
    void DrawLines(int first, int last, bv::platform::Canvas &canvas, bool preview, bool correction);
    // Every draw item, or those DrawLines draws.
    void GetDrawItemsRange(int pageNo, int &startNo, int &startPart, int &endNo) override;
    void DoOnHyperlink(TCustomDVData *document, int itemNo, const bv::platform::TRect &rect) override;
    void DoOnCheckpoint(TCustomDVData *document, int itemNo, int x, int y) override;
    void GetDeviceResolution(const bv::platform::Canvas &canvas, TDVDeviceResolution &res) override;
    uint16_t GetDocumentFlags() const override;
    bv::TColor GetColor() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    int GetLeftMargin() const override;
    int GetRightMargin() const override;
    int GetTopMargin() const override;
    int GetBottomMargin() const override;
    int GetMinTextWidth() const override;
    int GetMaxTextWidth() const override;
    void AdjustScrollBars(int width, int height, bool redraw) override;
    bv::platform::Canvas *GetCanvas() const override;
    TCustomDVData *GetParentData() const override;
    TCustomDVData *GetRootData() override;
    TCustomDVData *GetSourceDVData() override;
    void PrintBackgroundForItem(int x, int y, bool translate, int mode, const TDVDeviceResolution &res,
                                TBitmap &bitmap) override;

private:
    // The draw items DrawLines draws; unset while every one is drawn.
    std::optional<std::pair<int, int>> FDrawnLines;
};

} // namespace dv
