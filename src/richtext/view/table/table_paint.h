#pragma once

#include "base/color.h"
#include "platform/canvas_tools.h"
#include "platform/canvas_types.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/view/table/table_types.h"

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVBooleanRect;
class TDVIntegerList;
class TDVTableCellData;
class TDVTableItemInfo;
class TDVTableItemFormattingInfo;

// Pen style of the dotted lines that stand for invisible borders while the table can be edited, and
// otherwise (psClear: none); their colour.
inline constexpr bv::platform::TPenStyle DVTableEditGridLineStyle = bv::platform::TPenStyle::psDot;
inline constexpr bv::platform::TPenStyle DVTableViewGridLineStyle = bv::platform::TPenStyle::psClear;
inline constexpr bv::TColor DVTableGridLineColor = bv::clBtnFace;

// Draw-state bits the table reads: selected as a whole, printing.
constexpr int dvtdsSelected = 1;
constexpr int dvtdsPrinting = 8;

// One border: the rectangle its outer lines run along (right and bottom included), the cell's slot (-1, -1
// for the table's own border), which sides show, and how it looks.
struct TDVTableBorder
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Row = -1;
    int Col = -1;
    const TDVBooleanRect *Visible = nullptr;
    TDVTableBorderStyle Style = dvtbColor;
    bv::TColor BackgroundColor = bv::clNone;
    bv::TColor Color = bv::clNone;
    bv::TColor LightColor = bv::clNone;
    int Width = 0;
};

// Paints a laid-out table at a position for one paint call: background, rules, the table's border, then
// every cell in the clip rectangle (background, content, border). Dotted lines stand for invisible borders
// while the table can be edited.
class TDVTablePainter
{
public:
    TDVTablePainter(TDVTableItemInfo &table, bv::platform::Canvas &canvas, int state, const bv::platform::TRect &clip,
                    TDVColorMode colorMode);

    // Paints the screen layout with its top-left at (left, top).
    void Paint(int left, int top);
    // The table's OnDrawBorder, then (unless it declines) the border and the dotted lines of its hidden sides.
    void DrawBorder(const TDVTableBorder &border);

private:
    void PaintBackground();
    void PaintVerticalRules();
    void PaintHorizontalRules();
    // w one-pixel lines from pos - w div 2 on, across the span from..to.
    void PaintRule(bool vertical, int pos, int w, int from, int to);
    void PaintCell(TDVTableCellData &cell, int row, int col);
    void FillCell(TDVTableCellData &cell, const bv::platform::TRect &box, bool selected);
    void PaintCellContent(TDVTableCellData &cell, const bv::platform::TRect &box);
    void DrawHiddenLines(const TDVTableBorder &border);
    // Whether the border of a neighbour lies on side (0 left, 1 top, 2 right, 3 bottom) of a cell's border.
    bool NeighbourCoversSide(const TDVTableBorder &border, int side) const;
    void Draw3DBorder(TDVTableBorder border);
    void DrawFlatBorder(TDVTableBorder border);
    // A line with the current pen from (x1, y1) to (x2, y2), end point excluded; vertical lines are clipped
    // to the clip rectangle widened by a pixel.
    void Line(int x1, int y1, int x2, int y2);
    // The row (column) holding pos: the last whose start lies before it, 0 with fewer than 2.
    static int FirstVisible(const TDVIntegerList &starts, int pos);

    TDVTableItemInfo &FTable;
    const TDVTableItemFormattingInfo &FInfo;
    bv::platform::Canvas &FCanvas;
    int FState;
    bv::platform::TRect FClip;
    TDVColorMode FColorMode;
    bool FPrinting;
    bool FEditable = false;
    bv::TColor FSelColor = bv::clNone;
    int FLeft = 0;
    int FTop = 0;
    bv::platform::TRect FTableRect{};
    int FFirstRow = 0;
};

} // namespace dv
