#pragma once

#include "richtext/view/rtfimport/rtf_table_info.h"

namespace dv {

class TDVRTFRowProperties;

// Columns before index of every row but the last take the new column index in: the cell right of it grows
// over it, its content and attributes kept. Nothing when index lies among the last three slots of row 0
// (the spare columns the import keeps at the end).
void WidenCellsOverNewColumn(TDVTableItemInfo &table, int index);

// Adds the row read last (its content in the row buffer) to the table as row rowIndex: the grid gets the
// row's boundaries as columns, every RTF cell becomes one cell covering exactly its boundaries (merged cells
// included), and the row's measures are added up. Empty and reset cells get items of styles.
void CommitTableRow(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex, const TDVImportedCellStyles &styles,
                    double x);

} // namespace dv
