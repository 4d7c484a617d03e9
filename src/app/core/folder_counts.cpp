#include "app/core/folder_counts.h"

#include "app/core/vault_tree.h"

#include <vector>

namespace bv {

TFolderCounts CountFolderContents(const TFolderNode *folder)
{
    TFolderCounts counts;
    if (!folder)
        return counts;
    counts.Items = folder->Data.ItemCount;
    // A walk with its own stack: a damaged file may nest folders deeper than the call stack goes.
    std::vector<const TFolderNode *> pending{folder};
    while (!pending.empty()) {
        const TFolderNode *node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->ChildCount(); ++i) {
            const TFolderNode *child = node->Child(i);
            ++counts.Folders;
            counts.Items += child->Data.ItemCount;
            pending.push_back(child);
        }
    }
    return counts;
}

} // namespace bv
