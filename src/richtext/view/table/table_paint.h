#pragma once

#include "base/color.h"
#include "platform/canvas_tools.h"
#include "platform/canvas_types.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/table/table_types.h"

#include <utility>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVBackground;
class TDVBooleanRect;
class TDVIntegerList;
class TDVTableCellData;
class TDVTableItemInfo;
class TDVTableItemFormattingInfo;
class TDVTablePrintPart;
struct TDVRowPiece;

// Pen style of the dotted lines that stand for invisible borders while the table can be edited, and
// otherwise (psClear: none); their colour.
inline constexpr bv::platform::TPenStyle DVTableEditGridLineStyle = bv::platform::TPenStyle::psDot;
inline constexpr bv::platform::TPenStyle DVTableViewGridLineStyle = bv::platform::TPenStyle::psClear;
inline constexpr bv::TColor DVTableGridLineColor = bv::clBtnFace;

// Draw-state bits the table reads: selected as a whole, printing, printed pictures stretched to the device.
constexpr int dvtdsSelected = 1;
constexpr int dvtdsPrinting = 8;
constexpr int dvtdsStretchDraw = 16;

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

// The canvas's clip rectangle, or one covering everything when it has none.
bv::platform::TRect TablePaintClip(const bv::platform::Canvas &canvas);

// The rows of a printed table to paint (a page part, or every row) and how the page is drawn.
struct TDVTablePrintRows
{
    int First = 0;
    int Count = 0;
    // The heading rows (at most First) are painted above the part.
    bool Heading = false;
    // The page part whose rows these are (its rows printed in pieces among them); nullptr for every row.
    const TDVTablePrintPart *Part = nullptr;
    bool Preview = false;
    bool Correction = false;
};

// Paints a laid-out table at a position for one paint call: background, rules, the table's border, then
// every cell in the clip rectangle (background, content, border). Dotted lines stand for invisible borders
// while the table can be edited.
class TDVTablePainter
{
public:
    // info: the screen layout, or a printed one with its printable cell copies.
    TDVTablePainter(TDVTableItemInfo &table, const TDVTableItemFormattingInfo &info, bv::platform::Canvas &canvas,
                    int state, const bv::platform::TRect &clip, TDVColorMode colorMode);

    // Paints the screen layout with its top-left at (left, top), from the first row in the clip rectangle.
    void Paint(int left, int top);
    // Paints rows of a printed layout at (left, top): the heading rows, then the part's rows moved up to
    // follow them, inside a table frame as high as what is printed.
    void PaintPrinted(int left, int top, const TDVTablePrintRows &rows);
    // The table's OnDrawBorder, then (unless it declines) the border and the dotted lines of its hidden sides.
    void DrawBorder(const TDVTableBorder &border);

private:
    void PaintBackground();
    void PaintVerticalRules();
    void PaintHorizontalRules();
    // w one-pixel lines from pos - w div 2 on, across the span from..to.
    void PaintRule(bool vertical, int pos, int w, int from, int to);
    // Background, rules, border and the cells of the rows chosen.
    void PaintTable();
    // The layout lists match the grid (a table changed since its last layout waits for the next one).
    bool LayoutMatchesGrid() const;
    // Where row r is painted: rows after the heading rows move up by FShift, rows below rows printed in a
    // piece by what the piece differs from them, and rows printed in a band up to where the band begins.
    int RowTop(int r) const;
    // The piece holding row r the part prints; nullptr when the row prints whole.
    const TDVRowPiece *PieceOf(int r) const;
    // Where a band of rows is painted: the top and bottom of what it shows of them.
    std::pair<int, int> BandPlace(const TDVRowPiece &band) const;
    // Paints the cells starting in row r; false when the row lies below the clip rectangle.
    bool PaintRow(int r);
    void PaintCell(TDVTableCellData &cell, int row, int col);
    // Width and height of the cell's box: the screen layout's, or of its printed box.
    std::pair<int, int> CellBoxSize(const TDVTableCellData &cell, int row, int col) const;
    void FillCell(TDVTableCellData &cell, const bv::platform::TRect &box, bool selected);
    // box: what is painted of the cell's box (the part a band shows); content: where its content may show.
    void PaintCellContent(TDVTableCellData &cell, int row, int col, const bv::platform::TRect &box,
                          const bv::platform::TRect &content);
    // The cell's printable copy draws its content at the cell's printed place.
    void PrintCellContent(TDVTableCellData &cell, int row, int col, const bv::platform::TRect &box,
                          const bv::platform::TRect &content);
    // Printing on a device of its own resolution: background pictures are scaled to it.
    bool PrintsScaled() const;
    // Prints area of a background whose whole extent is whole (relative to area's top-left), scaled to the
    // printer.
    void DrawPrintedBackground(const TDVBackground &background, const bv::platform::TRect &area,
                               const bv::platform::TRect &whole, bv::TColor color);
    // The in-place editor edits this cell and its document is taller than the editor.
    bool IsUnderOverflowingEditor(const TDVTableCellData &cell) const;
    void DrawHiddenLines(const TDVTableBorder &border);
    // Whether the border of a neighbour lies on side (0 left, 1 top, 2 right, 3 bottom) of a cell's border.
    bool NeighbourCoversSide(const TDVTableBorder &border, int side) const;
    void Draw3DBorder(TDVTableBorder border);
    // Printing with dvtoHalftoneBorders: borders are drawn as one wide line per side.
    bool HalftoneBorders() const;
    // On a printer finer than the screen the width grows by 1 and the left and top sides move out by 1.
    int WidenForPrinter(TDVTableBorder &border, int width) const;
    // One line of width per visible side, inside the rectangle: top and left in topLeft, the others in
    // bottomRight, each stopping before its end point.
    void DrawBorderSides(TDVTableBorder border, int width, bv::TColor topLeft, bv::TColor bottomRight);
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
    const TDVLogPalette *FLogPalette = nullptr;
    int FLeft = 0;
    int FTop = 0;
    bv::platform::TRect FTableRect{};
    int FFirstRow = 0;
    int FLastRow = -1;
    int FHeadingRows = 0;
    int FShift = 0;
    TDVTablePrintRows FPrintRows;
};

} // namespace dv
