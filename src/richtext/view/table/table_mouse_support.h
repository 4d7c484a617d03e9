#pragma once

#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

// What the table's mouse, selection and keyboard code asks of the document that holds the table.

// That document as a formatted document; nullptr when it is a plain store.
inline TCustomDVFormattedData *TableOwner(const TDVTableItemInfo &table)
{
    return dynamic_cast<TCustomDVFormattedData *>(table.Rows->MainDVData);
}

// The screen cursors over the zone left of a row (selects the row) and above a column (selects the column),
// made on first use.
TCursor RowSelectCursor();
TCursor ColSelectCursor();
// widget keeps the mouse from now on until the next release of a button over it.
void GrabMouseUntilRelease(QWidget &widget);
// The point lies in the cell's box less the padding on every side (where the cell's document is).
bool IsInCellContent(const TDVTableItemInfo &table, const TDVTableCellData &cell, int x, int y);

} // namespace dv
