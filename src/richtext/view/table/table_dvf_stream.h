#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace dv {

class TDVTableItemInfo;

// The rows a table's native-format record holds: all rows, or a page part (the heading rows, then
// RowCount rows from FirstRow).
struct TDVTableStreamRange
{
    bool IsPart = false;
    int FirstRow = 0;
    int RowCount = 0;
};

// The table as the class library's component stream of its streaming wrapper "TDVTableSW": the table's
// published properties as "T.*", the defined property "C" (row and column count, then for every slot that
// holds a cell of its own its column span, row span and a "TD" component with the cell's properties as
// "C.*") and, when a written row is not aligned to the top, "RowVAlign".
QByteArray WriteTableStream(const TDVTableItemInfo &table, const TDVTableStreamRange &range);

// Replaces the table's properties and grid by those of such a stream. Nothing in it is trusted: malformed
// data, an unknown class or property, a span that cannot be applied and a cell list that ends before every
// uncovered slot has its entry or has entries left over ("Wrong end of cells list") raise EDocViewError;
// the table may then hold part of what was read.
void ReadTableStream(QByteArrayView data, TDVTableItemInfo &table);

} // namespace dv
