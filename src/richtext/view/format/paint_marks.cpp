/*
 * Draws the marks laid over or after finished text: the sign at a line's end and the decorations
 * of words. Both depend on the canvas's font, since they place themselves by measured text.
 * PaintBreakMark therefore sets its own style and records in FCurrentStyle what it leaves behind,
 * while PaintWordPainters calls UseTextStyle before it measures. PaintWordPainters runs after the
 * draw items, so its decorations lie on top of them.
 */
#include "platform/canvas.h"
#include "platform/symbol_font.h"
#include "richtext/model/draw/draw_lines.h"
#include "richtext/model/draw/word_painter.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/paint_document.h"

#include <algorithm>

namespace dv {

namespace {

constexpr char16_t ParagraphMark = 0x00B6;
// The line-break mark: the return arrow, which the "Symbol" font holds at code 0xBF.
constexpr char16_t LineBreakMark = 0x21B5;

// Such fonts hold pictures in place of letters, so a pilcrow would come out as some other sign.
// Either the charset or the name is enough to tell.
bool IsSymbolFont(const bv::platform::TFont &font)
{
    return font.Charset == bv::platform::SYMBOL_CHARSET ||
           font.Name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
           font.Name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0;
}

} // namespace

// After the last draw item of an item that ends a line: the pilcrow at a paragraph end (in the text's own
// font, or in "Arial" when that font has no letters), the return arrow in "Symbol" before a line break.
void TDVDocumentPainter::PaintBreakMark(int drawItemNo)
{
    const TDVDrawLineInfo &drawItem = *FLines[drawItemNo];
    const bool documentEnd = drawItemNo == FLines.Count() - 1;
    // No mark follows if the item goes on in the next draw item or the next one continues the same
    // line. The last draw item of the document has no successor to look at and gets a mark in any
    // case.
    if (!documentEnd &&
        (FLines[drawItemNo + 1]->ItemNo == drawItem.ItemNo || !FDocument.IsDrawItemLineStart(drawItemNo + 1)))
        return;
    const int paraNo = FDocument.GetItemPara(drawItem.ItemNo);
    // After a non-text item FCurrentStyle may be -1; text style 0 then serves for the mark.
    const int styleNo = std::max(FCurrentStyle, 0);
    FStyle->ApplyStyle(FCanvas, styleNo, FDocument.GetParaBiDiMode(paraNo), UseOwnPixelsPerInch());
    FStyle->ApplyStyleColor(FCanvas, styleNo, {}, false, dvcmColor);
    FCurrentStyle = styleNo;
    bv::platform::TFont &font = FCanvas.Font();
    QString mark = QString(QChar(ParagraphMark));
    if (!documentEnd && !FDocument.IsDrawItemParaStart(drawItemNo + 1)) {
        font.Name = QStringLiteral("Symbol");
        font.Charset = bv::platform::SYMBOL_CHARSET;
        mark = QString(QChar(LineBreakMark));
        // The canvas no longer carries the plain style, and without this reset the following text
        // could be drawn in "Symbol".
        FCurrentStyle = -1;
    } else if (IsSymbolFont(font)) {
        font.Name = QStringLiteral("Arial");
        font.Charset = bv::platform::DEFAULT_CHARSET;
        FCurrentStyle = -1;
    }
    // Measured after the font is settled, since both the x of a right-to-left mark and the
    // baseline side depend on this size.
    const bv::platform::TSize size = FCanvas.TextExtent(mark);
    const bool rightToLeft = FDocument.GetParaBiDiMode(paraNo) == dvbdRightToLeft;
    // Right-to-left text ends at its left edge, so the mark goes there. Vertically it is aligned
    // to the bottom: a draw item at 100 with height 20 and a mark 14 high gives y = 106.
    const int x = rightToLeft ? drawItem.Left - size.cx : drawItem.Left + drawItem.Width;
    FCanvas.TextOut(x - FOffX, drawItem.Top + drawItem.Height - size.cy - FOffY, mark);
}

// The decorations of the items' words (misspellings) over the characters each covers in each draw item.
void TDVDocumentPainter::PaintWordPainters()
{
    for (int d = FFirst; d <= FLast; ++d) {
        const TDVDrawLineInfo &drawItem = *FLines[d];
        const TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
        if (item.StyleNo < 0 || item.WordPainters == nullptr || item.WordPainters->Count() == 0)
            continue;
        const int styleNo = FDocument.GetItemStyle(drawItem.ItemNo);
        UseTextStyle(styleNo, item.ParaNo);
        const QByteArray text = DisplayText(d, styleNo);
        const bool bidi = FDocument.GetItemBiDiMode(drawItem.ItemNo) != dvbdUnspecified;
        for (int i = 0; i < item.WordPainters->Count(); ++i) {
            const TDVWordPainter &painter = *item.WordPainters->GetPainter(i);
            if (!painter.Touches(drawItem.Offs, drawItem.Length))
                continue;
            // Item offsets become 1-based positions within this draw item. For a word at offset 8
            // with length 7 and a draw item at offset 5 with length 6, first is 8 - 5 + 1 = 4 and
            // last is min(15, 11) - 5 = 6. The rest of the word is handled with the next draw
            // item, from position 1.
            const int first = std::max(painter.StartOffs, drawItem.Offs) - drawItem.Offs + 1;
            const int last =
                std::min(painter.StartOffs + painter.Length, drawItem.Offs + drawItem.Length) - drawItem.Offs;
            if (last < first)
                continue;
            int left = 0;
            int right = 0;
            // In reordered text the width of the preceding characters does not tell where a
            // character stands, so the range is measured directly. If that fails, the sums of
            // character widths are used as for plain text.
            if (!bidi || !MeasureBiDiTextRange(FCanvas, text, first, last - first + 1,
                                               drawItem.Width - drawItem.JustifyExtra, item.ItemOptions, left, right)) {
                left = TextWidth(text, 1, first - 1, item);
                right = left + TextWidth(text, first, last - first + 1, item);
            }
            // The justification gap lies before the text. It was left out of the measured width
            // above and is added back here.
            const int x = drawItem.Left + drawItem.JustifyExtra - FOffX;
            const bv::platform::TRect rect{x + left, drawItem.Top - FOffY, x + right,
                                           drawItem.Top + drawItem.Height - FOffY};
            painter.Draw(FCanvas, drawItem, FStyle->LiveSpellingColor, rect, i);
        }
    }
}

} // namespace dv
