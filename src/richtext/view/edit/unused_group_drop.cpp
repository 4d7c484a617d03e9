#include "richtext/view/edit/unused_group_drop.h"

#include "richtext/view/edit/undo_list.h"

namespace dv {

TDVUnusedGroupDrop::TDVUnusedGroupDrop(TDVUndoList &list) : FList(list)
{
    if (!FList.IsEmpty() && FList.Last()->IsEmpty())
        FGroup = FList.Last();
}

TDVUnusedGroupDrop::~TDVUnusedGroupDrop()
{
    if (FGroup != nullptr && !FList.IsEmpty() && FList.Last() == FGroup)
        FList.DropEmptyGroup();
}

} // namespace dv
