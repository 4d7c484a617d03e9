/*
 * Checks how a table links its cells to the document that holds it, in both directions. Downwards,
 * GetNestedDocument enumerates the cells, keeping its place between calls in a store object that
 * the caller owns. Upwards, a cell reports its item number and its row and column, and passes item
 * actions, focus and control actions through the table to the document. TableTestDocument records
 * what arrives there, so the tests compare its logs.
 */
#include "table_test_document.h"

#include "richtext/model/document/nested_documents.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv {
namespace {

using testing::TableTestDocument;

// A 3 x 3 table whose cell (0, 1) spans two rows and two columns, so that slots (0, 2), (1, 1) and
// (1, 2) are covered.
TDVTableItemInfo *AddSpannedTable(TableTestDocument &document)
{
    TDVTableItemInfo *table = document.AddTable(3, 3);
    table->GetCell(0, 1)->RowSpan = 2;
    table->GetCell(0, 1)->ColSpan = 2;
    // Deleting a slot and inserting an empty one at the same index keeps three slots in the row,
    // so the column numbers of later pairs stay valid.
    for (auto [row, col] : {std::pair{0, 2}, std::pair{1, 1}, std::pair{1, 2}}) {
        table->Rows->GetRow(row)->Delete(col);
        table->Rows->GetRow(row)->InsertEmptySlot(col);
    }
    return table;
}

// Collects the cells met from one end of the table. The first call gets start and fills the store;
// each later call gets step and moves on from the place stored there, until a null cell ends the
// walk.
std::vector<TCustomDVData *> Walk(const TDVTableItemInfo &table, int start, int step)
{
    std::vector<TCustomDVData *> cells;
    std::unique_ptr<TDVStoreSubDVData> store;
    for (TCustomDVData *cell = table.GetNestedDocument(store, start); cell != nullptr;
         cell = table.GetNestedDocument(store, step))
        cells.push_back(cell);
    return cells;
}

TEST(TableNestedDocumentsTest, WalksMeetEveryCellOnceInReadingOrder)
{
    TableTestDocument document;
    TDVTableItemInfo *table = AddSpannedTable(document);
    // The spanning cell is listed once, at its top-left slot (0, 1), and the three covered slots
    // add nothing: 9 slots give 6 cells.
    const std::vector<TCustomDVData *> forward = {table->GetCell(0, 0), table->GetCell(0, 1), table->GetCell(1, 0),
                                                  table->GetCell(2, 0), table->GetCell(2, 1), table->GetCell(2, 2)};
    EXPECT_EQ(Walk(*table, dvndFirst, dvndNext), forward);
    const std::vector<TCustomDVData *> backward(forward.rbegin(), forward.rend());
    EXPECT_EQ(Walk(*table, dvndLast, dvndPrev), backward);

    int count = 0;
    // The callback returns true to go on; the bound of 100 is far above the six cells and keeps an
    // endless walk from hanging the test.
    ForEachNestedDocument(*table, [&](TCustomDVData *) { return ++count < 100; });
    EXPECT_EQ(count, 6);
}

TEST(TableNestedDocumentsTest, LastCellIsReachedEvenWhenTheLastSlotIsCovered)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(2, 2);
    table->GetCell(0, 1)->RowSpan = 2;
    table->Rows->GetRow(1)->Delete(1);
    table->Rows->GetRow(1)->InsertEmptySlot(1);
    // Slot (1, 1) is covered from above, so the walk backwards starts at (1, 0) and meets the
    // spanning cell later, at its own slot (0, 1).
    const std::vector<TCustomDVData *> backward = {table->GetCell(1, 0), table->GetCell(0, 1), table->GetCell(0, 0)};
    EXPECT_EQ(Walk(*table, dvndLast, dvndPrev), backward);
}

TEST(TableNestedDocumentsTest, UnknownPositionsAndStrayPlacesAnswerNothing)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    // Each position starts with a null store, so next and previous have no place to move from. A
    // failed lookup must leave the store null as well.
    for (int position : {int(dvndNext), int(dvndPrev), int(dvndSelectionStart), int(dvndSelectionEnd), 17}) {
        std::unique_ptr<TDVStoreSubDVData> store;
        EXPECT_EQ(table->GetNestedDocument(store, position), nullptr) << position;
        EXPECT_EQ(store, nullptr);
    }
    // A place past the table's end.
    std::unique_ptr<TDVStoreSubDVData> store = std::make_unique<TDVTableStoreSubDVData>(5, 0);
    EXPECT_EQ(table->GetNestedDocument(store, dvndNext), nullptr);
    TDVTableItemInfo empty(0, 0, &document);
    EXPECT_EQ(empty.GetNestedDocument(store, dvndFirst), nullptr);
    EXPECT_EQ(empty.GetNestedDocument(store, dvndLast), nullptr);
}

TEST(TableNestedDocumentsTest, CellPlacesCompareInRowMajorOrder)
{
    // The row decides first: (1, 5) comes before (2, 0) although its column is larger. The column
    // counts just within the same row, as for (2, 0) and (2, 3).
    const TDVTableStoreSubDVData a(1, 5);
    const TDVTableStoreSubDVData b(2, 0);
    const TDVTableStoreSubDVData c(2, 3);
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_LT(b.Compare(c), 0);
    EXPECT_GT(c.Compare(a), 0);
    EXPECT_EQ(b.Compare(*b.Duplicate()), 0);
    // A store of the base type holds no cell place, so the comparison reports no order instead of
    // failing.
    EXPECT_EQ(a.Compare(TDVStoreSubDVData()), 0);
}

TEST(TableNestedDocumentsTest, CellKnowsItsPlaceAndTheDocumentFindsItsItems)
{
    TableTestDocument document;
    document.AddText("before");
    TDVTableItemInfo *table = AddSpannedTable(document);
    TDVTableCellData *cell = table->GetCell(2, 1);
    // A new cell already has an item 0, so this text becomes item 1, the one looked up in the
    // document below.
    cell->AddTextItem("inner", 0, 0);

    // -2 is neither of the answers expected below, 1 and -1, so a call that left the number
    // untouched would be noticed.
    int itemNo = -2;
    std::unique_ptr<TDVStoreSubDVData> store;
    cell->GetParentInfo(itemNo, store);
    EXPECT_EQ(itemNo, 1);
    auto *place = dynamic_cast<TDVTableStoreSubDVData *>(store.get());
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Row, 2);
    EXPECT_EQ(place->Col, 1);
    EXPECT_EQ(document.FindItemContaining(0, cell->GetItem(1)), 1);

    // A table not (yet) in its document's items has no place there.
    TDVTableItemInfo loose(1, 1, &document);
    // The store still holds the place (2, 1) from the earlier call, so this also checks that a
    // failed lookup clears it.
    loose.GetCell(0, 0)->GetParentInfo(itemNo, store);
    EXPECT_EQ(itemNo, -1);
    EXPECT_EQ(store, nullptr);
}

TEST(TableNestedDocumentsTest, ItemActionsOfACellReachTheTablesDocument)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    TDVTableCellData *cell = table->GetCell(0, 0);
    // Drops whatever building the table logged, so that the count of one below belongs to the call
    // under test.
    document.ItemActions.clear();
    QByteArray text;
    cell->ItemAction(dviaTextModified, cell->GetItem(0), text, cell);
    ASSERT_EQ(document.ItemActions.size(), 1u);
    EXPECT_EQ(document.ItemActions[0], (TableTestDocument::Action{dviaTextModified, cell->GetItem(0), cell}));

    // Detaching hands the cell to the caller. Once its owner is cleared, an action has nowhere to
    // go: the log stays at one entry and the marker list is null.
    std::unique_ptr<TDVItemFormattedData> detached = table->Rows->GetRow(0)->DetachItem(0);
    detached->ListOwner = nullptr;
    detached->ItemAction(dviaTextModified, detached->GetItem(0), text, detached.get());
    EXPECT_EQ(document.ItemActions.size(), 1u);
    EXPECT_EQ(detached->GetMarkerList(true), nullptr);
}

} // namespace
} // namespace dv

namespace dv {
namespace {

TEST(TableNestedDocumentsTest, FocusControlActionsAndInvalidationGoThroughTheTable)
{
    TableTestDocument document;
    document.AddText("before");
    TDVTableItemInfo *table = document.AddTable(2, 3);
    document.PlaceItem(1, 30, 40);
    document.VOffs = 15;
    TDVTableCellData *cell = table->GetCell(1, 2);

    // Focusing an item inside the cell climbs two levels: the table notes the cell (1, 2), and the
    // document focuses item 1, which is the table itself.
    cell->SetFocusedItemNo(0);
    EXPECT_EQ(cell->FocusedItemNo, 0);
    EXPECT_EQ(table->FocusRow, 1);
    EXPECT_EQ(table->FocusCol, 2);
    EXPECT_EQ(document.FocusedItems, std::vector<int>{1});

    QObject *control = nullptr;
    cell->ControlAction(3, 0, control);
    // The first number passes through unchanged, while the cell's item number 0 is replaced by the
    // table's number in the document, 1.
    EXPECT_EQ(document.ControlActions, (std::vector<std::pair<int, int>>{{3, 1}}));

    // The table's origin follows its item in the client area of the document.
    cell->Invalidating();
    EXPECT_EQ(table->OriginX, 30);
    EXPECT_EQ(table->OriginY, 40 - 15);
}

} // namespace
} // namespace dv
