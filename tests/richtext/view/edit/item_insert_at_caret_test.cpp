/*
 * Inserts ready-made items at the caret through InsertItemAtCaret, which also brings the layout up
 * to date and moves the caret, and through InsertItem, which chooses between the caret and a given
 * position. The tests check the item order, the draw items, the caret and what happens to the item
 * when the insertion is refused.
 */
#include "caret_test_fixture.h"
#include "item_shape.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace dv {
namespace {

using dv_test::NormalStyle;

class ItemInsertAtCaretTest : public dv_test::CaretFixture
{
protected:
    std::string Shape() { return dv_test::ItemShape(Edit()); }
    std::unique_ptr<TCustomDVItemInfo> Picture()
    {
        auto bitmap = std::make_unique<TBitmap>();
        // A real size gives the picture some room in the layout; the bitmap then passes into the
        // ownership of the item.
        bitmap->SetSize(20, 10);
        return std::make_unique<TDVGraphicItemInfo>(&Edit(), std::move(bitmap), 0);
    }
    bool InsertAtCaret(std::unique_ptr<TCustomDVItemInfo> item, bool caretBefore)
    {
        // Opened first, so that one Undo both removes the item and joins the split text again.
        Edit().OpenUndoGroup(dvugInsertion, QString(), true);
        QByteArray text;
        return Edit().InsertItemAtCaret(item, text, false, caretBefore);
    }
};

TEST_F(ItemInsertAtCaretTest, ItemGoesIntoTheLayoutWithTheCaretBesideIt)
{
    struct Case
    {
        const char *Name;
        bool CaretBefore;
        std::pair<int, int> Caret;
    };
    // Before the picture the caret stands on the stop it shares with the end of "abc".
    const Case cases[] = {{"caret after", false, {1, 1}}, {"caret before", true, {0, 4}}};
    // A picture has two caret offsets, 0 before and 1 after it, so {1, 1} is behind the picture
    // and {0, 4} is behind "abc".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        Fill({"abcdef"});
        PutCaret(0, 4);
        ASSERT_TRUE(InsertAtCaret(Picture(), c.CaretBefore));
        EXPECT_EQ(Shape(), "0:abc #-3 0:def");
        EXPECT_EQ(Caret(), c.Caret);
        // The layout shows the new item.
        EXPECT_EQ(Edit().DrawItem(Edit().GetFirstDrawItemOfItem(1)).ItemNo, 1);
        // The last draw item belongs to "def", so the half split off behind the picture has been
        // laid out too.
        EXPECT_EQ(Edit().DrawItem(Edit().DrawItemCount() - 1).ItemNo, 2);
        Undo();
        EXPECT_EQ(Shape(), "0:abcdef");
    }
}

TEST_F(ItemInsertAtCaretTest, FullLineItemSplitsTheParagraphAndIsLaidOut)
{
    Fill({"abcdef"});
    PutCaret(0, 4);
    ASSERT_TRUE(InsertAtCaret(std::make_unique<TDVBreakItemInfo>(&Edit()), false));
    EXPECT_EQ(Shape(), "0:abc | #-1 | 0:def");
    EXPECT_EQ(Edit().DrawItem(Edit().DrawItemCount() - 1).ItemNo, 2);
    // The caret stays on the break item, behind it, and does not move on to the start of "def".
    EXPECT_EQ(Caret(), std::make_pair(1, 1));
}

TEST_F(ItemInsertAtCaretTest, RefusalBeepsFreesTheItemAndLeavesTheDocument)
{
    Style.ParaStyles()[0]->Options.Include(dvpaoReadOnly);
    Fill({"abc"});
    PutCaret(0, 2);
    std::unique_ptr<TCustomDVItemInfo> item = Picture();
    QByteArray text;
    EXPECT_FALSE(Edit().InsertItemAtCaret(item, text, false, false));
    // The pointer is passed by reference and comes back null, so a caller must not use the item
    // again after a refusal.
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(Shape(), "0:abc");
}

TEST_F(ItemInsertAtCaretTest, DocumentInsertionGoesToTheCaretWhenEditing)
{
    Fill({"abcdef"});
    PutCaret(0, 4);
    // Cleared first, so that the check below can only pass if the insertion sets it.
    Edit().ItemsInserted = false;
    int itemNo = 0;
    int listNo = 0;
    bool flag = false;
    QByteArray text;
    std::unique_ptr<TCustomDVItemInfo> item = Picture();
    // With editing on, the requested position 0 is ignored in favour of the caret. itemNo comes
    // back as 1, the place the picture really took, and listNo as -1.
    ASSERT_TRUE(Edit().InsertItem(itemNo, text, listNo, flag, true, item));
    EXPECT_EQ(Shape(), "0:abc #-3 0:def");
    EXPECT_EQ(itemNo, 1);
    EXPECT_EQ(listNo, -1);
    EXPECT_TRUE(Edit().ItemsInserted);
    // Without editing the item goes where it is asked to, with its own paragraph flags.
    itemNo = 0;
    std::unique_ptr<TCustomDVItemInfo> plain = Picture();
    // With editing off the caret plays no part: the picture goes to position 0 as a paragraph of
    // its own, and "abc" still starts the next one.
    ASSERT_TRUE(Edit().InsertItem(itemNo, text, listNo, flag, false, plain));
    EXPECT_EQ(Shape(), "#-3 | 0:abc #-3 0:def");
}

} // namespace
} // namespace dv
