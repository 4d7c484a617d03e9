/*
 * Checks list styles: their identity number, equality, similarity scores, and what merging and
 * image list removal do to a collection of them. The identity runs through most of this, since it
 * decides whether two lists with equal levels count as the same list. Tests therefore set it with
 * SetListId wherever the comparison depends on it, because GetListId would draw a new number for a
 * list that has none.
 */
#include "richtext/model/styles/list_info.h"

#include "richtext/model/styles/style_switches.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Adds a numbered level. The list type matters to the merge tests, where lists with numbering are
// treated differently from lists without it.
void AddDecimalLevel(TDVListInfo &list, int32_t leftIndent)
{
    TDVListLevel *level = list.Levels.Add();
    level->SetListType(dvlstDecimal);
    level->SetLeftIndent(leftIndent);
}

TEST(TDVListInfo, IdentityIsDrawnOnceAndNotCopied)
{
    TDVListInfo list;
    EXPECT_EQ(list.StyleName, QStringLiteral("List Style"));
    EXPECT_FALSE(list.HasListId());
    // The first call draws the identity and later calls return it, so HasListId has to be checked
    // before this line.
    const int32_t id = list.GetListId();
    EXPECT_GT(id, 0);
    EXPECT_EQ(list.GetListId(), id);

    TDVListInfo copy;
    AddDecimalLevel(list, 24);
    list.OneLevelPreview = true;
    list.StyleName = QStringLiteral("Numbers");
    copy.Assign(list);
    // Assign copies the levels, name and preview flag but leaves the copy without an identity.
    EXPECT_FALSE(copy.HasListId());
    EXPECT_TRUE(copy.OneLevelPreview);
    EXPECT_EQ(copy.StyleName, QStringLiteral("Numbers"));
    ASSERT_EQ(copy.Levels.Count(), 1);
    EXPECT_TRUE(copy.Levels[0]->IsEqual(*list.Levels[0]));
}

TEST(TDVListInfo, EqualityNeedsTheSameIdentityUnlessIgnored)
{
    TDVListInfo a, b;
    AddDecimalLevel(a, 24);
    AddDecimalLevel(b, 24);
    a.SetListId(5);
    b.SetListId(6);
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    // The last argument leaves the identities 5 and 6 out of the comparison.
    EXPECT_TRUE(a.EqualsStyle(b, false, true));
    EXPECT_FALSE(a.EqualsStyleMapped(b, TDVIntegerList()));
    // With true, lists of different identity may still be similar; with false they may not.
    EXPECT_TRUE(a.IsSimilarList(b, true));
    EXPECT_FALSE(a.IsSimilarList(b, false));

    b.SetListId(5);
    EXPECT_TRUE(a.EqualsStyleMapped(b, TDVIntegerList()));
    b.OneLevelPreview = true;
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    b.OneLevelPreview = false;
    b.Levels[0]->SetStartFrom(2);
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    // Restores the start value, so that the extra level is the only difference left.
    b.Levels[0]->SetStartFrom(1);
    AddDecimalLevel(b, 48);
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
}

TEST(TDVListInfo, StyleNamesCountOnlyWhenTheSwitchSaysSo)
{
    TDVListInfo a, b;
    a.SetListId(1);
    b.SetListId(1);
    b.StyleName = QStringLiteral("Other");
    EXPECT_TRUE(a.EqualsStyle(b, false, false));
    StyleNamesMatter = true;
    EXPECT_FALSE(a.EqualsStyle(b, false, false));
    // Similarity ignores the style name even while the switch is on.
    EXPECT_TRUE(a.IsSimilarList(b, false));
    // The switch is global, so leaving it on would change how later tests in the same program
    // compare styles.
    StyleNamesMatter = false;
}

TEST(TDVListInfo, Similarity)
{
    TDVListInfo a, b;
    a.Levels.Add();
    b.Levels.Add();
    a.SetListId(1);
    b.SetListId(2);
    // The bracket is the score of two equal default levels, 6300. The differing identities earn
    // nothing here.
    EXPECT_EQ(a.SimilarityTo(b), 100 + (5000 + 9 * 100 + 200 + 100 + 100));
    // Equal identities add 50 to the score.
    b.SetListId(1);
    EXPECT_EQ(a.SimilarityTo(b), 50 + 100 + 6300);
    b.Levels.Add();
    b.Levels.Add();
    // Each level without a counterpart costs 100, so one level against three loses 200, in both
    // directions.
    EXPECT_EQ(a.SimilarityTo(b), 50 + 100 + 6300 - 200);
    EXPECT_EQ(b.SimilarityTo(a), 50 + 100 + 6300 - 200);
}

TEST(TDVListInfo, NumberedLevelQuestions)
{
    TDVListInfo list;
    list.Levels.Add();
    EXPECT_FALSE(list.HasNumberedLevels());
    // A counter drawn from an image list counts as numbering, but not as text numbering.
    list.Levels.Add()->SetListType(dvlstImageListCounter);
    EXPECT_TRUE(list.HasNumberedLevels());
    EXPECT_FALSE(list.HasTextNumberedLevels());
    list.Levels.Add()->SetListType(dvlstLowerRoman);
    EXPECT_TRUE(list.HasTextNumberedLevels());
}

TEST(TDVListInfos, SmartMergeKeepsIdentitiesAndClaimsNumberedMatches)
{
    TDVListInfos existing;
    TDVListInfo *own = existing.Add();
    AddDecimalLevel(*own, 24);
    own->SetListId(7);

    TDVListInfos incoming;
    for (int i = 0; i < 2; ++i) {
        TDVListInfo *list = incoming.Add();
        AddDecimalLevel(*list, 24);
        // Both lists carry the identity of the existing list, so they compete for the same match.
        list->SetListId(7);
    }
    TDVListInfo *other = incoming.Add();
    AddDecimalLevel(*other, 24);
    other->SetListId(9);

    TDVIntegerList mapping;
    existing.MergeStyles(incoming, MergeSmart, mapping);
    // The first list takes the existing one; the second may not share it, so it is added with its
    // identity, and so is the list with another identity.
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{0, 1, 2}));
    ASSERT_EQ(existing.Count(), 3);
    EXPECT_EQ(existing[1]->GetListId(), 7);
    EXPECT_EQ(existing[2]->GetListId(), 9);
    EXPECT_FALSE(existing[2]->Standard);
}

TEST(TDVListInfos, BulletListsAreNotClaimed)
{
    TDVListInfos existing, incoming;
    // These lists have no levels and so no numbering, which lets both incoming lists share the
    // existing one.
    existing.Add()->SetListId(3);
    incoming.Add()->SetListId(3);
    incoming.Add()->SetListId(3);
    TDVIntegerList mapping;
    existing.MergeStyles(incoming, MergeSmart, mapping);
    EXPECT_EQ(mapping.Values(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(existing.Count(), 1);
}

TEST(TDVListInfos, RemoveImageListClearsOnlyThatList)
{
    TDVListInfos lists;
    // These addresses only serve as distinct values to compare and must never be dereferenced.
    auto *images = reinterpret_cast<TCustomImageList *>(uintptr_t{16});
    auto *others = reinterpret_cast<TCustomImageList *>(uintptr_t{32});
    TDVListInfo *list = lists.Add();
    list->Levels.Add()->SetImageList(images);
    list->Levels.Add()->SetImageList(others);
    lists.Add()->Levels.Add()->SetImageList(images);

    // Removing an image list that no level uses changes nothing.
    lists.RemoveImageList(reinterpret_cast<TCustomImageList *>(uintptr_t{48}));
    EXPECT_EQ(lists[0]->Levels[0]->ImageList(), images);
    lists.RemoveImageList(images);
    EXPECT_EQ(lists[0]->Levels[0]->ImageList(), nullptr);
    EXPECT_EQ(lists[0]->Levels[1]->ImageList(), others);
    EXPECT_EQ(lists[1]->Levels[0]->ImageList(), nullptr);
    // An index outside the collection raises an error here, where TFontInfos would answer a
    // placeholder.
    EXPECT_THROW(lists.GetItem(2), EListError);
}

} // namespace
} // namespace dv
