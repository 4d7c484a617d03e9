// The table's and the printed cell's backgrounds under printed items.
#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

namespace {

// The colour a background prints in: none stays none, white on white-background printing.
bv::TColor PrintedColor(bv::TColor color, const TDVTableItemInfo &table, TDVColorMode colorMode)
{
    if (color == bv::clNone)
        return bv::clNone;
    if ((table.PrintOptions & dvtoWhiteBackground) != 0)
        return 0xFFFFFF;
    return BackColorForColorMode(color, colorMode);
}

// The picture laid over area (clipped to rect) on the colour, or rect filled with the colour.
void PaintBackground(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, const TDVBackground *background,
                     bv::TColor color, const bv::platform::TRect &area)
{
    if (background != nullptr) {
        background->Draw(canvas, rect, 0, 0, area.Left, area.Top, area.Width(), area.Height(), color, true);
    } else if (color != bv::clNone) {
        canvas.Brush().Color = color;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.FillRect(rect);
    }
}

} // namespace

void TDVTableItemInfo::PrintBackground(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int mode,
                                       TDVColorMode colorMode, const bv::platform::TRect &itemRect)
{
    if (mode == 0)
        return;
    PaintBackground(canvas, rect, Background.get(), PrintedColor(Color, *this, colorMode), itemRect);
    if (mode != 2 || PrintingCell == nullptr)
        return;
    const bv::platform::TRect cellRect{PrintingCellRect.Left + itemRect.Left, PrintingCellRect.Top + itemRect.Top,
                                       PrintingCellRect.Right + itemRect.Left, PrintingCellRect.Bottom + itemRect.Top};
    PaintBackground(canvas, rect, PrintingCell->Background(), PrintedColor(PrintingCell->Color, *this, colorMode),
                    cellRect);
}

} // namespace dv
