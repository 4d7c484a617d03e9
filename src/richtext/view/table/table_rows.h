#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/view/table/item_formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_types.h"

#include <memory>

namespace dv {

class TDVTableItemInfo;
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
};

} // namespace dv
