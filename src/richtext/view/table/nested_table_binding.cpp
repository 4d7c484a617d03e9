/*
 * Points the rows of each table item at the given document, one level deep: tables nested inside
 * cells are not visited.
 */
#include "richtext/view/table/nested_table_binding.h"

#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_rows.h"

namespace dv {

void BindTablesToDocument(TCustomDVData &document)
{
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (auto *table = dynamic_cast<TDVTableItemInfo *>(document.GetItem(i)))
            table->Rows->MainDVData = &document;
}

} // namespace dv
