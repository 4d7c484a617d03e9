/*
 * Builds undo lists by hand and checks how records are collected into groups, without performing
 * them. BeginGroup opens a group, and AddRecord and AddTyping fill the last one or, for typing,
 * may start a new one. Empty groups, the group limit, group mode and adjacent typing decide
 * whether a call adds, joins or replaces a group. Most results are compared as strings from
 * Groups, so "2:b@0,1/1" means kind 2, caption b, caret at item 0 offset 1, one record. The last
 * tests cover who owns records and what happens to the items they keep.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/kinds_test_document.h"
#include "richtext/view/edit/undo_item_helpers.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/edit/undo_records_items.h"
#include "richtext/view/edit/undo_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

// A plain record of the given kind.
std::unique_ptr<TDVUndoInfo> Record(uint8_t kind = 1)
{
    // The record carries no item data, which is enough wherever only grouping or counting is
    // checked.
    auto record = std::make_unique<TDVUndoItemNoInfo>();
    record->RecordKind = kind;
    return record;
}

// The groups of a list as kind:caption@item,offset/records.
std::vector<std::string> Groups(const TDVUndoList &list)
{
    std::vector<std::string> groups;
    for (int i = 0; i < list.Count(); ++i) {
        const TDVUndoInfos &group = *list[i];
        groups.push_back(std::to_string(group.GroupKind) + ":" + group.GroupCaption.toStdString() + "@" +
                         std::to_string(group.CaretItem) + "," + std::to_string(group.CaretOffset) + "/" +
                         std::to_string(group.Count()));
    }
    return groups;
}

using Strings = std::vector<std::string>;

TEST(TDVUndoList, StartsUnlimitedAndEmpty)
{
    testing::TestDocument document;
    TDVUndoList list(&document);
    // A limit of -1 means no limit, whereas 0 turns recording off, as the next test shows.
    EXPECT_EQ(list.MaxGroups, -1);
    EXPECT_EQ(list.GroupModeLevel, 0);
    EXPECT_EQ(list.PerformLock, 0);
    EXPECT_EQ(list.OwnerData, &document);
    EXPECT_EQ(list.LastGroupKind(), 0);
}

TEST(TDVUndoList, RecordingOffRecordsNothing)
{
    TDVUndoList list(nullptr);
    list.MaxGroups = 0;
    // BeginGroup reports through its result that no group was opened, so a caller can tell that it
    // must not add records. AddTyping has no such step before it and simply leaves the list empty.
    EXPECT_FALSE(list.BeginGroup(dvugDeletion, "x", 0, 1));
    list.AddTyping(0, 1, false);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TDVUndoList, LimitDropsTheOldestGroups)
{
    TDVUndoList list(nullptr);
    list.MaxGroups = 3;
    for (const char *caption : {"a", "b", "c", "d"}) {
        ASSERT_TRUE(list.BeginGroup(dvugInsertion, caption, 0, 1));
        // Each group needs a record. Without one, the next BeginGroup would take over the empty
        // group instead of adding another, and the limit would never be reached.
        list.AddRecord(Record());
    }
    EXPECT_EQ(Groups(list), (Strings{"2:b@0,1/1", "2:c@0,1/1", "2:d@0,1/1"}));

    // A limit lowered below the number of groups applies at the next group start.
    list.MaxGroups = 1;
    // Three groups are present and the limit is now 1, so b, c and d all go before e is added. The
    // final /0 shows that e has no record yet.
    ASSERT_TRUE(list.BeginGroup(dvugTextStyle, "e", 0, 1));
    EXPECT_EQ(Groups(list), (Strings{"9:e@0,1/0"}));
}

TEST(TDVUndoList, AnEmptyGroupHandsItsCaptionAndCaretToTheNext)
{
    TDVUndoList list(nullptr);
    ASSERT_TRUE(list.BeginGroup(dvugParaStyle, "Caption", 3, 4));
    // Only the caption and the caret survive from the empty group. The kind comes from the new
    // call: the result starts with 1 for the deletion, not with the paragraph style's kind.
    ASSERT_TRUE(list.BeginGroup(dvugDeletion, "dropped", 7, 8));
    list.AddRecord(Record());
    EXPECT_EQ(Groups(list), (Strings{"1:Caption@3,4/1"}));
}

TEST(TDVUndoList, GroupModeJoinsTheLastGroupUnlessItIsATypingGroup)
{
    TDVUndoList list(nullptr);
    list.GroupModeLevel = 1;
    ASSERT_TRUE(list.BeginGroup(dvugDeletion, "first", 0, 1)); // empty list: a group
    list.AddRecord(Record());
    ASSERT_TRUE(list.BeginGroup(dvugInsertion, "second", 0, 2));
    list.AddRecord(Record());
    list.AddTyping(4, 2, false); // lands in the last group
    list.AddTyping(4, 3, false); // not merged: the group's first record is no typing run
    // Four records in a single group: two plain ones and two typing runs. Kind, caption and caret
    // stay those of the first BeginGroup.
    EXPECT_EQ(Groups(list), (Strings{"1:first@0,1/4"}));

    // A lone typing group takes no other record: the next command gets its own group.
    list.GroupModeLevel = 0;
    // With group mode off, this typing opens its own group. Turning the mode on afterwards must
    // not let the deletion join it.
    list.AddTyping(5, 1, false);
    list.GroupModeLevel = 1;
    ASSERT_TRUE(list.BeginGroup(dvugDeletion, "third", 5, 2));
    list.AddRecord(Record());
    EXPECT_EQ(Groups(list), (Strings{"1:first@0,1/4", "7:@5,1/1", "1:third@5,2/1"}));
}

TEST(TDVUndoList, TypingExtendsTheRunItFollows)
{
    TDVUndoList list(nullptr);
    // Each offset is one past the last, so the three calls become one run with StartOffset 5 and
    // CharCount 3. The group's caret moves along to 7.
    for (int offset : {5, 6, 7})
        list.AddTyping(2, offset, false);
    ASSERT_EQ(Groups(list), (Strings{"7:@2,7/1"}));
    const auto *run = dynamic_cast<const TDVUndoTypingInfo *>(list[0]->Items(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->RecordKind, dvukTyping);
    EXPECT_EQ(run->StartOffset, 5);
    EXPECT_EQ(run->CharCount, 3);
    EXPECT_EQ(run->OwnerList, &list);

    // The run covers offsets 5 to 7, so only offset 8 would have continued it.
    list.AddTyping(2, 3, false); // the caret moved: a new run
    // Offset 4 would follow the 3 above, but it is in item 1 instead of item 2, and the text is
    // now Unicode.
    list.AddTyping(1, 4, true);  // another item
    list.AddTyping(1, 5, true);
    EXPECT_EQ(Groups(list), (Strings{"7:@2,7/1", "7:@2,3/1", "7:@1,5/1"}));
    EXPECT_TRUE(dynamic_cast<const TDVUndoTypingInfo &>(*list[2]->Items(0)).Unicode);
}

TEST(TDVUndoList, TypingDropsAnEmptyGroupBeforeMerging)
{
    TDVUndoList list(nullptr);
    list.AddTyping(2, 5, false);
    // This empty group stands between the two typed characters. It has to be removed first,
    // otherwise the character at 6 would not find the run ending at 5.
    ASSERT_TRUE(list.BeginGroup(dvugInsertion, "left empty", 2, 6));
    list.AddTyping(2, 6, false);
    EXPECT_EQ(Groups(list), (Strings{"7:@2,6/1"}));
}

TEST(TDVUndoList, RemovedCharactersCollectRightToLeft)
{
    TDVUndoList list(nullptr);
    // Undoing typed text removes the last character first, so the offsets fall from 8 to 6. The
    // text is kept in the order of removal, "cba", and EndOffset stays at the first offset, 8,
    // while the group's caret follows down to 6.
    list.RedoTypingMerge("c", 2, 8);
    list.RedoTypingMerge("b", 2, 7);
    list.RedoTypingMerge("a", 2, 6);
    ASSERT_EQ(Groups(list), (Strings{"7:@2,6/1"}));
    const auto &run = dynamic_cast<const TDVRedoTypingInfo &>(*list[0]->Items(0));
    EXPECT_EQ(run.Text, QByteArray("cba"));
    EXPECT_EQ(run.EndOffset, 8);
    EXPECT_FALSE(run.Unicode);

    // The next character to the left would be at offset 5, so offset 2 starts a second group.
    list.RedoTypingMerge("x", 2, 2); // not next to the run
    EXPECT_EQ(list.Count(), 2);

    // UTF-16 characters count two bytes each.
    TDVUndoList wide(nullptr);
    // The explicit length keeps the zero byte, at which a plain C string would end. Two characters
    // make four bytes, and CharCount must still give 2.
    wide.RedoTypingMerge(QByteArray("c\0", 2), 1, 4);
    wide.RedoTypingMerge(QByteArray("b\0", 2), 1, 3);
    ASSERT_EQ(wide.Count(), 1);
    const auto &wideRun = dynamic_cast<const TDVRedoTypingInfo &>(*wide[0]->Items(0));
    EXPECT_EQ(wideRun.Text, QByteArray("c\0b\0", 4));
    EXPECT_TRUE(wideRun.Unicode);
    EXPECT_EQ(wideRun.CharCount(), 2);
}

TEST(TDVUndoList, AddingRecordsChecksTheLastGroup)
{
    TDVUndoList list(nullptr);
    try {
        list.AddRecord(Record());
        FAIL() << "no exception";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Can't modify empty undo list");
    }
    // A typing group accepts no plain record, so the second AddRecord must throw as well, and the
    // list must stay as it was.
    list.AddTyping(0, 1, false);
    try {
        list.AddRecord(Record());
        FAIL() << "no exception";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Incorrect adding into undo list");
    }
    EXPECT_EQ(Groups(list), (Strings{"7:@0,1/1"}));
}

TEST(TDVUndoList, DropEmptyGroup)
{
    struct Case
    {
        const char *Name;
        bool LastHasRecord;
        int GroupModeLevel;
        int Remaining;
    };
    for (const Case &c : {Case{"empty", false, 0, 1}, Case{"group mode", false, 1, 2}, Case{"not empty", true, 0, 2}}) {
        SCOPED_TRACE(c.Name);
        TDVUndoList list(nullptr);
        list.BeginGroup(dvugDeletion, {}, 0, 0);
        list.AddRecord(Record());
        list.BeginGroup(dvugInsertion, {}, 0, 0);
        if (c.LastHasRecord)
            list.AddRecord(Record());
        // Set only after both groups exist. Had the mode been on earlier, the second BeginGroup
        // would have joined the first group, and there would be no empty group to test.
        list.GroupModeLevel = c.GroupModeLevel;
        list.DropEmptyGroup();
        EXPECT_EQ(list.Count(), c.Remaining);
    }
    TDVUndoList empty(nullptr);
    // On a list without groups the call does nothing.
    empty.DropEmptyGroup();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(TDVUndoList, AddedGroupsBelongToTheList)
{
    testing::TestDocument document;
    TDVUndoList cell(nullptr);
    cell.BeginGroup(dvugItemModification, "cell", 0, 1);
    cell.AddRecord(Record());
    cell.AddRecord(Record());
    TDVUndoList main(&document);
    // DetachItem hands the group over and AddGroup takes it. Each record must then point to the
    // new list, because it finds its document through that list; the cell list had none.
    main.AddGroup(cell.DetachItem(0));
    ASSERT_EQ(main.Count(), 1);
    EXPECT_EQ(main.LastGroupKind(), dvugItemModification);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(main[0]->Items(i)->OwnerList, &main);
        EXPECT_EQ(main[0]->Items(i)->OwnerDocument(), &document);
    }
}

TEST(TDVUndoInfos, UsedUpByItsFirstRecord)
{
    TDVUndoInfos group;
    EXPECT_TRUE(group.IsUsedUp());
    auto typing = std::make_unique<TDVUndoTypingInfo>();
    // The raw pointer stays usable after the move, since the group now owns the record. Changing
    // CharCount through it shows that the group looks at the record each time instead of
    // remembering an answer.
    TDVUndoTypingInfo *run = typing.get();
    run->CharCount = 1;
    group.Add(std::move(typing));
    EXPECT_FALSE(group.IsUsedUp());
    run->CharCount = 0;
    EXPECT_TRUE(group.IsUsedUp());

    TDVUndoInfos redo;
    auto removed = std::make_unique<TDVRedoTypingInfo>();
    removed->Text = "a";
    redo.Add(std::move(removed));
    EXPECT_FALSE(redo.IsUsedUp());

    TDVUndoInfos plain;
    // A plain record is spent after one command, so its group counts as used up at once. Only
    // typing records can last for several commands.
    plain.Add(Record());
    EXPECT_TRUE(plain.IsUsedUp());
}

// A list going away frees its records while it is still whole: a record that kept a deleted item asks the list
// for its document to tell it the item is gone (reading the list after its own part was destroyed is undefined
// behaviour, which sanitizer builds stop at).
TEST(TDVUndoList, RecordsFreedWithTheListTellTheListsDocument)
{
    testing::KindsDocument document;
    {
        TDVUndoList list(&document);
        ASSERT_TRUE(list.BeginGroup(dvugDeletion, "", 0, 1));
        auto record = std::make_unique<TDVUndoDeleteItemInfo>();
        // The record owns a deleted item. The inner scope ends the list before the document, so
        // the document can still be told about the item.
        record->Kept.Item = testing::MakeText(0, 0);
        list.AddRecord(std::move(record));
    }
    EXPECT_EQ(document.Actions, (Strings{"3:"}));
}

TEST(FreeUndoItem, TellsTheDocumentAndFreesTheItem)
{
    testing::KindsDocument document;
    auto text = testing::MakeText(0, 0);
    text->Checkpoint = std::make_unique<TDVCPInfo>();
    FreeUndoItem(std::move(text), &document);
    auto control = std::make_unique<TDVControlItemInfo>(&document);
    // The control adds an entry to ControlActions besides the usual entry in Actions. The text
    // item before it, even with a checkpoint, adds only the latter.
    control->SetControl(std::make_unique<testing::FakeControl>(), &document.ParentControl);
    FreeUndoItem(std::move(control), &document);
    EXPECT_EQ(document.Actions, (Strings{"3:", "3:"}));
    const std::vector<std::pair<int, int>> destroyed = {{4, -1}};
    EXPECT_EQ(document.ControlActions, destroyed);

    // Neither call may add an action: the first has no item to report, the second has no document
    // to report to.
    FreeUndoItem(nullptr, &document);
    FreeUndoItem(testing::MakeText(0, 0), nullptr);
    EXPECT_EQ(document.Actions.size(), 2u);
}

} // namespace
} // namespace dv
