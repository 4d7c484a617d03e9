/*
 * Paints the text of one draw item; FOffX and FOffY are subtracted only at the drawing calls, so
 * positions stay in document coordinates until then. PaintTextItem selects the font through
 * UseTextStyle, gets the shown text from DisplayText and describes what to draw as pieces, which
 * PaintTextPiece turns into draw states, colours, a selection band and the style's drawing call.
 * FCurrentStyle remembers across items which style the canvas holds, so it must be reset whenever
 * the canvas font may have changed behind it.
 */
#include "platform/canvas.h"
#include "richtext/model/draw/draw_lines.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/model/text/display_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/paint_document.h"
#include "richtext/view/format/word_context.h"

#include <algorithm>

namespace dv {

namespace {

// Characters first .. first + count - 1 (1-based) of a draw item's text.
QByteArray CharacterRange(const QByteArray &text, int first, int count, bool unicode)
{
    // Raw Unicode text takes two bytes per character: first 3 and count 2 give bytes 4 to 7, where
    // 8-bit text gives bytes 2 and 3. A negative count is raised to 0 because mid takes a negative
    // length as the whole rest.
    const int size = unicode ? 2 : 1;
    return text.mid(static_cast<qsizetype>(first - 1) * size, static_cast<qsizetype>(std::max(count, 0)) * size);
}

} // namespace

void TDVDocumentPainter::UseTextStyle(int styleNo, int paraNo)
{
    if (styleNo == FCurrentStyle)
        return;
    FStyle->ApplyStyle(FCanvas, styleNo, FDocument.GetParaBiDiMode(paraNo), UseOwnPixelsPerInch());
    FCurrentStyle = styleNo;
}

bool TDVDocumentPainter::UseOwnPixelsPerInch() const
{
    return (FDocument.GetDocumentFlags() & dvflStyleResolution) != 0;
}

QByteArray TDVDocumentPainter::DisplayText(int drawItemNo, int styleNo)
{
    const TDVDrawLineInfo &drawItem = *FLines[drawItemNo];
    const TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
    // The item's text is cut down to the draw item first, so positions in the answer count from
    // the draw item's start, as the selection offsets in PaintTextItem do.
    const QByteArray text =
        FLines.GetDrawItemText(drawItemNo, FDocument.GetItemTextRaw(drawItem.ItemNo), IsUnicodeItem(item.ItemOptions));
    return PrepareDisplayText(text, *FStyle->TextStyles().GetItem(styleNo), FDocument.IsDrawItemWrapEnd(drawItemNo),
                              false, FShowSpecial);
}

int TDVDocumentPainter::TextWidth(const QByteArray &text, int first, int count, const TCustomDVItemInfo &item) const
{
    if (count <= 0)
        return 0;
    return GetItemTextWidth(CharacterRange(text, first, count, IsUnicodeItem(item.ItemOptions)), FCanvas,
                            item.ItemOptions);
}

bool TDVDocumentPainter::BandApplies(int itemNo) const
{
    return FUseBand && FDocument.GetItemBiDiMode(itemNo) == dvbdUnspecified;
}

// The draw item unselected, selected as a whole, or unselected with its selected characters drawn over it.
void TDVDocumentPainter::PaintTextItem(int drawItemNo, TCustomDVItemInfo &item)
{
    const TDVDrawLineInfo &drawItem = *FLines[drawItemNo];
    const int styleNo = FDocument.GetItemStyle(drawItem.ItemNo);
    UseTextStyle(styleNo, item.ParaNo);
    const int length = drawItem.Length;
    TTextPiece piece{drawItemNo, drawItem.Left, drawItem.Width, false, true, true, DisplayText(drawItemNo, styleNo), 1};
    const bool inSelection = FWholeDocumentSelected || IsInSelection(drawItemNo);
    const bool fromStart = drawItemNo > FSelStart || FSelStartOffs <= 1;
    const bool toEnd = drawItemNo < FSelEnd || FSelEndOffs > length;
    // FSelEndOffs is one past the last selected character: a draw item of 5 characters at the end
    // of the selection is wholly selected only from offset 6 on.
    piece.Selected = FWholeDocumentSelected || (inSelection && fromStart && toEnd);
    PaintTextPiece(piece, styleNo, item);
    if (!inSelection || piece.Selected)
        return;

    const int first = (drawItemNo == FSelStart && FSelStartOffs > 1) ? FSelStartOffs : 1;
    // With 5 characters, FSelStartOffs 2 and FSelEndOffs 4, characters 2 and 3 are selected.
    // Offsets that meet, such as 3 and 3, give last 2 before first 3, and nothing is drawn over
    // the item.
    const int last = (drawItemNo == FSelEnd && FSelEndOffs <= length) ? FSelEndOffs - 1 : length;
    if (last < first)
        return;
    // Selected characters of mixed direction need not lie side by side, so the range is drawn by
    // its own routine; when that answers false, the single left-to-right piece below is used.
    if (FDocument.GetItemBiDiMode(drawItem.ItemNo) != dvbdUnspecified) {
        TDVTextDrawStates state{tdsSelected};
        if (IsHot(item))
            state.Include(tdsHot);
        if (FFocused)
            state.Include(tdsFocused);
        FStyle->ApplyStyleColor(FCanvas, styleNo, state, false, dvcmColor);
        if (DrawBiDiTextRange(drawItem.Left + drawItem.JustifyExtra - FOffX, drawItem.Top - FOffY, drawItem.Height,
                              drawItem.Width - drawItem.JustifyExtra, item.ItemOptions, true, first, last, FCanvas,
                              piece.Text))
            return;
    }
    const int inset = drawItem.JustifyExtra;
    TTextPiece selected{drawItemNo,
                        drawItem.Left,
                        TextWidth(piece.Text, first, last - first + 1, item),
                        true,
                        first == 1,
                        last == length,
                        CharacterRange(piece.Text, first, last - first + 1, IsUnicodeItem(item.ItemOptions)),
                        first};
    // A piece from the first character starts at Left and includes the justification gap in its
    // width, because PaintTextPiece passes that gap on as space before the text. A later piece
    // starts behind the gap: Left 100, gap 4 and 12 pixels of characters before it give X 116.
    if (first == 1)
        selected.Width += inset;
    else
        selected.X += inset + TextWidth(piece.Text, 1, first - 1, item);
    PaintTextPiece(selected, styleNo, item);
}

void TDVDocumentPainter::PaintTextPiece(const TTextPiece &piece, int styleNo, TCustomDVItemInfo &item)
{
    const TDVDrawLineInfo &drawItem = *FLines[piece.DrawItemNo];
    TDVTextDrawStates state;
    if (FFocused)
        state.Include(tdsFocused);
    if (piece.Selected)
        state.Include(tdsSelected);
    if (IsHot(item))
        state.Include(tdsHot);
    // The start and end states are worked out only for a handler. A draw item's start is also the
    // item's start only if its Offs is the item's start offset; an item wrapped over lines has
    // several draw items.
    if (FStyle->OnDrawStyleText) {
        if (piece.AtDrawItemStart) {
            state.Include(tdsDrawItemStart);
            if (drawItem.Offs == FDocument.GetItemStartOffset(drawItem.ItemNo))
                state.Include(tdsItemStart);
        }
        if (piece.AtDrawItemEnd) {
            state.Include(tdsDrawItemEnd);
            if (drawItem.Offs + drawItem.Length >= FDocument.GetItemEndOffset(drawItem.ItemNo))
                state.Include(tdsItemEnd);
        }
    }
    FStyle->ApplyStyleColor(FCanvas, styleNo, state, false, dvcmColor);
    const int spaceBefore = piece.AtDrawItemStart ? drawItem.JustifyExtra : 0;
    if (FShowSpecial)
        state.Include(tdsShowSpecialCharacters);
    // The band takes its height from FBand rather than from this draw item, and reaches one pixel
    // past the piece on both sides. It is filled before the text, which would otherwise be
    // covered.
    if (piece.Selected && piece.Width > 0 && BandApplies(drawItem.ItemNo))
        FCanvas.FillRect(
            {piece.X - 1 - FOffX, FBand.Top - FOffY, piece.X + piece.Width + 1 - FOffX, FBand.Bottom - FOffY});
    // The position is that of the piece within the item: Offs 11 and FirstChar 3 give 13. The
    // neighbouring letters let a word split by the selection or by a style change keep its joined
    // shapes.
    SetDrawnWordContext(FCanvas, FDocument, drawItem.ItemNo, drawItem.Offs + piece.FirstChar - 1, piece.Text);
    FStyle->DrawStyleText(piece.Text, FCanvas, drawItem.ItemNo, drawItem.Offs + piece.FirstChar - 1, styleNo,
                          &FDocument, spaceBefore, piece.X - FOffX, drawItem.Top - FOffY, piece.Width, drawItem.Height,
                          state, false, false, dvcmColor, FDocument.GetParaBiDiMode(item.ParaNo));
    // The context belongs to this text only and must not shape what is drawn next.
    FCanvas.ClearShapingContext();
    // A handler may have left another font on the canvas.
    if (FStyle->OnDrawStyleText)
        FCurrentStyle = -1;
}

} // namespace dv
