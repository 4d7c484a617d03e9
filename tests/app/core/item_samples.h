/*
 * Builds items whose members follow from a seed and compares items member by member, so that a
 * test can send items through other code and see whether anything changed. MakeItems takes
 * consecutive seeds through MakeItem; ExpectSameItems passes the records of each pair to
 * ExpectSameItemData and compares the two texts itself. The same seed gives the same item again,
 * so a test can rebuild the expected value.
 */
#pragma once

#include "app/core/item.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace bvtest {

// An item with every member set, reserved ones included, to values that depend on seed.
inline bv::TItem MakeItem(int seed)
{
    bv::TItem item;
    bv::TItemNodeData &d = item.Data;
    const QByteArray tag = QByteArray::number(seed);
    d.Selected = static_cast<uint8_t>(seed % 2);
    d.Reserved4 = seed * 3;
    // Runs from 0 to 70 and starts over after eight seeds. Seed 1 gives 10, a code the item type
    // table does not know.
    d.ItemType = 10 * (seed % 8);
    d.Description.assign("Item " + tag);
    d.Reserved141.assign("reserved 141 " + tag);
    // Each field gets its own letter, so two swapped fields show: seed 7 puts A-7 in FieldA and
    // I-7 in FieldI.
    bv::TItemNodeData::Field *fields[] = {&d.FieldA, &d.FieldB, &d.FieldC, &d.FieldD, &d.FieldE,
                                          &d.FieldF, &d.FieldG, &d.FieldH, &d.FieldI};
    for (int i = 0; i < 9; ++i)
        fields[i]->assign(QByteArray(1, char('A' + i)) + "-" + tag);
    // A quarter has an exact binary form, so the date can be compared without a tolerance.
    d.DateAdded = 40000 + seed + 0.25;
    d.ExpiryDate = 50000 - seed;
    d.Reserved1184 = -seed;
    for (int i = 0; i < 4; ++i)
        d.Reserved2724[i].assign("r" + QByteArray::number(i) + tag);
    for (int i = 0; i < 15; ++i)
        d.Reserved3240[i] = seed * 100 + i;
    d.HotMark = seed % 3 == 0 ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        d.Reserved3304[i] = seed + 1000 * i;
    // Seeds divisible by 4 have no notes and those divisible by 5 no second text; seeds 0 and 20
    // have neither.
    item.Notes = seed % 4 == 0 ? QByteArray() : "notes " + tag;
    item.SecondText = seed % 5 == 0 ? QByteArray() : "second text " + tag;
    return item;
}

// count items made by MakeItem from seed first on.
inline bv::TItemList MakeItems(int first, int count)
{
    bv::TItemList items;
    for (int i = 0; i < count; ++i)
        items.push_back(MakeItem(first + i));
    return items;
}

inline void ExpectSameItemData(const bv::TItemNodeData &a, const bv::TItemNodeData &b)
{
    using bv::TItemNodeData;
    EXPECT_EQ(a.Selected, b.Selected);
    EXPECT_EQ(a.Reserved4, b.Reserved4);
    EXPECT_EQ(a.ItemType, b.ItemType);
    EXPECT_EQ(a.Description.value(), b.Description.value());
    EXPECT_EQ(a.Reserved141.value(), b.Reserved141.value());
    const TItemNodeData::Field TItemNodeData::*fields[] = {
        &TItemNodeData::FieldA, &TItemNodeData::FieldB, &TItemNodeData::FieldC,
        &TItemNodeData::FieldD, &TItemNodeData::FieldE, &TItemNodeData::FieldF,
        &TItemNodeData::FieldG, &TItemNodeData::FieldH, &TItemNodeData::FieldI};
    for (auto field : fields)
        EXPECT_EQ((a.*field).value(), (b.*field).value());
    EXPECT_EQ(a.DateAdded, b.DateAdded);
    EXPECT_EQ(a.ExpiryDate, b.ExpiryDate);
    EXPECT_EQ(a.Reserved1184, b.Reserved1184);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.Reserved2724[i].value(), b.Reserved2724[i].value());
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(a.Reserved3240[i], b.Reserved3240[i]);
    EXPECT_EQ(a.HotMark, b.HotMark);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.Reserved3304[i], b.Reserved3304[i]);
}

inline void ExpectSameItems(const bv::TItemList &a, const bv::TItemList &b)
{
    // Leaves this function when the lengths differ, since the loop indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameItemData(a[i].Data, b[i].Data);
        EXPECT_EQ(a[i].Notes, b[i].Notes);
        EXPECT_EQ(a[i].SecondText, b[i].SecondText);
    }
}

} // namespace bvtest
