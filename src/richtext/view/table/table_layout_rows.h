#pragma once

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVTableItemInfo;
class TDVTableItemFormattingInfo;

// The table's height and every row's height into info (cell documents formatted at their widths): the
// tallest content of each row, then rows grown for the cells spanning them. A printed layout measures the
// cells' printable copies; canvas measures an empty one's line.
void LayOutTableRowHeights(const TDVTableItemInfo &table, TDVTableItemFormattingInfo &info,
                           bv::platform::Canvas *canvas);

} // namespace dv
