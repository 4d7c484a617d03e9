#pragma once

#include "richtext/view/rtfimport/rtf_table_info.h"

namespace dv {

// Turns what the rows of an imported table added up to into the table's appearance: border styles, padding,
// spacing, widths and border widths in pixels (x: the twips-to-pixels factor). Cells left without items get
// one empty text item of styles.
void FinishImportedTable(TTableInfo &info, const TDVImportedCellStyles &styles, bool autoHideGridLines,
                         bool widthFromBounds, double x);

} // namespace dv
