#pragma once

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/styles/font_info_types.h"

#include <QByteArray>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomPrintableDVData;
class TDVStyle;
class TFontInfo;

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
    // The last draw item of the pieces from dNo that print as one run: the following draw items of the same text
    // item that continue it on its line, side by side (the words of a justified line). dNo itself when the
    // pieces must print one by one: in a preview fitted to the printer, with a reading order, character spacing
    // or the style sheet's own text drawing.
    int JoinedPiecesEnd(int dNo, const TFontInfo &font, TDVBiDiMode bidi) const;
    // The display text of draw items dNo .. lastDNo, pieces of one text item that follow each other in it.
    QByteArray DisplayText(int dNo, int lastDNo, const TFontInfo &font) const;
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
    // The last draw item whose text was printed with the pieces before it.
    int FTextPrintedThrough = -1;
    // The bitmap pictures and controls print through.
    TBitmap FWorkBitmap;
};

} // namespace dv
