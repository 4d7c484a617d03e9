/*
 * Prints one page of a laid-out document: the background first, then the draw items in order, with
 * the document's prepaint and postpaint hooks around the items. Draw loads the resolution, the
 * item range and the page offsets that the later steps read, so it is the way in. Three members
 * change along the way: FFirstPart tells which part of an item cut over pages is being drawn,
 * FYOffset switches once such a part at the page top is done, and FTextPrintedThrough marks text
 * already printed with an earlier piece. That is why the items have to be drawn in ascending
 * order.
 */
#include "richtext/view/print/page_drawer.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/picture_helpers.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/display_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/styled_text_draw.h"
#include "richtext/view/format/word_context.h"
#include "richtext/view/print/printable_data.h"

#include <QPainter>

#include <algorithm>

namespace dv {

using bv::platform::TBrushStyle;
using bv::platform::TPenStyle;
using bv::platform::TRect;

// The document must already have a style sheet, since its pointer is dereferenced here; the page
// values are left for Draw to fill in.
TDVPageDrawer::TDVPageDrawer(TCustomPrintableDVData &document, bv::platform::Canvas &canvas, int pageNo, bool preview,
                             bool correction)
    : FDocument(document), FCanvas(canvas), FStyle(*document.GetStyle()), FPageNo(pageNo), FPreview(preview),
      FCorrection(correction)
{
}

void TDVPageDrawer::Draw()
{
    FDocument.GetDeviceResolution(FCanvas, FRes);
    FDocument.GetDrawItemsRange(FPageNo, FFirst, FFirstPart, FLast);
    FYOffset = FDocument.GetPageTopY(FPageNo);
    FXOffset = FDocument.GetLeftCoord(FPageNo);
    FTextPrintedThrough = -1;
    FCanvas.Brush().Style = TBrushStyle::bsClear;
    DrawPageBackground();
    FDocument.DoPagePrepaint(FCanvas, FPageNo, FPreview, FCorrection);
    for (int dNo = FFirst; dNo <= FLast; ++dNo)
        DrawDrawItem(dNo);
    FDocument.DoPagePostpaint(FCanvas, FPageNo, FPreview);
}

// A background image wins over the colour: it is drawn into a bitmap at screen resolution, and
// that bitmap is then scaled to the device. Otherwise the printable area is filled with one
// colour, or left bare.
void TDVPageDrawer::DrawPageBackground()
{
    const int left = FDocument.GetLeftCoord(FPageNo);
    const int top = FDocument.GetTopCoord();
    TDVBackground *background = FDocument.GetPrintBackground();
    if (background != nullptr && background->Style != bsNoBitmap && background->GetImage() != nullptr &&
        !background->GetImage()->Empty()) {
        // Tiles that scroll with the text have no meaning on paper: the page keeps plain tiles.
        if (background->Style == bsTiledAndScrolled)
            background->Style = bsTiled;
        const int width = ScaleXToScreen(FDocument.GetWidth(), FRes);
        const int height = ScaleYToScreen(FDocument.GetHeight(), FRes);
        FDocument.BackgroundBitmap = std::make_unique<TBitmap>();
        FDocument.BackgroundBitmap->SetSize(width, height);
        {
            // The inner scope ends the painter before the bitmap is read for output below.
            QPainter painter(&FDocument.BackgroundBitmap->Pixels());
            bv::platform::Canvas bitmapCanvas(&painter, FCanvas.MetricsSource());
            background->Draw(bitmapCanvas, {0, 0, width, height}, 0, 0, 0, 0, width, height, FDocument.GetColor(),
                             false);
        }
        DrawGraphicToDevice(FCanvas, left, top, false, *FDocument.BackgroundBitmap, FRes, -1, -1);
        return;
    }
    FDocument.BackgroundBitmap.reset();
    const bv::TColor color = FDocument.GetColor();
    if (FDocument.NoBackgroundFill || color == bv::clNone)
        return;
    bv::TColor fill = bv::clWhite;
    switch (FDocument.GetColorMode()) {
    case dvcmColor:
        fill = color;
        break;
    case dvcmPrinterColor:
        fill = PrinterSystemColor(color);
        break;
    case dvcmGrayScale:
        fill = ColorToGray(PrinterSystemColor(color));
        break;
    default:
        break;
    }
    FCanvas.Pen().Style = TPenStyle::psClear;
    FCanvas.Brush().Style = TBrushStyle::bsSolid;
    FCanvas.Brush().Color = fill;
    FCanvas.FillRect({left, top, left + FDocument.GetWidth(), top + FDocument.GetHeight()});
    FCanvas.Brush().Style = TBrushStyle::bsClear;
}

void TDVPageDrawer::DrawDrawItem(int dNo)
{
    TDVDrawLineInfo &drawItem = FDocument.DrawItem(dNo);
    FDocument.CurrentDrawItem = &drawItem;
    TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
    // A split item that ends the page after others shows only its first part here. If the page
    // runs from draw item 3 to 7 and 7 is split, FFirstPart becomes 0 at 7; when 7 is also the
    // first, the part from GetDrawItemsRange stands.
    if (dNo == FLast && dNo != FFirst && FDocument.SplitWithParts(dNo) != nullptr)
        FFirstPart = 0;

    // The first draw item counts as a start even in mid-paragraph, so a paragraph carried over
    // gets its background on the new page too. The item numbers are compared because the wrapped
    // lines of one item share the same IsParaStart answer.
    const bool startsParagraph =
        dNo == FFirst || (drawItem.ItemNo != FDocument.DrawItem(dNo - 1).ItemNo && item.IsParaStart());
    if (startsParagraph && item.StyleNo != dvsBreak)
        DrawParagraphBackground(dNo);

    if (item.GetBoolPropertyEx(dvbpJump, &FStyle)) {
        const int left = drawItem.Left + FXOffset;
        const int top = drawItem.Top - FYOffset;
        FDocument.DoOnHyperlink(FDocument.GetSourceDVData(), drawItem.ItemNo,
                                {left, top, left + drawItem.Width, top + drawItem.Height});
    }

    // Only the first draw item of the item reports the checkpoint, and not a later part
    // (FFirstPart above 0), so an item spread over several lines or pages reports it once.
    if (item.Checkpoint && FDocument.IsDrawItemItemStart(dNo) && FFirstPart < 1) {
        FDocument.CurrentY = FFirstPart == 0 && dNo == FFirst ? -FYOffset : drawItem.Top - FYOffset;
        const int x = drawItem.Left + FXOffset;
        FDocument.DoOnCheckpoint(FDocument.GetSourceDVData(), drawItem.ItemNo, x, FDocument.CurrentY);
        // The dotted line runs across the printable area: from XOffset, the sheet's routine taking the
        // shift off its left end.
        if ((FDocument.GetOptions() & dvoShowCheckpoints) != 0)
            FStyle.DrawCheckpoint(FCanvas, x, FDocument.CurrentY, FXOffset + FXOffset, FDocument.GetWidth(), &FDocument,
                                  drawItem.ItemNo, FXOffset, item.Checkpoint->RaiseEvent, FDocument.GetParentControl());
    }

    const int styleNo = FDocument.ResolveItemStyle(item);
    if (styleNo < 0)
        DrawNonTextItem(dNo);
    else
        DrawTextItem(dNo, styleNo);
}

int TDVPageDrawer::ScaledRightMargin() const
{
    return ScaleXToDevice(FDocument.GetRightMargin(), FRes);
}

void TDVPageDrawer::DrawNonTextItem(int dNo)
{
    TDVDrawLineInfo &drawItem = FDocument.DrawItem(dNo);
    TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
    // A later part sits at the page top, and the first part does so only when its item opens the
    // page; a first part that closes the page keeps its own Top. With FYOffset at -350, a part at
    // the top is drawn at y 350.
    const bool atPageTop = FFirstPart > 0 || (FFirstPart == 0 && dNo == FFirst);
    FDocument.CurrentY = atPageTop ? -FYOffset : drawItem.Top - FYOffset;
    const bool fullWidth = item.GetBoolProperty(dvbpFullWidth);
    const TDVColorMode colorMode = FDocument.GetColorMode();

    if (item.GetBoolPropertyEx(dvbpPrintToBMP, &FStyle)) {
        int height = item.GetImageHeight(&FStyle);
        if (FFirstPart >= 0) {
            const auto *split = dynamic_cast<const TDVMultiDrawItemInfo *>(&drawItem);
            if (split != nullptr && FFirstPart < split->PartsList.Count())
                height = ScaleYToScreen(split->PartsList.GetPart(FFirstPart)->Height, FRes);
        }
        // An item sized by the page (a control of a percent width) prints as wide as it is laid out on the page,
        // whatever width the screen gave it.
        int width = item.GetImageWidth(&FStyle);
        const bool actualSize = item.GetBoolPropertyEx(dvbpActualPrintSize, &FStyle);
        // With a page width of 4800, a right margin of 100 and a Left of 300, 4400 device pixels
        // remain, which is 704 screen pixels at 600 to 96 per inch.
        if (fullWidth)
            width = ScaleXToScreen(FDocument.GetWidth() - ScaledRightMargin() - drawItem.Left, FRes);
        else if (actualSize)
            width = ScaleXToScreen(drawItem.Width, FRes) - 2 * item.GetBorderWidth();
        width = std::max(width, 0);
        height = std::max(height, 0);
        const int left = drawItem.Left + FXOffset + ScaleXToDevice(item.GetBorderWidth(), FRes);
        const int top = FDocument.CurrentY + ScaleYToDevice(item.GetBorderHeight(), FRes);
        TRect box{left, top, left + ScaleXToDevice(width, FRes), top + ScaleYToDevice(height, FRes)};
        if (FFirstPart < 0 && !fullWidth && !actualSize &&
            ShrunkOnPaper(static_cast<const TDVNonTextItemInfo &>(item), drawItem, FRes))
            box = PrintedImageBox(item, drawItem, left, top, FRes);
        // Only what falls inside the canvas's clip is drawn, and the bitmap of a whole item is never larger than
        // that: a picture enlarged far beyond the page is drawn from the source scaled into it. (A page part
        // keeps its size, its band of the picture being placed by the part's image top.)
        QRect shown = box.ToQRect();
        if (const std::optional<TRect> clip = FCanvas.ClipRect())
            shown &= clip->ToQRect();
        if (!shown.isEmpty()) {
            if (FFirstPart < 0)
                FWorkBitmap.SetSize(std::min(width, shown.width()), std::min(height, shown.height()));
            else
                FWorkBitmap.SetSize(width, height);
            // The page background goes into the bitmap before the item, so that places the item
            // leaves unpainted show it. The position is relative to the printable area, hence Left
            // without FXOffset and CurrentY less TopCoord.
            FDocument.PrintBackgroundForItem(ScaleXToScreen(drawItem.Left, FRes) + item.GetBorderWidth(),
                                             ScaleYToScreen(FDocument.CurrentY - FDocument.GetTopCoord(), FRes) +
                                                 item.GetBorderHeight(),
                                             false, -1, FRes, FWorkBitmap);
            // The item may answer a bitmap of another size (a stretched picture gives its own): it is drawn into
            // the box laid out all the same.
            if (item.PrintToBitmap(FWorkBitmap.Pixels(), FPreview, &FDocument, colorMode, FFirstPart, &drawItem))
                StretchBitmapToDevice(FCanvas, box.Left, box.Top, box.Width(), box.Height(), FWorkBitmap);
        }
    } else {
        // Here the edge is a canvas coordinate, so FXOffset is included; 0 is passed when the item
        // is not full width.
        const int rightEdge = fullWidth ? FDocument.GetWidth() + FXOffset - ScaledRightMargin() : 0;
        item.Print(FCanvas, drawItem.Left + FXOffset, FDocument.CurrentY, rightEdge, FPreview, FCorrection, FRes,
                   &drawItem, FFirstPart, colorMode, &FDocument);
    }

    // The part is used up, so later items are drawn whole. If it opened the page, the items below
    // it are measured from the page's second offset from here on, which is why this must follow
    // the drawing above.
    if (FFirstPart != -1) {
        if (dNo == FFirst)
            FYOffset = FDocument.GetPageTopY2(FPageNo);
        FFirstPart = -1;
    }
}

// The pieces dNo to lastDNo must be consecutive in one item. With Offs 5 for the first and Offs
// 12, Length 4 for the last, 11 characters are taken, 5 to 15. The wrap end is asked of the last
// piece alone, as only it can end the line.
QByteArray TDVPageDrawer::DisplayText(int dNo, int lastDNo, const TFontInfo &font) const
{
    const TDVDrawLineInfo &drawItem = FDocument.DrawItem(dNo);
    const TDVDrawLineInfo &last = FDocument.DrawItem(lastDNo);
    const TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
    return PrepareDisplayText(CopyItemText(FDocument.GetItemTextRaw(drawItem.ItemNo), drawItem.Offs,
                                           last.Offs + last.Length - drawItem.Offs, item.ItemOptions),
                              font, FDocument.IsDrawItemWrapEnd(lastDNo), false, false);
}

// Gives the last draw item that can go out with dNo in one call, or dNo itself when the text needs
// separate treatment, for instance in a correction preview or with a drawing event attached. The
// canvas's character extra is read here, so the style must be applied beforehand.
int TDVPageDrawer::JoinedPiecesEnd(int dNo, const TFontInfo &font, TDVBiDiMode bidi) const
{
    if ((FPreview && FCorrection) || bidi != dvbdUnspecified || font.BiDiMode != dvbdUnspecified ||
        font.CharSpacing != 0 || FCanvas.GetTextCharacterExtra() != 0 || FStyle.OnDrawStyleText ||
        FStyle.OnDrawTextBack)
        return dNo;
    int last = dNo;
    while (last < FLast) {
        const TDVDrawLineInfo &piece = FDocument.DrawItem(last);
        const TDVDrawLineInfo &next = FDocument.DrawItem(last + 1);
        // The next piece must continue both the text and the line without a gap: after Offs 1,
        // Length 5, Left 100, Width 40 it has to start at Offs 6 and Left 140.
        if (next.FromNewLine || next.ItemNo != piece.ItemNo || next.Offs != piece.Offs + piece.Length ||
            next.Left != piece.Left + piece.Width || next.Top != piece.Top || next.Height != piece.Height)
            break;
        ++last;
    }
    return last;
}

void TDVPageDrawer::DrawTextItem(int dNo, int styleNo)
{
    if (dNo <= FTextPrintedThrough)
        return;
    const TDVDrawLineInfo &drawItem = FDocument.DrawItem(dNo);
    const TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
    const TDVBiDiMode bidi = FDocument.GetParaBiDiMode(item.ParaNo);
    const TDVColorMode colorMode = FDocument.GetColorMode();
    const TFontInfo &font = *FStyle.TextStyles().GetItem(styleNo);
    FStyle.ApplyStyleColor(FCanvas, styleNo, {}, true, colorMode);
    FStyle.ApplyStyle(FCanvas, styleNo, bidi, FDocument.UseStyleResolution());
    if (font.BiDiMode == dvbdUnspecified && bidi == dvbdUnspecified && font.CharSpacing != 0)
        FCanvas.SetTextCharacterExtra(ScaleXToDevice(font.CharSpacing, FRes));
    const int left = drawItem.Left + FXOffset;
    const int top = drawItem.Top - FYOffset;
    const int last = JoinedPiecesEnd(dNo, font, bidi);
    if (last > dNo) {
        // One text output for the pieces, however many: printing a justified line costs as much as any other.
        // The pieces follow each other in the item's text: their display text is taken at once.
        const QByteArray text = DisplayText(dNo, last, font);
        std::vector<TDVPrintedPiece> pieces;
        for (int p = dNo; p <= last; ++p) {
            const TDVDrawLineInfo &piece = FDocument.DrawItem(p);
            // Offsets count from the start of the run's text, not of the item: Offs 6 in a run
            // that began at 1 gives 5.
            pieces.push_back({piece.Offs - drawItem.Offs, piece.Left + FXOffset, piece.JustifyExtra});
        }
        const TDVDrawLineInfo &lastPiece = FDocument.DrawItem(last);
        PrintStyledTextPieces(font, text, pieces, FCanvas, top, lastPiece.Left + lastPiece.Width + FXOffset,
                              drawItem.Height);
        // Draw's loop still visits the joined pieces; this makes DrawTextItem skip their text.
        FTextPrintedThrough = last;
        return;
    }
    if (FStyle.OnDrawTextBack)
        FStyle.DrawTextBack(FCanvas, drawItem.ItemNo, styleNo, &FDocument, left, top, drawItem.Width, drawItem.Height,
                            {});
    const QByteArray text = DisplayText(dNo, dNo, font);
    SetDrawnWordContext(FCanvas, FDocument, drawItem.ItemNo, drawItem.Offs, text);
    FStyle.DrawStyleText(text, FCanvas, drawItem.ItemNo, drawItem.Offs, styleNo, &FDocument, drawItem.JustifyExtra,
                         left, top, drawItem.Width, drawItem.Height, {}, true, FPreview && FCorrection, colorMode,
                         bidi);
    // The word context belongs to this piece alone; left set, it would shape the next text drawn.
    FCanvas.ClearShapingContext();
}

// Answers in document coordinates. An item cut at the end of the page counts only with its first
// part, so the background does not run past what the page shows.
int TDVPageDrawer::ParagraphBottom(int dNo) const
{
    const TDVDrawLineInfo &drawItem = FDocument.DrawItem(dNo);
    const TDVMultiDrawItemInfo *split = dNo == FLast ? FDocument.SplitWithParts(dNo) : nullptr;
    if (split != nullptr)
        return drawItem.Top + split->PartsList.GetPart(0)->Height;
    return drawItem.Top + drawItem.Height + drawItem.ExtraSpaceBelow;
}

// Has to run before the draw item dNo is drawn, because DrawNonTextItem resets FFirstPart and may
// change FYOffset, both of which are read here.
void TDVPageDrawer::DrawParagraphBackground(int dNo)
{
    const TDVDrawLineInfo &first = FDocument.DrawItem(dNo);
    const int paraNo = FDocument.GetItem(first.ItemNo)->ParaNo;
    const TParaInfo &para = *FStyle.ParaStyles().GetItem(paraNo);
    if (para.Border.Style == dvbNone && para.Background.Color == bv::clNone && !FStyle.OnDrawParaBack)
        return;

    TRect rect;
    rect.Left = FXOffset + ScaleXToDevice(FDocument.GetLeftMargin() + para.LeftIndent, FRes);
    // A hanging first line widens the box: margin 10, LeftIndent 40 and FirstIndent -20 start it
    // at 30 screen pixels. A positive first indent leaves it alone.
    if (para.FirstIndent < 0)
        rect.Left += ScaleXToDevice(para.FirstIndent, FRes);
    rect.Right = FXOffset + FDocument.GetWidth() - ScaleXToDevice(FDocument.GetRightMargin() + para.RightIndent, FRes);

    // The rectangle is kept in canvas coordinates: a page that begins inside a split item places that part
    // at the top of the printable area and measures the draw items after it from the page's second offset.
    int followingOffset = FYOffset;
    const auto *split = dynamic_cast<const TDVMultiDrawItemInfo *>(&first);
    if (dNo == FFirst && FFirstPart >= 0 && split != nullptr && FFirstPart < split->PartsList.Count()) {
        rect.Top = -FYOffset;
        rect.Bottom = split->PartsList.GetPart(FFirstPart)->Height - FYOffset;
        followingOffset = FDocument.GetPageTopY2(FPageNo);
    } else {
        rect.Top = first.Top - FYOffset;
        rect.Bottom = ParagraphBottom(dNo) - FYOffset;
    }
    // Grows the box up to the next paragraph or the end of the page; draw items on one line can
    // differ in top and height, hence the minimum and maximum.
    for (int next = dNo + 1; next <= FLast; ++next) {
        const TDVDrawLineInfo &drawItem = FDocument.DrawItem(next);
        if (drawItem.ItemNo != FDocument.DrawItem(next - 1).ItemNo && FDocument.GetItem(drawItem.ItemNo)->IsParaStart())
            break;
        rect.Top = std::min(rect.Top, drawItem.Top - followingOffset);
        rect.Bottom = std::max(rect.Bottom, ParagraphBottom(next) - followingOffset);
    }

    // The background fills an expanded copy, while the border keeps to rect and is drawn
    // afterwards, on top.
    TRect expanded = rect;
    para.Background.ExpandRectScaled(expanded, FRes);
    FStyle.DrawParaBack(FCanvas, paraNo, expanded, true, FDocument.GetColorMode());
    para.Border.DrawScaled(rect, FCanvas, FRes, FDocument.GetColorMode());
}

} // namespace dv
