#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/items/style_sheet_queries.h"

namespace dv {

// Which styles of a style sheet a document needs: one entry per style of each collection, 1 = used.
// After unused styles were deleted the same record carries the renumbering maps.
struct TDVStyleUsage
{
    bool Initialized = false;
    TDVIntegerList TextStyles;
    TDVIntegerList ParaStyles;
    TDVIntegerList ListStyles;
    bool CheckTextStyles = false;
    bool CheckParaStyles = false;
    bool CheckListStyles = false;

    TDVIntegerList &List(TDVStyleKind kind);
    const TDVIntegerList &List(TDVStyleKind kind) const;
    bool IsChecked(TDVStyleKind kind) const;
};
using TDVStyleRenumbering = TDVStyleUsage;

// Fills the record once: per kind one entry per style, 0 for a checked kind and 1 for the others; with
// text styles checked the sheet's default Unicode style is marked used (or reset to -1 when it lies past
// the last text style); the standard styles of every checked kind are marked.
void PrepareStyleUsage(TDVStyleUsage &usage, TDVStyleSheetQueries &style);

// Marks every style of one collection whose Standard flag is set.
void MarkStandardStyles(const TDVStyleSheetQueries &style, TDVStyleKind kind, TDVIntegerList &list);

// Marks the sheet's default Unicode text style used when it is a valid index; a value at or past the
// collection's end is reset to -1.
void MarkDefUnicodeStyle(TDVStyleSheetQueries &style, TDVIntegerList &textStyles);

// Marks one style number used; a number outside the list (a reference the sheet no longer has) is left alone.
void MarkStyleUsed(TDVIntegerList &list, int styleNo);
// The number of a style after the unused ones were deleted; a number outside the map stays as it is.
int32_t RenumberedStyle(const TDVIntegerList &map, int32_t styleNo);

} // namespace dv
