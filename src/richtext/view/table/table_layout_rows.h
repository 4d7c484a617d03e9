#pragma once

namespace dv {

class TDVTableItemInfo;
class TDVTableItemFormattingInfo;

// The table's height and every row's height into info (cell documents formatted at their widths): the
// tallest content of each row, then rows grown for the cells spanning them.
void LayOutTableRowHeights(const TDVTableItemInfo &table, TDVTableItemFormattingInfo &info);

} // namespace dv
