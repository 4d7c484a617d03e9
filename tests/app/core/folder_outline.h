#pragma once

#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/vault_tree.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <string>

namespace bvtest {

// The tree as text: each folder's name indented by two spaces per level, in pre-order.
inline std::string Outline(const bv::TVaultTree &tree)
{
    std::string out;
    for (const bv::TFolderNode *node : tree.PreOrder())
        out += std::string(2 * node->Depth(), ' ') + node->Data.Name.value().toStdString() + "\n";
    return out;
}

// A folder's name, or "-" for no folder.
inline std::string NameOf(const bv::TFolderNode *node)
{
    return node ? node->Data.Name.value().toStdString() : "-";
}

// Replaces the tree with the folders of an outline in the form Outline writes. The first folder is the
// home folder (id 0); the others take the ids 1, 2 ... in order. Every folder is expanded.
inline void BuildTree(bv::TVaultTree &tree, const char *outline)
{
    bv::TPreOrderTreeBuilder builder(tree);
    int id = 0;
    for (const QByteArray &line : QByteArray(outline).split('\n')) {
        const QByteArray name = line.trimmed();
        if (name.isEmpty())
            continue;
        bv::TFolderNodeData data{};
        data.Expanded = 1;
        data.FolderId = id++;
        int indent = 0;
        while (indent < line.size() && line[indent] == ' ')
            ++indent;
        data.Level = indent / 2;
        data.Name.assign(name);
        builder.Add(data, {});
    }
}

// The first folder in pre-order with this name; fails the test when there is none.
inline bv::TFolderNode *Folder(const bv::TVaultTree &tree, const char *name)
{
    for (bv::TFolderNode *node : tree.PreOrder()) {
        if (node->Data.Name.value() == name)
            return node;
    }
    ADD_FAILURE() << "no folder " << name;
    return nullptr;
}

// Gives folder n sample items (seeds first, first + 1 ...) in its stream, with the stored count.
inline void FillFolder(bv::TFolderNode *folder, int first, int n)
{
    bv::TItemList items;
    for (int i = 0; i < n; ++i)
        items.push_back(MakeItem(first + i));
    folder->Items = bv::PackItems(items);
    folder->Data.ItemCount = n;
}

} // namespace bvtest
