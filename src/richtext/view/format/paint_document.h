#pragma once

#include "platform/canvas_types.h"
#include "richtext/model/document/document_settings.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/text/text_draw_state.h"

#include <QByteArray>
#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVFormattedData;
class TCustomDVItemInfo;
class TDVDrawLines;
class TDVDrawLineInfo;
class TDVStyle;
class TFontInfo;

// One painting of a formatted document: the draw items that meet a client rectangle are drawn onto a canvas
// whose origin stands at that rectangle's top-left corner. Paragraph backgrounds and borders come first, then
// the text backgrounds of the host, soft page breaks, the draw items with their selection and marks, the
// misspelling marks, the checkpoint waiting at the document's end and the document's overlay.
//
// The painter only reads the document. It remembers which text style the canvas carries, so fonts are put on
// the canvas only when the style changes or something else may have changed them.
class TDVDocumentPainter
{
public:
    TDVDocumentPainter(TCustomDVFormattedData &document, bv::platform::Canvas &canvas, const bv::platform::TRect &rect);
    TDVDocumentPainter(const TDVDocumentPainter &) = delete;
    TDVDocumentPainter &operator=(const TDVDocumentPainter &) = delete;

    void Paint();

private:
    // A run of a text draw item's characters drawn in one state.
    struct TTextPiece
    {
        int DrawItemNo = 0;
        int X = 0;     // document x of the piece's first character (or of its gap)
        int Width = 0; // width of the piece, gap included
        bool Selected = false;
        bool AtDrawItemStart = false;
        bool AtDrawItemEnd = false;
        QByteArray Text;   // prepared for display
        int FirstChar = 1; // 1-based offset of the piece's first character in the draw item
    };

    // The selection band of dvssLines: the rows of the current screen line, document coordinates.
    struct TLineBand
    {
        int Top = 0;
        int Bottom = 0;
    };

    void PaintParagraphFrames();
    void PaintParagraphFrame(int first, int last);
    void PaintTextBacks();
    void PaintSoftPageBreaks();
    void PaintDrawItem(int drawItemNo);
    void PaintLineBand(int drawItemNo);
    void PaintNonTextItem(int drawItemNo, TCustomDVItemInfo &item);
    void PaintTextItem(int drawItemNo, TCustomDVItemInfo &item);
    void PaintTextPiece(const TTextPiece &piece, int styleNo, TCustomDVItemInfo &item);
    void PaintBreakMark(int drawItemNo);
    void PaintWordPainters();
    void PaintEndCheckpoint();

    // The draw item's text as it is shown, and the width of count of its characters from first (1-based) with
    // the canvas's font.
    QByteArray DisplayText(int drawItemNo, int styleNo);
    int TextWidth(const QByteArray &text, int first, int count, const TCustomDVItemInfo &item) const;
    // Puts text style styleNo on the canvas unless it is there already.
    void UseTextStyle(int styleNo, int paraNo);
    bool UseOwnPixelsPerInch() const;
    // The line band colours selected pieces of the item: dvssLines with a selection, an item without a
    // reading order of its own.
    bool BandApplies(int itemNo) const;
    bool IsInSelection(int drawItemNo) const;
    bool IsNonTextItemSelected(int drawItemNo) const;
    bool IsHot(const TCustomDVItemInfo &item) const;
    // The right edge of the area that full-line items and paragraph frames reach.
    int TextAreaRight() const;

    TCustomDVFormattedData &FDocument;
    bv::platform::Canvas &FCanvas;
    TDVStyle *FStyle;
    TDVDrawLines &FLines;
    TDVOptions FOptions;
    int FOffX;
    int FOffY;
    bv::platform::TRect FArea; // the painted rectangle in document coordinates
    int FSelStart = -1;
    int FSelEnd = -1;
    int FSelStartOffs = 0;
    int FSelEndOffs = 0;
    bool FHasSelection = false;
    bool FWholeDocumentSelected = false;
    bool FShowSpecial = false;
    bool FFocused = false;
    bool FHotTracking = false;
    int FFirst = 0;
    int FLast = -1;
    int FCurrentStyle = -1;
    TLineBand FBand;
    bool FUseBand = false;
};

} // namespace dv
