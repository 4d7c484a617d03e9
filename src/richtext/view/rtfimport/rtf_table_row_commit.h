#pragma once

#include "richtext/view/rtfimport/rtf_table_info.h"

#include <cstdint>

namespace dv {

class TDVRTFCellProperties;
class TDVRTFRowProperties;
class TDVTableCellData;
class TDVTableRows;

// Columns before index of every row but the last take the new column index in: the cell right of it grows
// over it, its content and attributes kept. Nothing when index lies among the last three slots of row 0
// (the spare columns the import keeps at the end).
void WidenCellsOverNewColumn(TDVTableItemInfo &table, int index);

// Adds the row read last (its content in the row buffer) to the table: the grid gets the row's boundaries
// as columns, every RTF cell becomes one cell covering exactly its boundaries (merged cells included), and
// the row's measures are added up.
class TDVRTFRowCommit
{
public:
    TDVRTFRowCommit(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex, const TDVImportedCellStyles &styles,
                    double x);

    void Run();

private:
    // The table keeps at least one slot more than the row buffer and, for the first row, than its
    // boundaries; the extra columns are dropped when the table ends.
    void AppendColumns();
    void PlaceFirstRow();
    void PlaceLaterRow();
    // Fits the row's \trleft into the boundaries; the column the row's first cell starts in.
    int StartLaterRow();
    // The right boundary the cell definition i starting at column start asks for.
    int32_t CellRightBoundary(int i, int start) const;
    // Makes right a boundary when it is none yet; its index.
    int PlaceBoundary(int32_t right);
    // Column col of the rows before this one becomes one empty cell.
    void MergeColumnAbove(int col);
    // The slots first .. first + count - 1 of this row become one cell.
    void MergeRowSlots(int first, int count);
    // The cell of definition i in slot col (when it holds a cell of its own) gets the definition's
    // properties and the content of buffer cell i.
    void FillCell(int col, int firstBound, int lastBound, int i);
    // A cell that found no column of its own (the table is as wide as it may get) gives its content to
    // the cell left of it.
    void AppendToCellBefore(int col, int i);
    // Text of cells the row has no definition for joins the last cell of the row, which ends before col.
    void AppendUndefinedCells(int col);
    // Buffer cell i; nullptr when the row ended fewer cells.
    TDVTableCellData *BufferCell(int i) const;
    void Reset(int row, int col);

    TTableInfo &FInfo;
    TDVTableItemInfo &FTable;
    TDVTableRows &FRows;
    const TDVRTFRowProperties &FRow;
    int FRowIndex;
    int FCellCount;
    const TDVImportedCellStyles &FStyles;
    double FX;
};

} // namespace dv
