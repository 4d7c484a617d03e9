/*
 * Checks what a table cell answers when it is asked as a nested document: which documents stand
 * above it, where its flags come from, which items count as visible, and how a rectangle is
 * carried into the root's coordinates. The last test asks the same kind of questions of a
 * formatted document that has a bare list, and then no list at all. The tests share no state,
 * since each builds its own document.
 */
#include "table_test_document.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/table/item_formatted_data.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TableTestDocument;

TEST(ItemFormattedDataTest, CellReportsTheDocumentOfItsTableAsParentAndThatDocumentsRootAsRoot)
{
    TableTestDocument document;
    TDVTableItemInfo *outer = document.AddTable(2, 2);
    TDVTableCellData *outerCell = outer->GetCell(1, 1);

    auto inner = std::make_unique<TDVTableItemInfo>(1, 1, outerCell);
    // Taken before the move, which leaves the unique_ptr empty.
    TDVTableItemInfo *innerTable = inner.get();
    outerCell->AddItem(QByteArray(), std::move(inner));
    TDVTableCellData *innerCell = innerTable->GetCell(0, 0);

    EXPECT_EQ(outerCell->GetParentData(), &document);
    EXPECT_EQ(outerCell->GetAbsoluteParentData(), &document);
    EXPECT_EQ(outerCell->GetRootData(), &document);
    // Only at this depth do parent and root differ; for the outer cell both are the document.
    EXPECT_EQ(innerCell->GetParentData(), outerCell);
    EXPECT_EQ(innerCell->GetAbsoluteParentData(), outerCell);
    EXPECT_EQ(innerCell->GetRootData(), &document);
    EXPECT_EQ(innerCell->GetAbsoluteRootData(), &document);
    // Questions for the control reach the root through the chain.
    EXPECT_EQ(innerCell->GetStyle(), &document.Style);
    EXPECT_EQ(innerCell->GetCanvas(), document.GetCanvas());
}

TEST(ItemFormattedDataTest, DocumentFlagsBelongToTheList)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    TDVTableCellData *cell = table->GetCell(0, 1);
    EXPECT_EQ(cell->GetDocumentFlags(), 0x0412);

    // The row is the list that holds both cells, so this one assignment changes the answer of (0,
    // 0) and also of (0, 1), which is read at the end.
    table->Rows->GetRow(0)->NestedDocumentFlags = 0x0002;
    EXPECT_EQ(table->GetCell(0, 0)->GetDocumentFlags(), 0x0002);

    try {
        cell->SetDocumentFlags(0x0100);
        FAIL() << "setting the flags of a cell must fail";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "This method is not supported for TDVItemFormattedData");
    }
    // The refused call must leave no trace: the value is still the row's, not 0x0100.
    EXPECT_EQ(cell->GetDocumentFlags(), 0x0002);
}

TEST(ItemFormattedDataTest, EveryItemCountsAsVisible)
{
    struct Case
    {
        int ExtraItems;
        bool Cleared;
        int Last;
    };
    // A new cell already holds one item, so two extra ones make the last index 2. A cleared cell
    // gives first 0 and last -1, so a loop from first to last runs zero times.
    const Case cases[] = {{0, false, 0}, {2, false, 2}, {0, true, -1}};
    for (const Case &c : cases) {
        TableTestDocument document;
        TDVTableCellData *cell = document.AddTable(1, 1)->GetCell(0, 0);
        for (int i = 0; i < c.ExtraItems; ++i)
            cell->AddTextItem("text", 0, 0);
        if (c.Cleared)
            cell->Clear();
        EXPECT_EQ(cell->GetFirstVisibleItem(), 0) << c.ExtraItems << c.Cleared;
        EXPECT_EQ(cell->GetLastVisibleItem(), c.Last) << c.ExtraItems << c.Cleared;
    }
}

TEST(ItemFormattedDataTest, ShowRectangleMovesTheRectangleByTheOriginIntoTheRoot)
{
    TableTestDocument document;
    // Makes the table item 1, the one PlaceItem moves below.
    document.AddText("before");
    TDVTableItemInfo *table = document.AddTable(1, 2);
    document.PlaceItem(1, 30, 40);
    table->CellPadding = 2;
    TDVTableCellData *cell = table->GetCell(0, 1);
    // Top alignment keeps the expected position free of any shift from vertical alignment.
    cell->VAlign = dvcTop;
    cell->Left = 50;
    cell->Top = 7;

    cell->ShowRectangle(5, 6, 7, 8);

    // Table at (30, 40), cell box at (50, 7) inside it, content after the padding of 2.
    ASSERT_EQ(document.ShownRectangles.size(), 1u);
    // The position comes to (87, 55); width and height pass through unchanged.
    EXPECT_EQ(document.ShownRectangles[0], (TableTestDocument::Rect{5 + 30 + 50 + 2, 6 + 40 + 7 + 2, 7, 8}));
}

TEST(ItemFormattedDataTest, DocumentWithoutListAnswersWithoutParent)
{
    TDVDataList list;
    TDVItemFormattedData document(&list);
    EXPECT_EQ(document.GetParentData(), nullptr);
    EXPECT_EQ(document.GetRootData(), &document);
    EXPECT_EQ(document.GetDocumentFlags(), list.NestedDocumentFlags);
    // With no list to ask, the flags fall back to the constant.
    document.ListOwner = nullptr;
    EXPECT_EQ(document.GetDocumentFlags(), DVNestedDocumentFlags);
    // Without a formatted root nothing is shown and nothing fails.
    document.ShowRectangle(1, 2, 3, 4);
    EXPECT_EQ(document.GetNormalCursor(), 0);
}

} // namespace
} // namespace dv
