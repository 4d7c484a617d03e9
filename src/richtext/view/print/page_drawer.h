#pragma once

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/page_split.h"

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomPrintableDVData;
class TDVStyle;

// Draws one page of a printable document: the page background, then the draw items of the page with
// their paragraph backgrounds and borders, pictures and controls through a screen-resolution bitmap,
// other non-text items by themselves, and the text.
class TDVPageDrawer
{
public:
    TDVPageDrawer(TCustomPrintableDVData &document, bv::platform::Canvas &canvas, int pageNo, bool preview,
                  bool correction);
    void Draw();

private:
    void DrawPageBackground();
    void DrawDrawItem(int dNo);
    void DrawParagraphBackground(int dNo);
    void DrawNonTextItem(int dNo);
    void DrawTextItem(int dNo, int styleNo);
    // Bottom of a draw item in a paragraph rectangle: its line's extra spacing included, except for the
    // page's last draw item split over pages, whose first part ends the page.
    int ParagraphBottom(int dNo) const;
    int ScaledRightMargin() const;

    TCustomPrintableDVData &FDocument;
    bv::platform::Canvas &FCanvas;
    TDVStyle &FStyle;
    int FPageNo;
    bool FPreview;
    bool FCorrection;
    TDVDeviceResolution FRes;
    int FFirst = 0;
    int FFirstPart = -1;
    int FLast = -1;
    int FYOffset = 0;
    int FXOffset = 0;
    // The bitmap pictures and controls print through.
    TBitmap FWorkBitmap;
};

} // namespace dv
