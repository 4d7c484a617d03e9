/*
 * Checks that inserting or deleting rows and columns sends the background spelling check back to
 * the table. The fixture puts the table after a line of text, so it is item 1, and the test reads
 * the restart position from the worker.
 */
#include "richtext/view/controls/live_spelling.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/table/table_item_info.h"

#include "../controls/doc_view_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv_test {
namespace {

// A view checking the spelling of a line of text and the 2 x 2 table after it.
class TableServicesSpellingTest : public DocViewFixture
{
protected:
    dv::TDVTableItemInfo *Table = nullptr;

    TableServicesSpellingTest()
    {
        // Reports every word as correct, so the result needs no dictionary.
        View->OnSpellingCheck = [](dv::TCustomDocView *, const QString &, int, bool &misspelled) {
            misspelled = false;
        };
        Data().AddTextItem("text", NormalStyle, 0);
        auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, &Data());
        // The raw pointer is taken before the document receives ownership.
        Table = table.get();
        Data().AddItem(QByteArray(), std::move(table));
        Table->State |= dv::dvtsInserted;
    }
    // Runs before the base class destroys the view, so checking ends while the view still exists.
    ~TableServicesSpellingTest() override { dv::ViewLiveSpelling(*View).StopLiveSpelling(); }
};

TEST_F(TableServicesSpellingTest, RowAndColumnChangesRestartTheCheckAtTheTable)
{
    // The changes add up without undo: 2 x 2 becomes 3 x 2, 3 x 3, 2 x 3 and 2 x 2 again, so the
    // indexes stay valid.
    const std::function<void(dv::TDVTableItemInfo &)> changes[] = {
        [](dv::TDVTableItemInfo &t) { t.InsertRows(1, 1, -1); },
        [](dv::TDVTableItemInfo &t) { t.InsertCols(0, 1, -1); },
        [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 1, false); },
        [](dv::TDVTableItemInfo &t) { t.DeleteCols(1, 1, false); },
    };
    dv::ViewLiveSpelling(*View).StartLiveSpelling();
    dv::TDVWordEnumThread &worker = *dv::ViewLiveSpelling(*View).WordEnumThread;
    for (size_t i = 0; i < std::size(changes); ++i) {
        worker.Pause(true);
        // No restart may be pending here, or the position read below could stem from an earlier
        // change.
        ASSERT_EQ(worker.RestartItemNo, -1);
        changes[i](*Table);
        EXPECT_EQ(worker.RestartDVData, &Data()) << i;
        EXPECT_EQ(worker.RestartItemNo, 1) << i;
        EXPECT_EQ(worker.RestartOffs, 0) << i;
    }
}

} // namespace
} // namespace dv_test
