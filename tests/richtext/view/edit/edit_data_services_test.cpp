#include "richtext/model/items/item_registry.h"

#include "edit_data_fixture.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using dv::TDVEditDVData;

class EditDataServicesTest : public EditDataFixture
{
};

TEST_F(EditDataServicesTest, WithoutSelectionTheCaretIsAnEmptySelection)
{
    Fill({"abc", "def"});
    PlaceCaret(1, 3);
    int startDNo = 0, endDNo = 0, startOffs = 0, endOffs = 0;
    Edit().GetSelectionBounds(startDNo, endDNo, startOffs, endOffs, true);
    EXPECT_EQ(std::vector<int>({startDNo, endDNo, startOffs, endOffs}), std::vector<int>({1, 1, 3, 3}));
    Edit().GetSelectionBoundsEx(startDNo, endDNo, startOffs, endOffs, true);
    EXPECT_EQ(std::vector<int>({startDNo, endDNo, startOffs, endOffs}), std::vector<int>({1, 1, 3, 3}));
    int dNo = 0;
    int dOffs = 0;
    Edit().GetSelStartPos(dNo, dOffs);
    EXPECT_EQ(dNo, 1);
    EXPECT_EQ(dOffs, 3);

    // A real selection answers for itself.
    Edit().SetSelectionBounds(0, 1, 2, 2);
    Edit().GetSelectionBoundsEx(startDNo, endDNo, startOffs, endOffs, true);
    EXPECT_EQ(std::vector<int>({startDNo, endDNo, startOffs, endOffs}), std::vector<int>({0, 1, 2, 2}));
}

TEST_F(EditDataServicesTest, SearchStartLeavesTheCaretsItemAtItsEdge)
{
    Fill({"abc", "def"});
    struct Case
    {
        int DrawIndex;
        int StopOffset;
        bool Forward;
        int ItemNo;
        int Offs;
    };
    const Case cases[] = {
        {1, 4, true, 2, 4},   // after the last item: the item count
        {0, 1, false, -1, 1}, // before the first item: -1
        {0, 4, true, 1, 1},   // end of an item: start of the next
        {1, 1, false, 0, 4},  // start of an item: end of the previous
        {0, 2, true, 0, 2},   // inside an item: the caret itself
    };
    for (const Case &c : cases) {
        PlaceCaret(c.DrawIndex, c.StopOffset);
        int itemNo = 0;
        int offs = 0;
        Edit().GetSelectionOrVisibleStart(c.Forward, itemNo, offs);
        EXPECT_EQ(itemNo, c.ItemNo) << c.DrawIndex << "," << c.StopOffset;
        EXPECT_EQ(offs, c.Offs) << c.DrawIndex << "," << c.StopOffset;
    }
}

TEST_F(EditDataServicesTest, HardLineEdgesIgnoreContinuedItems)
{
    Fill({"ab", "cd", "ef"});
    Edit().GetItem(1)->SetContinuesPara(true);
    View->Format();
    struct Case
    {
        int DrawIndex;
        int StopOffset;
        bool Start;
        bool End;
    };
    // One stop per case: it is the first and the last of the line.
    const Case cases[] = {
        {0, 1, true, false},  // start of a paragraph; the continued item follows
        {1, 1, false, false}, // start of a continued item
        {1, 3, false, true},  // end of the continued item, before a paragraph start
        {2, 3, false, true},  // end of the document
    };
    for (const Case &c : cases) {
        PlaceCaret(c.DrawIndex, c.StopOffset);
        EXPECT_EQ(Edit().IsCaretAtHardLineStart(), c.Start) << c.DrawIndex << "," << c.StopOffset;
        EXPECT_EQ(Edit().IsCaretAtHardLineEnd(), c.End) << c.DrawIndex << "," << c.StopOffset;
    }
}

TEST_F(EditDataServicesTest, PersistentCheckpointsStayInTheirParagraph)
{
    Fill({"a", "b", "c"});
    Edit().GetItem(1)->SetContinuesPara(true);
    View->Format();
    for (const int itemNo : {1, 2}) {
        PutCheckpoint(itemNo, "keep" + QByteArray::number(itemNo));
        Edit().GetItemCheckpoint(itemNo)->Persistent = true;
    }
    EXPECT_TRUE(Edit().ParaHasPersistentCheckpoint(0));
    // The only item of its paragraph cannot hand its checkpoint on.
    EXPECT_FALSE(Edit().MovePersistentCheckpoint(2, false));
    // Forward is the paragraph's end: the checkpoint moves back to item 0, recorded.
    Command([](TDVEditDVData &edit) { EXPECT_TRUE(edit.MovePersistentCheckpoint(1, false)); });
    EXPECT_EQ(CheckpointName(0), "keep1");
    EXPECT_EQ(CheckpointName(1), "-");
    Undo();
    EXPECT_EQ(CheckpointName(1), "keep1");
    // An item without a persistent checkpoint has nothing to move.
    EXPECT_TRUE(Edit().MovePersistentCheckpoint(0, false));
}

TEST_F(EditDataServicesTest, SingleSelectedItemNeedsAnExactCover)
{
    Fill({"ab", "cd"});
    bool fullFormat = false;
    auto breakItem = dv::CreateItem(dv::dvsBreak, &Edit());
    breakItem->ParaNo = 0;
    Edit().DoInsertItem(1, QByteArray(), std::move(breakItem), false, fullFormat);
    View->Format();
    struct Case
    {
        int StartItem, StartOffs, EndItem, EndOffs, Expected;
    };
    const Case cases[] = {
        {1, 0, 1, 1, 1},  // the break item exactly
        {0, 3, 2, 1, 1},  // from the end of the item before to the start of the one after
        {1, 0, 2, 2, -1}, // one character more
        {0, 1, 0, 3, 0},  // a whole text item
        {0, 2, 0, 3, -1}, // part of it
    };
    for (const Case &c : cases) {
        Edit().SetSelectionBounds(c.StartItem, c.EndItem, c.StartOffs, c.EndOffs);
        EXPECT_EQ(Edit().GetSingleSelectedItem(), c.Expected) << c.StartItem << "," << c.StartOffs;
    }
}

} // namespace
} // namespace dv_test
