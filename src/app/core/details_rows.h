#pragma once

#include "app/core/item.h"
#include "app/core/item_type_table.h"

#include <QString>

#include <span>
#include <vector>

namespace bv {

// The rows of the details pane for an item: those of its type; none for a code that names no
// type.
std::span<const TDetailsRow> DetailsRowsOf(const TItem &item);

// The value a row shows: the field's text, or its date in dateStyle.
QString DetailsValueText(const TItem &item, const TDetailsRow &row, int dateStyle);

// What "Copy to clipboard" puts on the clipboard for the given rows of an item's pane: in row
// order, the rows' values (no label; dates in style 0) with CR LF between them and none after the
// last, so that a single value pastes into a one-line field as it is; rows whose value is empty
// left out. Rows outside the item's rows are ignored.
QString DetailsCopyText(const TItem &item, std::vector<int> rows);

// The text a double click on a row opens: its value when it is a link row, else empty.
QString DetailsLinkText(const TItem &item, int row);

} // namespace bv
