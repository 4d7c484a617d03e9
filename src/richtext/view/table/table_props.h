#pragma once

#include "richtext/view/edit/undo_records_props_target.h"
#include "richtext/view/table/table_item_info.h"

#include <memory>

namespace dv {

class TCustomDocViewEdit;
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

// The root editor control of the editor's document that holds the table; nullptr outside an editor.
TCustomDocViewEdit *RootEditorOf(const TDVTableItemInfo &table);
// An invisible editor without owner inside root, with root's options and style sheet, recording undo unless
// root does not: table cells are restyled and their history replayed in it.
std::unique_ptr<TCustomDocViewEdit> CreateScratchEditor(TCustomDocViewEdit &root);
// The scratch editor takes the items of cell and is laid out with all of them selected; cell takes them
// back afterwards (the scratch editor's undo lists are emptied then).
void LoadScratchEditor(TCustomDocViewEdit &scratch, TDVTableCellData &cell);
void UnloadScratchEditor(TCustomDocViewEdit &scratch, TDVTableCellData &cell);

// The named properties of a table and of a cell (the ordinal published properties the undoable store
// writes); a write stores plainly and marks the table for a new layout.
const TDVNamedProperties &TableNamedProperties();
const TDVNamedProperties &CellNamedProperties();
TDVPropertyObject TablePropertyObject(TDVTableItemInfo &table);
TDVPropertyObject CellPropertyObject(TDVTableCellData &cell);

// Clears the table's inserted bit while it lives, so that a write method called on the way stores plainly,
// and restores it also when a write raises.
class TDVNotInsertedScope
{
public:
    explicit TDVNotInsertedScope(TDVTableItemInfo &table)
        : FTable(table), FWasInserted((table.State & dvtsInserted) != 0)
    {
        FTable.State &= static_cast<uint16_t>(~dvtsInserted);
    }
    ~TDVNotInsertedScope()
    {
        if (FWasInserted)
            FTable.State |= dvtsInserted;
    }
    TDVNotInsertedScope(const TDVNotInsertedScope &) = delete;
    TDVNotInsertedScope &operator=(const TDVNotInsertedScope &) = delete;

private:
    TDVTableItemInfo &FTable;
    bool FWasInserted;
};

} // namespace dv
