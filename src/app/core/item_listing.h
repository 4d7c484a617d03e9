#pragma once

#include "app/core/item.h"
#include "base/date_time.h"

#include <QLocale>
#include <QStringList>

#include <vector>

namespace bv {

// Which items the print commands print: the command's tag.
enum class TPrintScope { AllListed = 0, Selected = 1 };

// One node of the item list as the print commands see it.
struct TListedItem
{
    const TItem *Item = nullptr;
    bool Selected = false;
    bool Visible = true; // false while the type filter hides it
};

// The items a print command prints, in list order: the visible ones, and of those only the
// selected ones for TPrintScope::Selected.
std::vector<const TItem *> ItemsToPrint(const std::vector<TListedItem> &nodes, TPrintScope scope);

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

// The listing laid out for fixed-pitch pages: tabs expanded to stops every 16 columns (so that
// the values after the labels line up), lines longer than `columns` continued on the next line,
// then cut into pages of `linesPerPage` lines (at least one line and one column each). An empty
// listing gives no page.
std::vector<QStringList> PaginateListing(const QStringList &lines, int columns, int linesPerPage);

} // namespace bv
