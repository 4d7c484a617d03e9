#pragma once

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/store_sub_dv_data.h"

#include <memory>

namespace dv {

// Calls visit for every nested document of item, first to last, until visit answers false; answers
// false when it stopped early.
template <class Visit> bool ForEachNestedDocument(const TCustomDVItemInfo &item, Visit visit)
{
    std::unique_ptr<TDVStoreSubDVData> store;
    for (TCustomDVData *document = item.GetNestedDocument(store, dvndFirst); document != nullptr;
         document = item.GetNestedDocument(store, dvndNext))
        if (!visit(document))
            return false;
    return true;
}

} // namespace dv
