#pragma once

#include "richtext/view/edit/undo_records_props_target.h"

namespace dv {

class TDVEditDVData;
class TDVTableCellData;
class TDVTableItemInfo;

// The table at itemNo of an editor's document; "Undo error" when there is none.
TDVTableItemInfo &TableAtItem(TDVEditDVData &editData, int itemNo);
// The cell in slot (row, col); "Invalid row or column index" outside the grid or on a covered slot.
TDVTableCellData &ExistingCell(const TDVTableItemInfo &table, int row, int col);
// The editor's document that holds the inserted table; nullptr in no document or in a document of another
// kind (such as a cell of another table that is not edited in place).
TDVEditDVData *OwnerEditor(const TDVTableItemInfo &table);
// The cell the open cell editor edits and its slot; nullptr and -1, -1 without an editor.
TDVTableCellData *EditedCell(const TDVTableItemInfo &table, int &row, int &col);

// The named properties of a table and of a cell (the ordinal published properties the undoable store
// writes); a write stores plainly and marks the table for a new layout.
const TDVNamedProperties &TableNamedProperties();
const TDVNamedProperties &CellNamedProperties();
TDVPropertyObject TablePropertyObject(TDVTableItemInfo &table);
TDVPropertyObject CellPropertyObject(TDVTableCellData &cell);

} // namespace dv
