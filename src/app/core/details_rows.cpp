/*
 * Maps an item's type to its row table, checks callers' row indexes against it, and turns the
 * chosen fields into text for display, copying or opening.
 */
#include "app/core/details_rows.h"

#include "app/core/date_text.h"
#include "app/core/item_field.h"

#include <algorithm>

namespace bv {

std::span<const TDetailsRow> DetailsRowsOf(const TItem &item)
{
    const TItemTypeInfo *info = FindItemType(item.Data.ItemType);
    return info ? info->DetailsRows : std::span<const TDetailsRow>();
}

QString DetailsValueText(const TItem &item, const TDetailsRow &row, int dateStyle)
{
    if (IsDateField(row.Field))
        return FormatDateStyle(dateStyle, FieldDate(item, row.Field));
    return FieldWideText(item, row.Field);
}

QString DetailsCopyText(const TItem &item, std::vector<int> rows)
{
    const std::span<const TDetailsRow> itemRows = DetailsRowsOf(item);
    // The sort gives row order and also brings duplicates together, as unique drops only adjacent
    // ones: 3, 1, 3 becomes 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList values;
    for (int row : rows) {
        // An item of unknown type has no rows, so every index is skipped and the result is empty.
        if (row < 0 || size_t(row) >= itemRows.size())
            continue;
        const QString value = DetailsValueText(item, itemRows[size_t(row)], 0);
        if (!value.isEmpty())
            values << value;
    }
    return values.join(QStringLiteral("\r\n"));
}

QString DetailsLinkText(const TItem &item, int row)
{
    const std::span<const TDetailsRow> itemRows = DetailsRowsOf(item);
    if (row < 0 || size_t(row) >= itemRows.size() || !itemRows[size_t(row)].Link)
        return {};
    return DetailsValueText(item, itemRows[size_t(row)], 0);
}

} // namespace bv
