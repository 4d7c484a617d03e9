#pragma once

#include "app/core/item.h"
#include "base/date_time.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace bv {

// Columns of the printed listing: separator lines are this long and long texts wrap here.
inline constexpr int ListingWidth = 80;

// The printed listing of items, as plain text lines (tabs included, no line-break characters):
//   "Brimnolt - List of Items - " + today's date in the locale's short format, a separator;
//   per item its block (ItemListingBlock) and a separator;
//   an empty line and "Total number of items: \t" + the number of items.
// Dates of the items are shown in the date style `dateStyle` (FormatDateStyle).
QStringList BuildItemListing(const std::vector<const TItem *> &items, int dateStyle, TDateTime today,
                             const QLocale &locale = QLocale());

// The lines of one item: "Description: \t" + description, then the rows its type shows in the
// details pane, in that order, as "label: \t" + value (its dates in the date style), then for the
// general and website types their long text's heading and the text wrapped at ListingWidth.
// Notes are never listed; an item of an unknown type lists its description alone. A value that
// holds line breaks continues on further lines.
QStringList ItemListingBlock(const TItem &item, int dateStyle, const QLocale &locale = QLocale());

} // namespace bv
