/*
 * Works out what shows behind one item of a cell, as a plain colour or as a bitmap of the asked
 * area. The search runs from the inside out and stops at the first layer that covers the rest:
 * paragraph colour, selection colour, cell, table, then the document that holds the table, which
 * repeats the search when it is itself a cell. See-through pictures wait until the layers under
 * them are known and are then painted on the way back, the table's before the cell's. The same
 * color, bitmap and useBitmap pass through all levels, while rect is shifted into each level's own
 * frame.
 */
#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QPainter>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

namespace {

// What shows behind the content of a cell or a table: nothing of its own, a colour, a picture, or a picture
// that lets what lies under it show.
enum class Fill { Transparent, Solid, Picture, SeeThroughPicture };

// A picture with a colour counts as covering even when it is semitransparent, because that colour
// is filled in under it first.
Fill FillOf(const TDVBackground *background, bv::TColor color)
{
    if (background != nullptr && background->GetItemBackgroundStyle() != dvbsColor)
        return color == bv::clNone && background->IsSemitransparent() ? Fill::SeeThroughPicture : Fill::Picture;
    return color != bv::clNone ? Fill::Solid : Fill::Transparent;
}

// The answer becomes a bitmap of rect's size (made when there is none), filled with color unless clNone.
void PrepareBitmap(const TRect &rect, bv::TColor color, std::unique_ptr<TBitmap> &bitmap, bool &useBitmap)
{
    // Set even when the size leaves no pixels, so useBitmap alone does not promise a bitmap that
    // can be painted on.
    useBitmap = true;
    if (bitmap == nullptr)
        bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(rect.Width(), rect.Height());
    if (color == bv::clNone || bitmap->Pixels().isNull())
        return;
    QPainter painter(&bitmap->Pixels());
    Canvas canvas(&painter);
    canvas.Brush().Color = color;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
    canvas.FillRect({0, 0, rect.Width(), rect.Height()});
}

// Paints background over the bitmap: the bitmap shows rect of an area width x height whose origin is
// (left, top) in rect's frame.
void DrawOnBitmap(const TDVBackground &background, TBitmap &bitmap, const TRect &rect, int left, int top, int width,
                  int height, bv::TColor color)
{
    // An area without width or height can leave no pixels, and a QPainter cannot start on a null
    // image.
    if (bitmap.Pixels().isNull())
        return;
    QPainter painter(&bitmap.Pixels());
    Canvas canvas(&painter);
    background.Draw(canvas, rect, 0, 0, left, top, width, height, color, false);
}

// The selection of document holds the whole of item itemNo.
bool ItemWhollySelected(TCustomDVFormattedData &document, int itemNo)
{
    if (!document.SelectionExists(false, false))
        return false;
    int startNo = -1;
    int endNo = -1;
    int startOffs = 0;
    int endOffs = 0;
    document.GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    // Offsets 0 and 1 are the two sides of the item. A selection from item 2 offset 1 to item 5
    // offset 0 holds items 3 and 4 whole, but neither 2 nor 5.
    return (startNo < itemNo || (startNo == itemNo && startOffs == 0)) &&
           (endNo > itemNo || (endNo == itemNo && endOffs == 1));
}

} // namespace

void TDVTableCellData::GetItemBackground(int itemNo, TRect &rect, bool itemArea, bv::TColor &color,
                                         std::unique_ptr<TBitmap> &bitmap, bool &useBitmap)
{
    useBitmap = false;
    TCustomDVData *content = GetContentData();
    const TDVStyle *style = GetStyle();
    const int paraNo = content->GetItemPara(itemNo);
    color = style != nullptr && paraNo >= 0 && paraNo < style->ParaStyles().Count()
                ? style->ParaStyles().GetItem(paraNo)->Background.Color
                : bv::clNone;
    // Nothing further out can show through a paragraph colour; rect stays as given here, even with
    // itemArea.
    if (color != bv::clNone)
        return;
    TDVTableItemInfo *table = GetTable();
    auto *document = dynamic_cast<TCustomDVFormattedData *>(TableDocument());
    const int tableNo = document != nullptr ? document->GetItemNo(table) : -1;
    // The cell counts as selected by its own state flag or because the selection of the table's
    // document holds the whole table item. A style whose SelColor is clNone falls through to the
    // ordinary fill.
    if ((State & dvstCompletelySelected) != 0 || (tableNo >= 0 && ItemWhollySelected(*document, tableNo))) {
        color = style != nullptr ? style->SelColor : bv::clNone;
        if (color != bv::clNone)
            return;
    }
    color = Color;
    const bool edited = content != this;
    if (itemArea) {
        auto *formatted = dynamic_cast<TCustomDVFormattedData *>(content);
        if (formatted != nullptr)
            rect = formatted->GetItemImageArea(itemNo);
        // Item coordinates start inside the padding, so an item at 5 with padding 3 lies at 8 in
        // the box. The editor's document already includes the padding and adds none.
        const int padding = edited ? 0 : CellPadding();
        rect = {rect.Left + padding, rect.Top + padding, rect.Right + padding, rect.Bottom + padding};
    }
    const Fill cellFill = FillOf(Background(), color);
    if (cellFill == Fill::Solid)
        return;
    if (cellFill == Fill::Picture) {
        PrepareBitmap(rect, color, bitmap, useBitmap);
        DrawOnBitmap(*Background(), *bitmap, rect, 0, 0, Width, Height, color);
        return;
    }
    // From here on color is clNone, since a cell with a colour has already returned.
    if (table == nullptr)
        return;
    const bv::TColor paragraphColor = table->ParagraphColor();
    const bv::TColor tableColor = table->Color != bv::clNone ? table->Color : paragraphColor;
    const Fill tableFill = FillOf(table->Background.get(), tableColor);
    if (tableFill == Fill::Solid || tableFill == Fill::Picture) {
        color = tableColor;
        // A plain table colour under a transparent cell needs no bitmap: color alone is the
        // answer.
        if (tableFill == Fill::Picture || cellFill == Fill::SeeThroughPicture)
            PrepareBitmap(rect, color, bitmap, useBitmap);
        // The table's origin seen from the cell box: for a cell at Left 40, Top 20 the table's
        // picture starts at (-40, -20).
        if (tableFill == Fill::Picture)
            DrawOnBitmap(*table->Background, *bitmap, rect, -Left, -Top, table->GetWidth(), table->GetHeight(), color);
        if (cellFill == Fill::SeeThroughPicture)
            DrawOnBitmap(*Background(), *bitmap, rect, 0, 0, Width, Height,
                         tableFill == Fill::Picture ? bv::clNone : color);
        return;
    }
    // Neither the table nor the cell covers what lies under them: the table's document answers, for the
    // same area in its own coordinates.
    if (document != nullptr && tableNo >= 0) {
        int tableLeft = 0;
        int tableTop = 0;
        document->GetItemCoords(tableNo, tableLeft, tableTop);
        const int dx = tableLeft + Left;
        const int dy = tableTop + Top;
        // Cell frame to document frame: with the table at 100 and the cell at Left 40, a rect.Left
        // of 5 becomes 145. The shifted copy leaves rect in the cell frame for the pictures
        // painted below.
        TRect outer{rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
        document->GetItemBackground(tableNo, outer, false, color, bitmap, useBitmap);
    }
    if (tableFill == Fill::SeeThroughPicture) {
        // A document that answered with a colour only gets its bitmap here, filled with that
        // colour; an existing bitmap is painted over, because it holds what lies under the table.
        if (!useBitmap)
            PrepareBitmap(rect, color, bitmap, useBitmap);
        DrawOnBitmap(*table->Background, *bitmap, rect, -Left, -Top, table->GetWidth(), table->GetHeight(), bv::clNone);
    }
    if (cellFill == Fill::SeeThroughPicture) {
        if (!useBitmap)
            PrepareBitmap(rect, color, bitmap, useBitmap);
        DrawOnBitmap(*Background(), *bitmap, rect, 0, 0, Width, Height, bv::clNone);
    }
}

} // namespace dv
