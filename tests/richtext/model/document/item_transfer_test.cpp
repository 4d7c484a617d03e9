/*
 * Exercises MoveItemsTo, which carries a run of neighbouring items from one document to another.
 * The first test takes two items out of the middle and follows their texts, paragraph flags and
 * checkpoints on both sides. The second checks that a refused call leaves both documents as they
 * were. Item texts are compared as one joined string, so order and count are checked together.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestDocument;

QByteArray JoinedTexts(const TCustomDVData &document)
{
    QByteArray texts;
    for (int i = 0; i < document.GetItemCount(); ++i)
        texts += (i > 0 ? "," : "") + document.GetItemTextRaw(i);
    return texts;
}

TEST(ItemTransfer, MovesARangeWithItsCheckpointsAndKeepsTheRest)
{
    TestDocument source;
    source.AddText("a", 0, 0);
    // A checkpoint added here waits for the next item, so "b-mark" ends up on item 1 and "d-mark"
    // on item 3.
    source.AddCheckpoint("b-mark", false, TDVTag());
    source.AddText("b", 0, 0);
    source.AddText("c", 0, -1);
    source.AddCheckpoint("d-mark", false, TDVTag());
    source.AddText("d", 0, 0);
    ASSERT_EQ(source.GetCheckpointCount(), 2);
    TestDocument target;
    target.AddText("t", 0, 0);

    source.MoveItemsTo(1, 2, target);
    EXPECT_EQ(JoinedTexts(source), "a,d");
    EXPECT_EQ(JoinedTexts(target), "t,b,c");
    // Flags stay as they were: "c" still continues the paragraph of "b".
    EXPECT_TRUE(target.GetItem(2)->GetContinuesPara());
    EXPECT_EQ(source.GetCheckpointCount(), 1);
    EXPECT_EQ(target.GetCheckpointCount(), 1);
    ASSERT_NE(target.GetItemCheckpoint(1), nullptr);
    EXPECT_EQ(target.GetItemCheckpoint(1)->Name, "b-mark");
    ASSERT_NE(source.GetItemCheckpoint(1), nullptr);
    EXPECT_EQ(source.GetItemCheckpoint(1)->Name, "d-mark");
    // "d" was item 3; with two items gone before it, its checkpoint must report 1.
    EXPECT_EQ(source.GetItemCheckpoint(1)->ItemNo, 1);
}

TEST(ItemTransfer, BadRangesMoveNothing)
{
    struct Case
    {
        int First, Count;
    };
    // With two items, these are a negative start, a range ending one past the last item (1 + 2 =
    // 3), and a start just behind the last item.
    for (const Case &c : {Case{-1, 1}, Case{1, 2}, Case{2, 1}}) {
        TestDocument source;
        source.AddText("a", 0, 0);
        source.AddText("b", 0, 0);
        TestDocument target;
        EXPECT_THROW(source.MoveItemsTo(c.First, c.Count, target), EListError) << c.First << " " << c.Count;
        EXPECT_EQ(JoinedTexts(source), "a,b");
        EXPECT_EQ(target.GetItemCount(), 0);
    }
    TestDocument source;
    source.AddText("a", 0, 0);
    // The range is valid here; the call is refused because source and target are the same
    // document. An empty range passes even then.
    EXPECT_THROW(source.MoveItemsTo(0, 1, source), EDocViewError);
    source.MoveItemsTo(0, 0, source);
    EXPECT_EQ(JoinedTexts(source), "a");
}

} // namespace
} // namespace dv
