#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/view/table/item_formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_grid_recorder.h"
#include "richtext/view/table/table_types.h"

#include <memory>
#include <vector>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVTableItemInfo;
struct TDVDeviceResolution;
class TDVTableRows;
struct TDVGridAxis;

// A row of table slots: each entry is the cell whose top-left corner lies there, or nullptr where a cell
// above or to the left spans over the slot. The row owns its cells.
class TDVTableRow : public TDVDataList
{
public:
    // A row of colCount new cells.
    TDVTableRow(int colCount, TDVTableRows *rows);
    ~TDVTableRow() override;

    // Taken by cells whose VAlign is dvcVDefault.
    TDVCellVAlign VAlign = dvcTop;
    // The grid that holds the row (not owned).
    TDVTableRows *Rows = nullptr;

    // The document that holds the table.
    TCustomDVData *GetParentData() const override;

    TDVTableCellData *AddCell();
    TDVTableCellData *InsertCell(int index);
    void InsertEmptySlot(int index);
    // Inserts an existing cell, which the row then holds.
    void InsertCellObject(int index, std::unique_ptr<TDVTableCellData> cell);
    TDVTableCellData *GetCell(int index) const;
    // Puts cell (nullptr: an empty slot) into slot index, which the row then holds, and hands the entry's
    // previous cell to the caller.
    std::unique_ptr<TDVTableCellData> PutCell(int index, std::unique_ptr<TDVTableCellData> cell);

    // Size lookups of the layout (table_layout_lookups.cpp).
    // For the row with index rowIndex: false when it lies before first; else whether some cell of the row
    // ends (its last spanned row) at or before first + count - 1.
    bool HasCellEndingIn(int rowIndex, int first, int count) const;
};

// The grid of a table: rows of the same number of slots. Owns its rows.
class TDVTableRows : public TDVList<TDVTableRow>
{
public:
    // rowCount rows of colCount new cells; "Invalid table size" for a negative count.
    TDVTableRows(int rowCount, TDVTableItemInfo *table, TCustomDVData *mainDVData, int colCount);
    ~TDVTableRows() override;

    // The document that contains the table (not owned).
    TCustomDVData *MainDVData = nullptr;
    TDVTableItemInfo *Table = nullptr;

    // Replaces the grid by rowCount rows of colCount new cells; "Invalid table size" for a negative count.
    void Reset(int rowCount, int colCount);
    // The same with rows of empty slots, for a reader that makes a cell for each one its stream holds.
    void ResetEmpty(int rowCount, int colCount);
    // Cuts a merge's counts to the grid: false when the range is a single slot, so that nothing is merged;
    // "Parameters for cell merging are not correct" for a corner outside the grid or a count cut below 1 while
    // the other is above 1.
    bool ClipMergeRange(int topRow, int leftCol, int &rowCount, int &colCount) const;
    // The slot count of row 0; 0 without rows.
    int GetColCount() const;
    // No rows, or no slots in row 0.
    bool IsEmpty() const;
    TDVTableRow *AddRow(int colCount);
    TDVTableRow *InsertRow(int index, int colCount);
    // Inserts an existing row, which the grid then holds.
    void InsertRowObject(int index, std::unique_ptr<TDVTableRow> row);
    TDVTableRow *GetRow(int index) const { return Items(index); }
    TDVTableCellData *GetCell(int row, int col) const { return GetRow(row)->GetCell(col); }

    // Undo bookkeeping of the changes below (not owned); nullptr while they are not recorded.
    TDVTableGridRecorder *Recorder = nullptr;

    // Lookups.
    // The cell covering slot (row, col) and its own slot.
    TDVTableCellData *GetCoveringCell(int row, int col, int &cellRow, int &cellCol) const;
    // The BestWidth a cell merged from the rectangle inherits: percentages add up and win over pixels;
    // across rows the widest pixel sum or the largest percentage.
    TDVHTMLLength GetRangeBestWidth(int row, int col, int rowCount, int colCount) const;

    // Structural operations, recorded through Recorder.
    // Merges the rectangle into its top-left cell; the items of the other cells are appended to it.
    // Beeps when the merge would leave a cell partly outside the rectangle, or (without allowEmptyLines)
    // a row or column without cells. "Parameters for cell merging are not correct" when a count clipped
    // to the grid is below 1 while the other is above 1.
    void MergeCells(int topRow, int leftCol, bool recomputeBestWidth, bool allowEmptyLines, int rowCount, int colCount);
    bool CanMergeCells(int topRow, int leftCol, int rowCount, int colCount, bool allowEmptyLines) const;
    // Insert count rows before row (0 .. row count), or columns before col; the new cells copy the
    // attributes of copyFromRow / copyFromCol (-1: defaults). "Invalid row or column index" on a bad index.
    void InsertRows(int row, int count, bool scaleHeights, int copyFromRow);
    void InsertCols(int col, int count, bool scaleWidths, int copyFromCol);
    // Delete count rows (columns) from row (col); the count is cut at the grid's end. "Invalid row or
    // column index" for an index outside the grid, a count below 1, or deleting more than the whole grid.
    void DeleteRows(int row, int count, bool scaleHeights);
    void DeleteCols(int col, int count, bool scaleWidths);
    // Empties the listed cells. With undoCells, the old cells go to record and are appended to undoCells,
    // and new empty cells with their attributes, box and spans take their slots.
    void ClearCells(TDVKeptCells *undoCells, const TDVIntegerList &rows, const TDVIntegerList &cols,
                    TDVUndoInfo *record);
    // Empties the listed cells; through Recorder, the old cells are kept for undo.
    void ClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols);
    // When from is the chosen nested document of MainDVData (the in-place editor's source), to takes its
    // place (table/table_cell_clear_chosen.cpp). Not while an in-place editor holds from's items: from keeps
    // the place then, so that closing it brings the items back into from.
    void HandChosenDocument(TDVTableCellData &from, TDVTableCellData &to) const;
    // Changes the ColSpan (isColSpan) or RowSpan of the cell at (row, col), recorded.
    void SetSpan(int row, int col, bool isColSpan, int value);

    // Elementary changes and their opposites (what the undo records run).
    void InsertRowsRaw(int row, int count);
    void DeleteRowsRaw(int row, int count);
    void InsertCellRaw(int row, int col);
    void DeleteSlotRaw(int row, int col);
    // The cell at (row, col) spans colSpan columns; the cells of the slots it now covers are freed.
    void SpreadOverEmptyCells(int row, int col, int colSpan);
    void UnspreadOverEmptyCells(int row, int col, int colSpan);
    void FreeCells(int row, int col, int rowCount, int colCount);
    void CreateCells(int row, int col, int rowCount, int colCount);
    void InsertEmptySlots(int row, int col, int rowCount, int colCount);
    void DeleteSlots(int row, int col, int rowCount, int colCount);
    // The cell at (row, col) spanning across row atRow (column atCol) is cut there: a new cell with its
    // attributes covers the rest; the best size is shared (kept by the cell itself unless scale).
    void SplitCellHorz(int row, int col, bool scaleHeight, int atRow);
    void UnsplitCellHorz(int row, int col, int oldBestHeight, int atRow);
    void SplitCellVert(int row, int col, bool scaleWidth, int atCol);
    void UnsplitCellVert(int row, int col, int oldBestWidth, int atCol);
    // Takes count rows out from row. With record their cells go to it and the rows are answered; without,
    // the rows are freed.
    TDVKeptRows RemoveRows(int row, int count, TDVUndoInfo *record);
    // Puts kept rows back at row, in their order; empties rows.
    void RestoreRows(int row, TDVKeptRows &rows);
    // Takes count columns out from col: with record, row by row the slots from the last column to the
    // first (nullptr entries included); without, the cells are freed.
    TDVKeptCells RemoveCols(int col, int count, TDVUndoInfo *record);
    void RestoreCols(int col, TDVKeptCells &cells);
    // Merges the rectangle into the cell at (row, col) (recomputing its BestWidth when asked). With record
    // the other cells go to it and are answered in row-major order.
    TDVMergeItems DoMerge(int row, int col, int rowCount, int colCount, bool recomputeBestWidth, TDVUndoInfo *record);
    // Gives the kept cells back their slots and the items they gave to the merged cell.
    void UndoMerge(int row, int col, int oldBestWidth, TDVMergeItems &items, int oldRowSpan, int oldColSpan);
    void RestoreClearedCells(TDVKeptCells &cells, const TDVIntegerList &rows, const TDVIntegerList &cols);
    // Hands every cell of the rectangle to record / takes them back.
    void MoveCellsToUndo(int row, int col, TDVUndoInfo *record, int rowCount, int colCount);
    void RestoreCellsFromUndo(int row, int col, int rowCount, int colCount);

private:
    bool HasColWithoutCells(int topRow, int leftCol, int rowCount, int colCount) const;
    bool HasRowWithoutCells(int topRow, int leftCol, int rowCount, int colCount) const;
    // Shared by both directions: see TDVGridAxis.
    void SplitCell(const TDVGridAxis &axis, int row, int col, bool scale, int at);
    void UnsplitCell(const TDVGridAxis &axis, int row, int col, int oldBest, int at);
    // Cells that cross the boundary before line from an earlier line grow by count; answers, per line of
    // the other direction, whether such a cell covers it.
    std::vector<bool> StretchSpansAcross(const TDVGridAxis &axis, int line, int count);
    // The count of lines DeleteRows / DeleteCols delete from first, cut to the grid; raises on bad input.
    int CutDeletionCount(const TDVGridAxis &axis, int first, int count) const;
    // Before lines first .. first + count - 1 go: cells starting in them and reaching past them are split
    // at the line after them, cells reaching into them from an earlier line are shortened.
    void DetachSpansFrom(const TDVGridAxis &axis, int first, int count, bool scale);
    // DeleteRows or DeleteCols.
    void DeleteLines(const TDVGridAxis &axis, int first, int count, bool scale);
    // The number of lines from cross on, at most limit, that flags does not mark.
    static int UnflaggedRun(const std::vector<bool> &flags, int cross, int limit);
    // Recorded best size or attribute change of the cell at (row, col).
    void SetCellBest(const TDVGridAxis &axis, int row, int col, int value);
    void AssignCellAttributes(int row, int col, const TDVTableCellData &source, int rowCount, int colCount);

public:
    // Size lookups of the layout (table_layout_lookups.cpp). "Cells of a column" are those starting in it
    // with ColSpan 1; "cells of a row" those starting in it with RowSpan 1.
    // The largest BestHeight of the row's cells; 0 when none.
    int GetRowMaxBestHeight(int row) const;
    // The largest content height of the row's cells (GetContentHeight(preferBest)); 10 when that is 0.
    int GetRowMaxContentHeight(int row, bool preferBest) const;
    // The largest content minimal width of the column's cells.
    int GetColMinWidth(int col, const TDVDeviceResolution *res, bv::platform::Canvas *canvas) const;
    // The largest pixel BestWidth of the column's cells; 0 as soon as one of them has a percentage.
    int GetColPixelWidth(int col) const;
    // The largest tableWidth x percentage div 100 over the column's cells with a percentage; 0 when none.
    int GetColPercentWidth(int col, int tableWidth) const;
    // Some row has a percentage cell of its own at col with ColSpan 1, or a slot at col covered by a
    // percentage cell whose span ends there.
    bool IsPercentColumn(int col) const;
    // Some column holds no cell of its own in any row.
    bool HasEmptyColumn() const;
};

} // namespace dv
