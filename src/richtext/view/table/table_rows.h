#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/view/table/item_formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_types.h"

#include <memory>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVTableItemInfo;
struct TDVDeviceResolution;
class TDVTableRows;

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
    // The slot count of row 0; 0 without rows.
    int GetColCount() const;
    // No rows, or no slots in row 0.
    bool IsEmpty() const;
    TDVTableRow *AddRow(int colCount);
    TDVTableRow *InsertRow(int index, int colCount);
    // Inserts an existing row, which the grid then holds.
    void InsertRowObject(int index, std::unique_ptr<TDVTableRow> row);
    TDVTableRow *GetRow(int index) const { return Items(index); }

    // Size lookups of the layout (table_layout_lookups.cpp). "Cells of a column" are those starting in it
    // with ColSpan 1; "cells of a row" those starting in it with RowSpan 1.
    // The cell that covers slot (row, col), and its own slot.
    TDVTableCellData *GetCoveringCell(int row, int col, int &cellRow, int &cellCol) const;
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
