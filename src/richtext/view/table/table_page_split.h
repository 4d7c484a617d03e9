#pragma once

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/page_split.h"
#include "richtext/view/table/table_formatting_info.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class TDVTableItemInfo;

// The lines of a cell's printable copy that one page part prints: its draw items First .. End - 1 (none when
// End <= First), the first of them beginning a line whose top lies at Top in the copy.
struct TDVCellLines
{
    int First = 0;
    int End = 0;
    int Top = 0;
};

// One page part of a printed table: a run of rows (after the heading rows when they repeat). A row taller
// than a page is printed in pieces, each beginning a part: the piece holds, of every cell of the row, the
// lines that follow those printed on earlier pages and fit on the page.
class TDVTablePrintPart : public TDVMultiDrawItemPart
{
public:
    int32_t StartRow = 0;
    int32_t RowCount = 0;
    // The part's first row is printed in pieces; the part holds the piece DividedHeight high (content height,
    // like the layout's row heights) with the lines CellLines gives by column. False: whole rows only.
    bool Divided = false;
    int32_t DividedHeight = 0;
    std::vector<TDVCellLines> CellLines;
    int GetPartStart() const override { return StartRow; }
};

// The printing draw item of a table: the table laid out for the printer with a printable copy of each
// cell, cut over pages between rows. Rows joined by a row-spanning cell stay on one page; the heading rows
// are printed at the top of every part when they form a block of their own.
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
    // The first block of rows (with the border and the heading rows) fits strictly into height.
    bool CanBreakAt(int32_t height) override;
    // Cuts the last part after the rows fitting strictly into height, moving the cut above any row-spanning
    // cell it would divide. A first row of its own taller than height (the room of a whole page: a row that
    // fits a page never starts where less is left) is divided between lines: the part keeps the lines of
    // every cell that fit, and a new part continues the row with the rest. A first block of several rows, or
    // a row whose lines all fit, taller than height becomes a part of its own. False when nothing can be cut off;
    // "Internal printing error" when the cut is beyond the last part.
    bool BreakLastPartAt(int32_t height) override;
    // The first cell of the part's first row and the last cell of its last row.
    std::unique_ptr<TDVStoreSubDVData> PartStartPlace(int part) const override;
    std::unique_ptr<TDVStoreSubDVData> PartEndPlace(int part) const override;

private:
    // The first row a part may start with: after the repeated heading rows.
    int FirstBodyRow() const;
    // The table border and spacing below the last row.
    int BottomExtra() const;
    // What every part adds to its rows: border and spacing above and below, and the heading rows.
    int PartExtra() const;
    // Bottom of row r in PrintFormatting.
    int RowBottom(int r) const;
    // Bottom of row r in a part: below a divided first row, rows move by what the piece differs from the row.
    int RowBottomIn(const TDVTablePrintPart &part, int r) const;
    // The height of a part holding rows from its start row up to and including lastRow.
    int PartHeight(const TDVTablePrintPart &part, int lastRow) const;
    TDVTablePrintPart &AddPart(int startRow, int rowCount, int height);
    // Gives the last part's first row, too tall for room, the lines of its cells that fit (at least one line
    // of a cell, however tall), and adds a part with the rest; true when it added one. Where every line fits
    // (a row made tall by its set height), nothing changes.
    bool DivideFirstRow(TDVTablePrintPart &last, int room);
};

} // namespace dv
