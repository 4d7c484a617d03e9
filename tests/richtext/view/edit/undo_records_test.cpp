#include "richtext/view/edit/undo_records_brackets.h"
#include "richtext/view/edit/undo_records_items.h"

#include "edit_data_fixture.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using dv::TDVEditDVData;

class UndoRecordsTest : public EditDataFixture
{
protected:
    // The first record of the last group of list as T; fails the test when it is another record.
    template <class T> T &FirstRecord(dv::TDVUndoList &list)
    {
        auto *record = dynamic_cast<T *>(list.Last()->Items(0));
        EXPECT_NE(record, nullptr);
        return *record;
    }
};

TEST_F(UndoRecordsTest, RecordOnlyRecordsComeBackForTheOppositeDirection)
{
    Fill({"a", "b"});
    Command([](TDVEditDVData &edit) {
        edit.RecordModifyBracket(1, true);
        edit.RecordReformatRange(0, 1, true);
    });
    ASSERT_EQ(Edit().UndoList().Last()->Count(), 2);
    Undo();
    // Performed last to first: the range first, then the opening bracket as a closing one.
    dv::TDVUndoInfos &redone = *Edit().RedoList().Last();
    ASSERT_EQ(redone.Count(), 2);
    auto *range = dynamic_cast<dv::TDVUndoReformateRange *>(redone.Items(0));
    auto *bracket = dynamic_cast<dv::TDVUndoModifyItemTerminator *>(redone.Items(1));
    ASSERT_NE(range, nullptr);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(range->ItemNo, 0);
    EXPECT_EQ(range->LastItemNo, 1);
    EXPECT_TRUE(range->NeedsRootFormat());
    EXPECT_EQ(bracket->ItemNo, 1);
    EXPECT_FALSE(bracket->IsOpening());
    EXPECT_EQ(Edit().GetItemCount(), 2);
}

// Undoing an insertion asks for a complete pass when the inserted item's line is as wide as the document.
TEST_F(UndoRecordsTest, InsertionRecordsMeasureTheirLinesBeforeUndo)
{
    Fill({"a", "bb"});
    bool fullFormat = false;
    Command([&](TDVEditDVData &edit) {
        edit.DoInsertTextItem(1, "inserted", false, false, NormalStyle, 0, dv::TDVTag{}, fullFormat);
    });
    auto &single = FirstRecord<dv::TDVUndoInsertItemInfo>(Edit().UndoList());
    // A run that the caller inserts with the plain insertion between the two calls.
    Command([&](TDVEditDVData &edit) {
        dv::TDVUndoInsertItemsInfo *record = edit.BeginInsertItems(0, 2);
        for (const char *text : {"x", "y"}) {
            QByteArray itemText(text);
            int itemNo = 0;
            int listNo = -1;
            bool flag = false;
            std::unique_ptr<dv::TCustomDVItemInfo> item = edit.CreateTextItem(dv::TDVTag{}, 0, false, false, 0);
            edit.dv::TCustomDVData::InsertItem(itemNo, itemText, listNo, flag, false, item);
        }
        edit.EndInsertItems(0, 2, fullFormat, record);
    });
    auto &run = FirstRecord<dv::TDVUndoInsertItemsInfo>(Edit().UndoList());
    EXPECT_EQ(run.ItemCountDelta(), -2);

    const int lineWidth = Edit().GetLineMinWidthOnCanvas(3);
    const int runWidth = Edit().GetMinWidthOfChange(0, 1);
    for (const int extra : {0, 1}) {
        Edit().DocumentWidth = lineWidth + extra;
        EXPECT_EQ(single.NeedsFullFormatBefore(Edit()), extra == 0);
        Edit().DocumentWidth = runWidth + extra;
        EXPECT_EQ(run.NeedsFullFormatBefore(Edit()), extra == 0);
    }
    Edit().FormatForced();
    Undo();
    EXPECT_EQ(ItemTexts(), (std::vector<QByteArray>{"a", "inserted", "bb"}));
    Undo();
    EXPECT_EQ(ItemTexts(), (std::vector<QByteArray>{"a", "bb"}));
}

} // namespace
} // namespace dv_test
