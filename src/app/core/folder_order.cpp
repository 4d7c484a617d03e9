#include "app/core/folder_order.h"

#include <algorithm>

namespace bv {

namespace {

// The pre-order of the tree and the position of folder in it (the end when it is not there).
struct TPosition
{
    std::vector<TFolderNode *> Order;
    std::vector<TFolderNode *>::const_iterator At;
};

TPosition Locate(const TVaultTree &tree, const TFolderNode *folder)
{
    TPosition position{tree.PreOrder(), {}};
    position.At = std::find(position.Order.cbegin(), position.Order.cend(), folder);
    return position;
}

template <typename Match> TFolderNode *FirstAfter(const TPosition &position, Match match)
{
    if (position.At == position.Order.cend())
        return nullptr;
    const auto found = std::find_if(position.At + 1, position.Order.cend(), match);
    return found == position.Order.cend() ? nullptr : *found;
}

TFolderNode *PreviousSibling(const TVaultTree &tree, const TFolderNode *folder)
{
    const int index = folder->Index();
    if (index <= 0)
        return nullptr;
    const TFolderNode *parent = folder->Parent();
    return parent ? parent->Child(index - 1) : tree.TopLevel(index - 1);
}

} // namespace

TFolderNode *PreviousFolder(const TVaultTree &tree, const TFolderNode *folder)
{
    const TPosition position = Locate(tree, folder);
    return position.At == position.Order.cbegin() || position.At == position.Order.cend() ? nullptr
                                                                                          : *(position.At - 1);
}

TFolderNode *NextFolder(const TVaultTree &tree, const TFolderNode *folder)
{
    return FirstAfter(Locate(tree, folder), [](const TFolderNode *) { return true; });
}

TFolderNode *NextNonEmptyFolder(const TVaultTree &tree, const TFolderNode *folder)
{
    return FirstAfter(Locate(tree, folder),
                      [](const TFolderNode *node) { return !node->Items.isEmpty() && node->Data.ItemCount > 0; });
}

TFolderNode *NextMarkedFolder(const TVaultTree &tree, const TFolderNode *folder, int marker)
{
    const auto marked = [marker](const TFolderNode *node) { return node->Data.FlagMarker == marker; };
    const TPosition position = Locate(tree, folder);
    if (TFolderNode *next = FirstAfter(position, marked))
        return next;
    const auto first = std::find_if(position.Order.cbegin(), position.Order.cend(), marked);
    return first == position.Order.cend() ? nullptr : *first;
}

TFolderNode *PreviousVisibleFolder(const TVaultTree &tree, const TFolderNode *folder)
{
    TFolderNode *node = PreviousSibling(tree, folder);
    if (!node)
        return folder->Parent();
    while (node->Data.Expanded && node->ChildCount() > 0)
        node = node->Child(node->ChildCount() - 1);
    return node;
}

} // namespace bv
