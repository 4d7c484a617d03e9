/*
 * Checks the raw insertion at the caret, the step that changes the items but leaves the layout to
 * its caller. A test fills the document and formats it, because CaretAt names its place by draw
 * item, and then calls Insert, which keeps the outputs of the call in the fixture for the checks.
 * The cases cover splitting a text, taking over the start of a line or paragraph, replacing an
 * empty line, refusals and tags.
 */
#include "edit_data_fixture.h"
#include "item_shape.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::NormalStyle;

// A picture-like item: inline, not full-line.
class InlineItem : public TDVNonTextItemInfo
{
public:
    // The style number is what marks the item as a picture and appears as #-3 in the shapes.
    explicit InlineItem(TCustomDVData *document) : TDVNonTextItemInfo(document) { StyleNo = dvsPicture; }
};

class ItemInsertionTest : public dv_test::EditDataFixture
{
protected:
    std::string Shape() { return dv_test::ItemShape(Edit()); }
    void Format()
    {
        Show();
        View->Format();
    }
    // Puts the caret at offset of draw item drawItemNo (an offset in the draw item's own characters).
    void CaretAt(int drawItemNo, int offset)
    {
        // Builds the caret by hand, without the view: the list gets a single stop, CaretStop
        // points at it, and CaretDrawIndex has to name the same draw item as that stop.
        Edit().CaretStops.Clear();
        auto stop = std::make_unique<TDVCharPos>();
        stop->StopDrawIndex = drawItemNo;
        stop->StopOffset = offset;
        Edit().CaretStops.Add(std::move(stop));
        Edit().CaretStop = 0;
        Edit().CaretDrawIndex = drawItemNo;
    }

    // Inserts item at the caret; answers the result and fills the outputs.
    bool Insert(std::unique_ptr<TCustomDVItemInfo> item, QByteArray text = {}, bool takeTags = false)
    {
        Inserted = item.get();
        const bool result =
            Edit().InsertItemAtCaretRaw(item, text, ReusedListNo, FullFormat, ItemsAdded, ItemNo, takeTags);
        // The insertion takes the pointer by reference. Null together with a false result means
        // that the refused item is gone and not handed back.
        Freed = item == nullptr;
        return result;
    }

    std::unique_ptr<TCustomDVItemInfo> TextItem(int styleNo)
    {
        // The item starts with an empty tag, so a tag found on it later was given by the
        // insertion.
        std::unique_ptr<TCustomDVItemInfo> item = Edit().CreateTextItem(TDVTag{}, 0, false, false, styleNo);
        return item;
    }

    TCustomDVItemInfo *Inserted = nullptr;
    bool Freed = false;
    int ReusedListNo = 0;
    bool FullFormat = false;
    // The net growth of the item list: 2 when a text is split, for the new item and the second
    // half, and 0 when the new item replaces an empty one.
    int ItemsAdded = 0;
    int ItemNo = 0;
};

TEST_F(ItemInsertionTest, InlineItemInsideAWordSplitsTheText)
{
    Edit().AddTextItem("abcdef", NormalStyle, 0);
    Format();
    // Offsets count from 1, so 4 lies between "c" and "d".
    CaretAt(0, 4);
    Edit().OpenUndoGroup(dvugInsertion, QString(), true);
    ASSERT_TRUE(Insert(std::make_unique<InlineItem>(nullptr)));
    EXPECT_EQ(Shape(), "0:abc #-3 0:def");
    EXPECT_EQ(ItemNo, 1);
    EXPECT_EQ(ItemsAdded, 2);
    // The raw insertion leaves the layout to its caller.
    Edit().FormatForced();
    Undo();
    EXPECT_EQ(Shape(), "0:abcdef");
}

TEST_F(ItemInsertionTest, FullLineItemSplitsTheParagraph)
{
    Edit().AddTextItem("abcdef", NormalStyle, 0);
    Format();
    CaretAt(0, 4);
    ASSERT_TRUE(Insert(std::make_unique<TDVBreakItemInfo>(nullptr)));
    EXPECT_EQ(Shape(), "0:abc | #-1 | 0:def");
}

TEST_F(ItemInsertionTest, AtAParagraphOrLineStartTheNewItemTakesOverTheStart)
{
    struct Case
    {
        const char *name;
        bool lineBreak;
        bool pageBreak;
        const char *expected;
    };
    // The new item takes the break that "two" had, and "two" then follows it on the same line. If
    // both kept the break, the picture would stand on a line or page of its own.
    const Case cases[] = {
        {"paragraph start with a page break", false, true, "0:one | #-3 0:two"},
        {"line start", true, false, "0:one / #-3 0:two"},
    };
    for (const Case &c : cases) {
        Edit().Clear();
        Edit().AddTextItem("one", NormalStyle, 0);
        Edit().AddTextItem("two", NormalStyle, 0);
        Edit().GetItem(1)->SetLineBreakBefore(c.lineBreak);
        Edit().GetItem(1)->SetPageBreakBefore(c.pageBreak);
        Format();
        // Offset 1 is the position before the first character, where the new item becomes the
        // start of the line.
        CaretAt(Edit().GetFirstDrawItemOfItem(1), 1);
        ASSERT_TRUE(Insert(std::make_unique<InlineItem>(nullptr))) << c.name;
        EXPECT_EQ(Shape(), c.expected) << c.name;
        EXPECT_EQ(Edit().GetItem(1)->GetPageBreakBefore(), c.pageBreak) << c.name;
        // The page break has moved to the new item, not been copied, or "two" would begin yet
        // another page.
        EXPECT_FALSE(Edit().GetItem(2)->GetPageBreakBefore()) << c.name;
    }
}

TEST_F(ItemInsertionTest, NewItemReplacesAnEmptyLine)
{
    Edit().AddTextItem("one", NormalStyle, 0);
    // An empty text item stands for the empty line. The picture takes its place, including the
    // paragraph start, so one item goes, one comes and the count stays the same.
    Edit().AddTextItem("", NormalStyle, 0);
    Format();
    CaretAt(Edit().GetFirstDrawItemOfItem(1), 1);
    ASSERT_TRUE(Insert(std::make_unique<InlineItem>(nullptr)));
    EXPECT_EQ(Shape(), "0:one | #-3");
    EXPECT_EQ(ItemsAdded, 0);
}

TEST_F(ItemInsertionTest, RefusalsFreeTheItemAndLeaveTheDocument)
{
    Style.ParaStyles()[0]->Options.Include(dvpaoReadOnly);
    Edit().AddTextItem("abc", NormalStyle, 0);
    Format();
    CaretAt(0, 2);
    EXPECT_FALSE(Insert(std::make_unique<InlineItem>(nullptr)));
    EXPECT_TRUE(Freed);
    EXPECT_EQ(Shape(), "0:abc");

    // Read-only is lifted again, so the next refusal can only come from the protection of the
    // text, which the caret inside "abc" would have to split.
    Style.ParaStyles()[0]->Options.Exclude(dvpaoReadOnly);
    Style.TextStyles()[NormalStyle]->Protection.Include(dvprModifyProtect);
    EXPECT_FALSE(Insert(std::make_unique<InlineItem>(nullptr)));
    EXPECT_TRUE(Freed);
    EXPECT_EQ(Shape(), "0:abc");
}

TEST_F(ItemInsertionTest, TextItemTakesTheCurrentTagOnlyWhenAsked)
{
    Edit().AddTextItem("abc", NormalStyle, 0);
    Format();
    Edit().CurTextStyleNo = BoldStyle;
    // A value other than the 0 of an empty tag, so the two cases can be told apart.
    Edit().CurrentTag = TDVTag::FromInteger(5);
    CaretAt(0, 4);
    ASSERT_TRUE(Insert(TextItem(BoldStyle), "x", false));
    // Without the request the item keeps its own empty tag, even though a current tag is set.
    EXPECT_EQ(Edit().GetItem(1)->Tag().Value, 0);
    CaretAt(0, 4);
    ASSERT_TRUE(Insert(TextItem(BoldStyle), "y", true));
    // ItemNo is the position reported by the insertion, so the check does not depend on where "y"
    // lands beside "x".
    EXPECT_EQ(Edit().GetItem(ItemNo)->Tag().Value, 5);
}

} // namespace
} // namespace dv
