#pragma once

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/page_split.h"
#include "richtext/view/format/drawn_lines.h"
#include "richtext/view/table/table_formatting_info.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class TCustomDVFormattedData;
class TDVTableItemInfo;

// The lines of a cell's printable copy that one page part prints: its draw items First .. End - 1 (none when
// End <= First), showing the copy from Top to Bottom: from the top of the first of them, or a place inside it
// when a line taller than a page is printed in slices, to the bottom of the last, or the end of the slice.
struct TDVCellLines
{
    int First = 0;
    int End = 0;
    int Top = 0;
    int Bottom = 0;
};

// Rows printed in pieces, as one page part holds them, with the lines of every cell CellLines gives by slot,
// row by row. A row of its own (LastRow = Row) is printed Height high (content height, like the layout's row
// heights, so Height - the row's height moves the rows below it), each cell's lines from the top of the piece.
// Rows joined by row-spanning cells (LastRow > Row) are printed as a band of their laid-out rows: the band
// Height high that begins Top below the top of Row's cells, each cell's lines where the layout puts them.
struct TDVRowPiece
{
    int Row = -1;
    int LastRow = -1;
    int Top = 0;
    int Height = 0;
    int Shift = 0;
    std::vector<TDVCellLines> CellLines;
    bool IsBand() const { return LastRow > Row; }
    // The lines of the cell starting in slot (row, col) of the piece's rows.
    const TDVCellLines &LinesOf(int row, int col) const;
};

// One page part of a printed table: a run of rows (after the heading rows when they repeat). A row taller
// than a page, or rows joined by row-spanning cells taller than a page, are printed in pieces: a part may end
// with the first piece of such rows, filling the room left on its page, and a part may begin with the piece
// that continues them. A piece of a row holds, of every cell of the row, the lines that follow those printed
// on earlier pages and fit on the page; a piece of joined rows is a band of them cut between lines.
class TDVTablePrintPart : public TDVMultiDrawItemPart
{
public:
    int32_t StartRow = 0;
    int32_t RowCount = 0;
    // The part's rows printed in pieces, top to bottom: its first rows, its last rows, or both (one piece when
    // the part holds nothing else). Empty: whole rows only.
    std::vector<TDVRowPiece> Pieces;
    int GetPartStart() const override { return StartRow; }
    // The piece holding row printed by this part; nullptr when the row prints whole.
    const TDVRowPiece *PieceOf(int row) const;
    // How far the pieces ending above row (and ending at row itself with inclusive) move what lies below them.
    int ShiftAbove(int row, bool inclusive) const;
};

// The printing draw item of a table: the table laid out for the printer with a printable copy of each
// cell, cut over pages between rows. Rows joined by a row-spanning cell stay on one page unless no page holds
// them; the heading rows are printed at the top of every part when they form a block of their own.
class TDVTablePrintInfo : public TDVMultiDrawItemInfo
{
public:
    TDVTablePrintInfo(TDVTableItemInfo *table, const TDVDeviceResolution &res);

    // Not owned.
    TDVTableItemInfo *Table;
    // The printer's resolution; the table scales its lengths by it while it is laid out or printed.
    TDVDeviceResolution Res;
    bool RepeatHeading;
    // The table's layout in printer pixels, with the printable cell copies.
    TDVTableItemFormattingInfo PrintFormatting{true};

    // The size comes from PrintFormatting.
    void SetSize(int32_t, int32_t) override {}
    // With row splitting allowed (and rows after the repeated heading), one part holding every row.
    bool StartParts() override;
    // The first block of rows (with the border and the heading rows) fits strictly into height, or it is taller
    // than a whole page and some of its lines fit.
    bool CanBreakAt(int32_t height) override;
    // Cuts the last part after the rows fitting strictly into height, moving the cut above any row-spanning
    // cell it would divide. A block of rows taller than a whole page (PageHeight), a row of its own or rows
    // joined by row-spanning cells, is divided between lines: where it begins the part, or follows rows that
    // fit with room left for some of its lines, the part keeps what fits of it, and a new part continues it
    // with the rest. A first row that fits a page but not the room left is divided only when the part holds
    // nothing else to cut off. A first block of several rows that fits a page, or a row whose lines all fit,
    // taller than height becomes a part of its own. False when nothing can be cut off; "Internal printing
    // error" when the cut is beyond the last part.
    bool BreakLastPartAt(int32_t height) override;
    // The first cell of the part's first row and the last cell of its last row.
    std::unique_ptr<TDVStoreSubDVData> PartStartPlace(int part) const override;
    std::unique_ptr<TDVStoreSubDVData> PartEndPlace(int part) const override;

private:
    // Of every cell of a block of rows: its lines still to print (after those a piece of the rows in a part
    // printed), how many of them fit in a height, the slice of a tall line that fits, its draw item count, and
    // where its content lies below the top of the block's first row's cells.
    struct TDVCellRest
    {
        std::vector<TDVDrawnLine> Lines;
        // Where printing resumes: the first line's top, or a place inside a line printed in slices.
        int Start = 0;
        // The lines that fit.
        size_t Taken = 0;
        // A first line taller than a page that does not fit: where the slice of it that fits ends; 0 none.
        int SliceEnd = 0;
        int End = 0;
        int Offset = 0;
    };
    // By slot, row by row.
    struct TDVRowLines
    {
        std::vector<TDVCellRest> Cells;
        bool AnyTaken = false;
    };
    // A cell's lines divided between a piece (Now) and the piece continuing it (Later).
    struct TDVCellSplit
    {
        TDVCellLines Now;
        TDVCellLines Later;
        bool HasNow = false;
        bool HasLater = false;
    };

    // The first row a part may start with: after the repeated heading rows.
    int FirstBodyRow() const;
    // The table border and spacing below the last row.
    int BottomExtra() const;
    // What every part adds to its rows: border and spacing above and below, and the heading rows.
    int PartExtra() const;
    // Bottom of row r in PrintFormatting.
    int RowBottom(int r) const;
    // Top and bottom of row r in a part: rows move by what the pieces above them differ from their rows.
    int RowTopIn(const TDVTablePrintPart &part, int r) const;
    int RowBottomIn(const TDVTablePrintPart &part, int r) const;
    // The height of a part holding rows from its start row up to and including lastRow.
    int PartHeight(const TDVTablePrintPart &part, int lastRow) const;
    TDVTablePrintPart &AddPart(int startRow, int rowCount, int height);
    // The block of rows that first begins (a row of its own, or rows joined by row-spanning cells, first the
    // first of them) is too tall for a whole page with the part's frame.
    bool BlockTallerThanAPage(int first) const;
    // Gives the block of rows that first begins in the last part (its first rows, or rows after them) the lines
    // of its cells that fit in what height leaves below the rows above it, and adds a part with the rest, holding
    // the block's other lines and the rows after it; true when it added one. A row of its own is divided between
    // the lines of each cell, every cell going on from the top of the next piece; rows joined by row-spanning
    // cells are cut into bands of their layout. Rows that begin the part take at least one line of a cell,
    // however tall (joined rows whose lines begin lower show the room above them); rows after others for which
    // no line fits, and rows whose lines all fit (made tall by their set height), change nothing.
    bool DivideBlock(TDVTablePrintPart &last, int first, int height);
    // Ends the last part with piece and adds a part that begins with rest, the piece continuing it.
    void SplitPart(TDVTablePrintPart &last, TDVRowPiece piece, TDVRowPiece rest);
    // The height of a page less the part's frame: lines taller than it are printed in slices; -1 unknown.
    int PageRoom() const;
    // The lines of the cells of rows first .. lastRow left after printed (a piece of them; all without one),
    // and how many fit in most: below where each cell resumes for a row of its own, below the top of the band
    // printed continues for joined rows. A line taller than a whole page that no cut between lines can divide
    // is printed in slices.
    TDVRowLines TakeLines(const TDVRowPiece *printed, int first, int lastRow, int most) const;
    // How a cell's lines divide where they stop fitting.
    static TDVCellSplit SplitCell(const TDVCellRest &cell);
    // Where the slice of a line of copy that begins at start (inside the line) ends: at limit, or higher, at the
    // top of the first line of a table nested in it that limit would cut (keeping below start).
    static int SliceEnd(const TCustomDVFormattedData &copy, const TDVDrawnLine &line, int start, int limit);
};

} // namespace dv
