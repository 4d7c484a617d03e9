/*
 * Applies text and paragraph styles to small documents through RunStyleConversion and checks the
 * resulting items, selection, undo groups and change events. A typical test adds its items,
 * formats the document, places a selection or caret and then applies a style; the caret is given
 * as a draw item index, so it is looked up after formatting. Documents are compared as one string
 * of style:text entries with a bar between paragraphs: "0:abc | 1:" is a line in style 0 followed
 * by an empty line in style 1.
 */
#include "edit_data_fixture.h"
#include "item_shape.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::LinkStyle;
using dv_test::NormalStyle;

class StyleApplyTest : public dv_test::EditDataFixture
{
protected:
    StyleApplyTest()
    {
        // The callbacks capture this and write to the counters below, so they must not run once
        // the fixture is gone.
        Data().OnCurTextStyleChanged = [this] { ++TextStyleEvents; };
        Data().OnCurParaStyleChanged = [this] { ++ParaStyleEvents; };
        Data().ChangeNotification = [this] { ++Changes; };
    }
    TDVEditDVData &Data() { return Edit(); }
    std::string Shape() { return dv_test::ItemShape(Edit()); }
    void Format()
    {
        Show();
        View->Format();
    }

    void Select(int startItem, int startOffs, int endItem, int endOffs)
    {
        // The argument order changes here: Select takes item and offset pairs, while
        // SetSelectionBounds wants both items first and then both offsets.
        Data().SetSelectionBounds(startItem, endItem, startOffs, endOffs);
    }
    void Apply(TDVConversionMode mode, int userData, bool toWholeParagraphs = false,
               const TDVStyleConversionEvent &handler = {})
    {
        Data().RunStyleConversion(mode, userData, toWholeParagraphs, handler);
    }
    int UndoGroups() { return Data().UndoList().Count(); }

    // Counted from construction on. A test that is interested in one later step sets the counter
    // back to 0 just before it.
    int TextStyleEvents = 0;
    int ParaStyleEvents = 0;
    int Changes = 0;
};

TEST_F(StyleApplyTest, PartOfAnItemIsCutOutAndRestyled)
{
    Data().AddTextItem("abcdefghij", NormalStyle, 0);
    Format();
    // Offsets are caret positions starting at 1, and the end is exclusive: 3 to 7 covers
    // characters 3, 4, 5 and 6, which is "cdef".
    Select(0, 3, 0, 7);
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "0:ab 1:cdef 0:ghij");
    EXPECT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Data().UndoList().LastGroupKind(), dvugTextStyle);
    int startItem = 0, endItem = 0, startOffs = 0, endOffs = 0;
    Data().GetSelectionBoundsItems(startItem, endItem, startOffs, endOffs, false);
    // The split moves the selected text into a new item 1, so the selection must be renumbered
    // with it: from offset 1 to offset 5, just behind the fourth character.
    EXPECT_EQ(std::vector<int>({startItem, startOffs, endItem, endOffs}), std::vector<int>({1, 1, 1, 5}));
    EXPECT_EQ(Changes, 1);
    Undo();
    EXPECT_EQ(Shape(), "0:abcdefghij");
    Redo();
    EXPECT_EQ(Shape(), "0:ab 1:cdef 0:ghij");
}

TEST_F(StyleApplyTest, SelectionsAcrossItemsSplitOnlyTheEnds)
{
    struct Case
    {
        const char *name;
        int startItem, startOffs, endItem, endOffs;
        const char *expected;
    };
    // In "abcd", "XYZ", "ghi" the bounds (0,3) and (2,2) leave "ab" and "hi" outside. The pieces
    // "cd", "XYZ" and "g" all get style 1 and are joined into one item. The backwards case swaps
    // the two bounds and must give the same result. Offset 4 in "ghi" is the position behind its
    // last character, so nothing is cut off there.
    const Case cases[] = {
        {"tail and head", 0, 3, 2, 2, "0:ab 1:cdXYZg 0:hi"},
        {"whole items", 0, 1, 2, 4, "1:abcdXYZghi"},
        {"backwards", 2, 2, 0, 3, "0:ab 1:cdXYZg 0:hi"},
    };
    for (const Case &c : cases) {
        Data().Clear();
        Data().AddTextItem("abcd", NormalStyle, 0);
        Data().AddTextItem("XYZ", LinkStyle, -1);
        Data().AddTextItem("ghi", NormalStyle, -1);
        Format();
        Select(c.startItem, c.startOffs, c.endItem, c.endOffs);
        Apply(cmTextStyle, BoldStyle);
        EXPECT_EQ(Shape(), c.expected) << c.name;
    }
}

TEST_F(StyleApplyTest, SameStyleChangesNothingAndRecordsNothing)
{
    Data().AddTextItem("abcdef", BoldStyle, 0);
    Format();
    Select(0, 2, 0, 4);
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "1:abcdef");
    // A group may have been opened by the command, but it must hold no record, so the test accepts
    // both an empty list and empty groups.
    for (int i = 0; i < UndoGroups(); ++i)
        EXPECT_EQ(Data().UndoList().Items(i)->Count(), 0);
}

TEST_F(StyleApplyTest, NeighboursOfTheSameStyleAreJoined)
{
    Data().AddTextItem("abc", NormalStyle, 0);
    Data().AddTextItem("def", BoldStyle, -1);
    Format();
    // Offset 4 is the end of "abc", so "bc" is restyled. It then has the same style as the "def"
    // that follows it, and the two become "bcdef".
    Select(0, 2, 0, 4);
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "0:a 1:bcdef");
}

TEST_F(StyleApplyTest, WithoutSelectionOnlyTheCurrentStyleChanges)
{
    Data().AddTextItem("abc", NormalStyle, 0);
    Format();
    // Equal start and end bounds make an empty selection. The item keeps its style, and only the
    // style for text typed next changes, which is nothing to undo.
    Select(0, 2, 0, 2);
    const int groups = UndoGroups();
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "0:abc");
    EXPECT_EQ(Data().CurTextStyleNo, BoldStyle);
    EXPECT_EQ(TextStyleEvents, 1);
    EXPECT_EQ(UndoGroups(), groups);
}

TEST_F(StyleApplyTest, EmptyLineAtTheCaretTakesTheStyleInOneGroup)
{
    Data().AddTextItem("abc", NormalStyle, 0);
    Data().AddTextItem("", NormalStyle, 0);
    Format();
    // No selection is set, only a caret on the empty second item. Unlike a caret inside text, this
    // restyles the item itself as well as the current style, so here there is a group to undo.
    Data().CaretDrawIndex = Data().GetFirstDrawItemOfItem(1);
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "0:abc | 1:");
    EXPECT_EQ(Data().CurTextStyleNo, BoldStyle);
    ASSERT_EQ(UndoGroups(), 1);
    EXPECT_EQ(Data().UndoList().LastGroupKind(), dvugTextStyle);
    EXPECT_EQ(Changes, 1);
    Undo();
    EXPECT_EQ(Shape(), "0:abc | 0:");
}

TEST_F(StyleApplyTest, ProtectedTextKeepsItsStyleUnlessTheHandlerDecides)
{
    // Protection belongs to the style the text already has, not to the one being applied.
    Style.TextStyles()[LinkStyle]->Protection.Include(dvprStyleProtect);
    Data().AddTextItem("abc", LinkStyle, 0);
    Format();
    Select(0, 1, 0, 4);
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "2:abc");
    // The handler receives the number passed to Apply as userData and returns its choice through
    // newStyleNo. That choice wins over the protection, so style 2 becomes 1.
    Apply(cmTextConversion, BoldStyle, false,
          [](QObject *, int, int userData, bool, int &newStyleNo) { newStyleNo = userData; });
    EXPECT_EQ(Shape(), "1:abc");
}

TEST_F(StyleApplyTest, HandlerModesWithoutHandlerDoNothing)
{
    Data().AddTextItem("abc", NormalStyle, 0);
    Format();
    Select(0, 1, 0, 4);
    // Taken after the setup, so that only groups added by the two conversions would make a
    // difference.
    const int groups = UndoGroups();
    Apply(cmTextConversion, BoldStyle);
    Apply(cmParaConversion, 0);
    EXPECT_EQ(UndoGroups(), groups);
    EXPECT_EQ(Changes, 0);
}

TEST_F(StyleApplyTest, TextIsRecodedForAUnicodeStyle)
{
    Style.TextStyles()[BoldStyle]->Unicode = true;
    // The explicit length 4 covers the single byte 0xE9 at the end. The selection therefore ends
    // at offset 5, and after the change the same character has to be stored as Unicode, with the
    // item's flag set to match.
    Data().AddTextItem(QByteArray("caf\xe9", 4), NormalStyle, 0);
    Format();
    Select(0, 1, 0, 5);
    Apply(cmTextStyle, BoldStyle);
    EXPECT_EQ(Shape(), "1:caf\u00e9");
    EXPECT_TRUE(IsUnicodeItem(Data().GetItem(0)->ItemOptions));
}

TEST_F(StyleApplyTest, ClearingTagsOnlyTouchesRestyledText)
{
    // Both items are selected, but the second is already bold. Only the first one changes style
    // and loses its tag 7; the second keeps 8, and the two items stay separate although their
    // styles are now equal.
    Data().AddTextTagged("abc", NormalStyle, TDVTag::FromInteger(7), 0);
    Data().AddTextTagged("def", BoldStyle, TDVTag::FromInteger(8), -1);
    Data().ClearTagOnStyleApp = true;
    Format();
    Select(0, 1, 1, 4);
    Apply(cmTextStyle, BoldStyle);
    ASSERT_EQ(Data().GetItemCount(), 2);
    EXPECT_EQ(Data().GetItem(0)->Tag().Value, 0);
    EXPECT_EQ(Data().GetItem(1)->Tag().Value, 8);
}

TEST_F(StyleApplyTest, ParagraphStyleCoversWholeParagraphs)
{
    // Adds a second paragraph style, so that number 1 exists. Items 1 and 2 form the middle
    // paragraph because a paragraph number of -1 continues the line before.
    Style.ParaStyles().Add();
    Data().AddTextItem("one", NormalStyle, 0);
    Data().AddTextItem("two", NormalStyle, 0);
    Data().AddTextItem("more", BoldStyle, -1);
    Data().AddTextItem("three", NormalStyle, 0);
    Format();
    const auto paraNos = [this] {
        return std::vector<int>(
            {Data().GetItemPara(0), Data().GetItemPara(1), Data().GetItemPara(2), Data().GetItemPara(3)});
    };
    // The caret inside the second paragraph, no selection.
    Data().CaretDrawIndex = Data().GetFirstDrawItemOfItem(1);
    Apply(cmParaStyle, 1);
    EXPECT_EQ(paraNos(), std::vector<int>({0, 1, 1, 0}));
    EXPECT_EQ(Data().UndoList().LastGroupKind(), dvugParaStyle);
    // A selection from inside the second paragraph's second item into the third paragraph.
    Select(2, 2, 3, 2);
    // The selection starts in item 2, yet item 1 must go back to 0 as well, since it belongs to
    // the same paragraph.
    Apply(cmParaStyle, 0);
    EXPECT_EQ(paraNos(), std::vector<int>({0, 0, 0, 0}));
}

TEST_F(StyleApplyTest, CurrentStylesFollowStyleDeletion)
{
    Data().AddTextItem("abc", BoldStyle, 0);
    Format();
    Data().SetCurTextStyleNo(LinkStyle);
    Data().AutoSwitchTextStyleNo = NormalStyle;
    // Setting the current style above can raise the event too; from here on only calls made by
    // AfterDeleteStyles count.
    TextStyleEvents = 0;
    TDVStyleRenumbering renumbering;
    // Style 0 was deleted: 1 and 2 move down by one.
    renumbering.TextStyles = TDVIntegerList::CreateFilled(3, 2);
    // Entry 0 stands for the deleted style, while entries 1 and 2 keep their fill value. The
    // current style 2 must end up as 1, and the auto-switch style, which pointed at the deleted
    // style, must end up as 0.
    renumbering.TextStyles.Put(0, 0);
    renumbering.ParaStyles = TDVIntegerList::CreateFilled(1, 1);
    Data().AfterDeleteStyles(renumbering);
    EXPECT_EQ(Data().CurTextStyleNo, LinkStyle - 1);
    EXPECT_EQ(Data().CurParaStyleNo, 0);
    EXPECT_EQ(Data().AutoSwitchTextStyleNo, 0);
    EXPECT_EQ(TextStyleEvents, 1);
    EXPECT_EQ(ParaStyleEvents, 1);
    EXPECT_EQ(UndoGroups(), 0);
}

TEST_F(StyleApplyTest, CurrentStylesAreMarkedUsed)
{
    // Clears the flag on each text style so that it cannot influence the result. LinkStyle is then
    // in use only as the current style, and BoldStyle not at all.
    for (int i = 0; i < Style.TextStyles().Count(); ++i)
        Style.TextStyles()[i]->Standard = false;
    Data().AddTextItem("abc", NormalStyle, 0);
    Data().CurTextStyleNo = LinkStyle;
    TDVStyleUsage usage;
    usage.CheckTextStyles = true;
    usage.CheckParaStyles = true;
    Data().MarkStylesInUse(usage);
    EXPECT_EQ(usage.TextStyles.Get(LinkStyle), 1);
    EXPECT_EQ(usage.TextStyles.Get(BoldStyle), 0);
}

} // namespace
} // namespace dv
