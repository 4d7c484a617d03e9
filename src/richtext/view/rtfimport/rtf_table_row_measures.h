#pragma once

#include "richtext/view/rtfimport/rtf_table_info.h"

namespace dv {

class TDVRTFRowProperties;

// Adds what row rowIndex of the table says about the whole table: heading rows, outer borders and their
// colours, spacing, padding and the table width.
void AddRowMeasures(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex);

} // namespace dv
