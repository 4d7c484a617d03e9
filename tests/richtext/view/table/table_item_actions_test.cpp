// A host that keeps the items of a document learns of each through OnItemAction: inserted, and removed
// before it is freed. The items of table cells are no exception, however the cells go: with the table, with
// deleted rows, or with the whole document when it is cleared or its control destroyed.

#include "../controls/editor_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_rows.h"

#include <gtest/gtest.h>

#include <set>

namespace dv_test {
namespace {

// Every item of document and of the cells of its tables, at any depth.
void CollectItems(const dv::TCustomDVData &document, std::set<const dv::TCustomDVItemInfo *> &items)
{
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const dv::TCustomDVItemInfo *item = document.GetItem(i);
        items.insert(item);
        if (const auto *table = dynamic_cast<const dv::TDVTableItemInfo *>(item))
            for (int row = 0; row < table->Rows->Count(); ++row)
                for (int col = 0; col < table->Rows->GetColCount(); ++col)
                    if (const dv::TDVTableCellData *cell = table->GetCell(row, col))
                        CollectItems(*cell, items);
    }
}

class TableItemActionsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        Editor->SetUndoLimit(0);
        Editor->OnItemAction = [this](dv::TCustomDocView *, int action, dv::TCustomDVItemInfo *item, QByteArray &,
                                      dv::TCustomDVData *) {
            if (action == dv::dviaInserted) {
                Live.insert(item);
            } else if (action == dv::dviaRemoving) {
                EXPECT_EQ(Live.erase(item), 1u) << "removed without being inserted, or twice";
            }
        };
        Fill({"before"});
        Editor->SetSelectionBounds(0, 7, 0, 7);
        // A 2 x 2 table whose first cell holds a nested 1 x 2 table.
        auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, &Edit());
        Table = table.get();
        auto nested = std::make_unique<dv::TDVTableItemInfo>(1, 2, Table->GetCell(0, 0));
        Table->GetCell(0, 0)->AddItem(QByteArray(), std::move(nested));
        ASSERT_TRUE(Editor->InsertItem(QByteArray(), std::move(table)));
        ASSERT_EQ(Live, Items()) << "the host saw every item inserted";
        ASSERT_EQ(Live.size(), 9u);
    }

    // The editor outlives the set the handler fills.
    void TearDown() override
    {
        if (Editor != nullptr)
            Editor->OnItemAction = nullptr;
    }

    std::set<const dv::TCustomDVItemInfo *> Items()
    {
        std::set<const dv::TCustomDVItemInfo *> items;
        CollectItems(Edit(), items);
        return items;
    }

    std::set<const dv::TCustomDVItemInfo *> Live;
    dv::TDVTableItemInfo *Table = nullptr;
};

TEST_F(TableItemActionsTest, DeletedRowsReportTheirCellsItemsRemoved)
{
    Table->DeleteRows(0, 1, false);
    // The cell editor opened again on the row that took the deleted one's place gives its cell the items back.
    Table->DestroyInplaceEditor(true);
    EXPECT_EQ(Live, Items());
    EXPECT_EQ(Live.size(), 4u);
}

TEST_F(TableItemActionsTest, ClearingTheDocumentReportsEveryItemRemoved)
{
    Editor->Clear();
    EXPECT_TRUE(Live.empty());
    EXPECT_EQ(Items().size(), 0u);
}

TEST_F(TableItemActionsTest, DestroyingTheControlReportsEveryItemRemoved)
{
    Editor.reset();
    EXPECT_TRUE(Live.empty());
}

} // namespace
} // namespace dv_test
