/*
 * Keeps folders in an owning tree: every node holds its children through unique_ptr and points
 * back at its parent with a raw pointer, top-level folders pointing at a hidden root. Code that
 * moves nodes must keep the two directions in step: AddFolder and MoveFolder leave that to Insert,
 * while Swap repairs the pointers itself. Depth is worked out from the parents on demand, but the
 * stored Level is plain data that stays stale after a move until RefreshLevels runs. The builder
 * turns flat pre-order records into AddFolder calls and raises the id counter as it goes.
 */
#include "app/core/vault_tree.h"

#include <algorithm>

namespace bv {

namespace {

const char HomeFolderName[] = "Brimvane";
const char FirstFolderName[] = "Folder 1";

} // namespace

int TFolderNode::Index() const
{
    // Uses FParent rather than Parent(), so a top-level folder is counted among the hidden root's
    // children. A node without a parent gives -1.
    for (int i = 0; FParent && i < FParent->ChildCount(); ++i) {
        if (FParent->Child(i) == this)
            return i;
    }
    return -1;
}

int TFolderNode::Depth() const
{
    int depth = 0;
    // Parent() answers nullptr for the hidden root, which is why a top-level folder ends at 0.
    for (const TFolderNode *node = Parent(); node; node = node->Parent())
        ++depth;
    return depth;
}

bool TFolderNode::Contains(const TFolderNode *other) const
{
    // Climbs from other instead of searching downwards. A null other gives false, which lets
    // MoveFolder accept the top level as a target.
    for (const TFolderNode *node = other; node; node = node->FParent) {
        if (node == this)
            return true;
    }
    return false;
}

TVaultTree::TVaultTree()
{
    FRoot.FIsRoot = true;
}
TVaultTree::~TVaultTree() = default;

TFolderNode *TVaultTree::Insert(TFolderNode &parent, std::unique_ptr<TFolderNode> node, int index)
{
    node->FParent = &parent;
    auto &siblings = parent.FChildren;
    const auto at =
        (index < 0 || index > static_cast<int>(siblings.size())) ? siblings.end() : siblings.begin() + index;
    // The returned pointer survives later insertions: the vector may relocate its unique_ptrs, but
    // the nodes themselves stay put.
    return siblings.insert(at, std::move(node))->get();
}

TFolderNode *TVaultTree::Home() const
{
    return IsEmpty() ? nullptr : TopLevel(0);
}

void TVaultTree::Clear()
{
    FRoot.FChildren.clear();
}

void TVaultTree::Swap(TVaultTree &other) noexcept
{
    std::swap(FRoot.FChildren, other.FRoot.FChildren);
    std::swap(FNextFolderId, other.FNextFolderId);
    // Only the top-level folders need repair. They still point at the root of the tree they left,
    // while deeper folders point at nodes that travelled with them.
    for (TVaultTree *tree : {this, &other}) {
        for (auto &child : tree->FRoot.FChildren)
            child->FParent = &tree->FRoot;
    }
}

TFolderNode *TVaultTree::AddFolder(TFolderNode *parent, const TFolderNodeData &data, int index)
{
    auto node = std::make_unique<TFolderNode>();
    node->Data = data;
    return Insert(ParentOrRoot(parent), std::move(node), index);
}

TFolderNode *TVaultTree::NewFolder(TFolderNode *parent, const QByteArray &name, int index)
{
    TFolderNodeData data{};
    data.FolderId = AllocateFolderId();
    data.Name.assign(name);
    data.Level = parent ? parent->Depth() + 1 : 0;
    return AddFolder(parent, data, index);
}

void TVaultTree::RemoveFolder(TFolderNode *node)
{
    // Erasing the unique_ptr destroys the whole subtree, so node and pointers to its descendants
    // dangle afterwards. The node must be in a tree, because SiblingsOf follows its parent
    // pointer.
    std::erase_if(SiblingsOf(node), [node](const std::unique_ptr<TFolderNode> &child) { return child.get() == node; });
}

bool TVaultTree::MoveFolder(TFolderNode *node, TFolderNode *newParent, int index)
{
    // Moving a folder into its own subtree would cut that subtree off from the root and make it
    // own itself.
    if (node->Contains(newParent))
        return false;
    auto &oldSiblings = SiblingsOf(node);
    const auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                                 [node](const std::unique_ptr<TFolderNode> &child) { return child.get() == node; });
    const int oldIndex = static_cast<int>(it - oldSiblings.begin());
    TFolderNode &target = ParentOrRoot(newParent);
    const bool sameParent = node->FParent == &target;
    std::unique_ptr<TFolderNode> owned = std::move(*it);
    oldSiblings.erase(it);
    // The caller counts positions with the folder still in place, and the erase shifts later
    // siblings down by one. With A, B, C, moving A to index 2 (before C) becomes index 1 in B, C
    // and gives B, A, C. An index of -1 is never above oldIndex, so it still means last.
    if (sameParent && index > oldIndex)
        --index;
    Insert(target, std::move(owned), index);
    return true;
}

TFolderNode *TVaultTree::FindById(int32_t id) const
{
    for (TFolderNode *node : PreOrder()) {
        if (node->Data.FolderId == id)
            return node;
    }
    return nullptr;
}

std::vector<TFolderNode *> TVaultTree::PreOrder() const
{
    std::vector<TFolderNode *> order;
    std::vector<TFolderNode *> pending;
    // Pushed last to first, so that the stack hands out the first sibling first; the children
    // below follow the same rule.
    for (int i = TopLevelCount() - 1; i >= 0; --i)
        pending.push_back(TopLevel(i));
    while (!pending.empty()) {
        TFolderNode *node = pending.back();
        pending.pop_back();
        order.push_back(node);
        for (int i = node->ChildCount() - 1; i >= 0; --i)
            pending.push_back(node->Child(i));
    }
    return order;
}

void TVaultTree::RefreshLevels()
{
    ForEachFolder([](TFolderNode &node) { node.Data.Level = node.Depth(); });
}

void TVaultTree::NoteFolderId(int32_t id)
{
    FNextFolderId = std::max(FNextFolderId, id);
}

int32_t TVaultTree::AllocateFolderId()
{
    return ++FNextFolderId;
}

TFolderNode *TVaultTree::ResetToNewVault()
{
    Clear();
    TFolderNodeData home{};
    home.Expanded = 1;
    home.FolderId = 0;
    home.Name.assign(QByteArray(HomeFolderName));
    // The home folder goes through AddFolder to keep id 0, while "Folder 1" draws from the
    // counter, which Clear has not reset: in a fresh tree it gets 101.
    TFolderNode *first = NewFolder(AddFolder(nullptr, home), FirstFolderName);
    first->Data.Expanded = 1;
    return first;
}

TPreOrderTreeBuilder::TPreOrderTreeBuilder(TVaultTree &tree) : FTree(tree)
{
    FTree.Clear();
    FTree.SetNextFolderId(1);
}

TFolderNode *TPreOrderTreeBuilder::Add(const TFolderNodeData &data, QByteArray items)
{
    const int level = std::max(0, data.Level);
    TFolderNode *parent = nullptr;
    // The first record has nothing to be placed against and goes to the top level, whatever its
    // Level.
    if (FPrevious) {
        const int previousDepth = FPrevious->Depth();
        if (level == previousDepth) {
            parent = FPrevious->Parent();
        } else if (level > previousDepth) {
            parent = FPrevious;
        } else {
            // Up to the nearest ancestor no deeper than the level; the folder becomes its sibling.
            TFolderNode *ancestor = FPrevious->Parent();
            // With the previous folder at depth 3 and a level of 1, the climb starts at depth 2
            // and stops at depth 1; that ancestor's parent, at depth 0, takes the new folder. The
            // climb cannot run off the tree, since level is at least 0 and this branch needs a
            // previous depth of at least 1.
            while (ancestor->Depth() > level)
                ancestor = ancestor->Parent();
            parent = ancestor->Parent();
        }
    }
    TFolderNode *node = FTree.AddFolder(parent, data);
    node->Items = std::move(items);
    FTree.NoteFolderId(data.FolderId);
    FPrevious = node;
    return node;
}

} // namespace bv
