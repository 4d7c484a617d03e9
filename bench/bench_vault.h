#pragma once

// Sample data the benchmarks share: items and a vault of folders filled with them, made from a
// fixed seed so that runs compare.
#include "app/core/item.h"
#include "app/core/item_stream.h"
#include "app/core/vault.h"

#include <QByteArray>

#include <random>

namespace bvbench {

// count items of every type with descriptions, user names and passwords of mixed case and
// spread expiry dates.
inline bv::TItemList SampleItems(int count, unsigned seed = 1)
{
    static const char *const words[] = {"Bank", "mail", "Shop", "router", "Card", "office", "Photo", "login"};
    std::mt19937 random(seed);
    auto word = [&] { return QByteArray(words[random() % 8]) + QByteArray::number(int(random() % 10000)); };
    bv::TItemList items(static_cast<size_t>(count));
    for (bv::TItem &item : items) {
        item.Data.ItemType = static_cast<int32_t>(10 * (random() % 8));
        item.Data.Description.assign(word() + " " + word());
        item.Data.FieldA.assign(word());
        item.Data.FieldB.assign(word() + word());
        item.Data.FieldG.assign("www." + word() + ".example");
        item.Data.ExpiryDate = 40000 + random() % 9000;
        item.Notes = "notes about " + word();
    }
    return items;
}

// A vault whose home folder holds `folders` folders of `itemsPerFolder` items each.
inline void FillVault(bv::TVault &vault, int folders, int itemsPerFolder)
{
    bv::TVaultTree &tree = vault.Tree();
    tree.ResetToNewVault();
    for (int i = 0; i < folders; ++i) {
        bv::TFolderNode *folder = tree.NewFolder(tree.Home(), "Folder " + QByteArray::number(i));
        bv::AppendItems(folder->Items, SampleItems(itemsPerFolder, static_cast<unsigned>(i + 1)));
        folder->Data.ItemCount = itemsPerFolder;
    }
}

// Folder i of those FillVault made: the new vault's own first folder comes before them.
inline bv::TFolderNode *FilledFolder(bv::TVault &vault, int i)
{
    return vault.Tree().Home()->Child(i + 1);
}

} // namespace bvbench
