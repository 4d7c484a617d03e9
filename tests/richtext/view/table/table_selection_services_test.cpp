/*
 * Checks how a table's selection follows insertions and how its corner cells are answered as
 * nested documents. Selected() draws the grid as a string and NestedAt() turns a lookup into a row
 * and column, so the cases compare plain values. The cases of a test run on one table, so the
 * loops drop the selection after each of them.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace dv_test {
namespace {

class TableSelectionServicesTest : public TableInEditorControlFixture
{
protected:
    // The selected cells, row by row: "x" selected, "." not, "|" between rows.
    std::string Selected()
    {
        std::string picture;
        for (int r = 0; r < Table->Rows->Count(); ++r) {
            if (r > 0)
                picture += '|';
            for (int c = 0; c < Table->Rows->GetColCount(); ++c)
                picture += Table->IsCellSelected(r, c) ? 'x' : '.';
        }
        return picture;
    }
    // The cell the table answers for a nested-document position, and the place it stores: {-1, -1} for none.
    std::array<int, 2> NestedAt(int position)
    {
        // The lookup fills store with the place of the document it returns; the unique_ptr frees
        // it on return.
        std::unique_ptr<dv::TDVStoreSubDVData> store;
        const dv::TCustomDVData *document = Table->GetNestedDocument(store, position);
        const auto *place = dynamic_cast<const dv::TDVTableStoreSubDVData *>(store.get());
        // Document and place must come together or not at all. EXPECT is used because gtest's
        // fatal ASSERT macros need a function returning void.
        if (document == nullptr || place == nullptr) {
            EXPECT_EQ(document, nullptr);
            EXPECT_EQ(store, nullptr);
            return {-1, -1};
        }
        EXPECT_EQ(document, Table->GetCell(place->Row, place->Col));
        return {place->Row, place->Col};
    }
};

TEST_F(TableSelectionServicesTest, InsertedRowsAndColumnsBecomeTheSelectionWhenAsked)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Insert;
        std::string Selected;
    };
    // The grid starts at 3 x 3: two rows inserted at 1 become rows 1 and 2 of five, and a column
    // inserted at 3 is the new fourth one.
    const Case cases[] = {
        {"two rows selected", [](dv::TDVTableItemInfo &t) { t.InsertRows(1, 2, -1, true); }, "...|xxx|xxx|...|..."},
        {"a column selected", [](dv::TDVTableItemInfo &t) { t.InsertCols(3, 1, 0, true); }, "...x|...x|...x"},
        {"rows without selecting", [](dv::TDVTableItemInfo &t) { t.InsertRows(0, 1, -1, false); }, "...|...|...|..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const int rows = Table->Rows->Count();
        const int cols = Table->Rows->GetColCount();
        c.Insert(*Table);
        EXPECT_EQ(Selected(), c.Selected);
        Table->Deselect();
        Editor->Undo();
        // The next picture assumes the starting size, so the test stops if the undo did not
        // restore it.
        ASSERT_EQ(Table->Rows->Count(), rows);
        ASSERT_EQ(Table->Rows->GetColCount(), cols);
    }
}

TEST_F(TableSelectionServicesTest, TheSelectionsCornerCellsAreItsLastAndFirstNestedDocuments)
{
    using Cell = std::array<int, 2>;
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Select;
        Cell End, Start;
    };
    // Select takes a cell and signed offsets: (2, 2) with -1 and -2 reaches (1, 0), yet the end is
    // still the bottom right cell.
    const Case cases[] = {
        {"cells selected downwards", [](dv::TDVTableItemInfo &t) { t.Select(0, 1, 2, 1); }, {2, 2}, {0, 1}},
        {"cells selected upwards", [](dv::TDVTableItemInfo &t) { t.Select(2, 2, -1, -2); }, {2, 2}, {1, 0}},
        {"a corner covered by a merged cell",
         [](dv::TDVTableItemInfo &t) {
             // This 2 x 2 merge is not undone, so it stays in place for the later cases.
             t.Rows->MergeCells(1, 1, false, true, 2, 2);
             t.Select(0, 0, 1, 1);
         },
         {1, 1},
         {0, 0}},
        {"a cell editor open",
         [](dv::TDVTableItemInfo &t) { t.EditCell(-1, 1, 0, true, false, false, true, false); },
         {1, 0},
         {1, 0}},
        {"nothing selected", [](dv::TDVTableItemInfo &) {}, {-1, -1}, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Select(*Table);
        EXPECT_EQ(NestedAt(dv::dvndSelectionEnd), c.End);
        EXPECT_EQ(NestedAt(dv::dvndSelectionStart), c.Start);
        // The last case expects no cell, so this must also leave nothing to answer after the cell
        // editor case.
        Table->Deselect();
    }
}

} // namespace
} // namespace dv_test
