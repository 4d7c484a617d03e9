/*
 * Saves a 3 x 3 table with text in each cell to the native stream format, then reads it back once
 * by loading and once by inserting. While a read runs, an OnItemAction handler keeps a count per
 * item pointer. The table found in the editor afterwards supplies the pointers that should have
 * been counted, so the two maps can be compared whole.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace dv_test {
namespace {

// The fixture's editor with a word in every cell of its table.
class TableLoadingTest : public TableInEditorControlFixture
{
protected:
    void SetUp() override
    {
        TableInEditorControlFixture::SetUp();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                dv::TDVTableCellData &cell = *Table->GetCell(r, c);
                // Clearing first makes the new word item 0 of its cell.
                cell.Clear();
                cell.AddTextItem("cell " + QByteArray::number(r) + QByteArray::number(c), NormalStyle, 0);
            }
        Editor->Format();
    }

    QByteArray Saved()
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(Editor->SaveDVFToStream(buffer, false));
        return data;
    }

    dv::TDVTableItemInfo *FindTable()
    {
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            if (auto *table = dynamic_cast<dv::TDVTableItemInfo *>(Edit().GetItem(i)))
                return table;
        return nullptr;
    }
};

TEST_F(TableLoadingTest, EveryCellItemOfATableReadFromTheNativeFormatIsAnnouncedOnce)
{
    struct Case
    {
        const char *Name;
        std::function<bool(QIODevice &)> Read;
    };
    const Case cases[] = {
        {"a document loaded", [this](QIODevice &stream) { return Editor->LoadDVFFromStream(stream); }},
        {"a document inserted at the caret", [this](QIODevice &stream) { return Editor->InsertDVFFromStream(stream); }},
    };
    // Saved before the loop, because each case starts by clearing the editor that holds the table.
    QByteArray data = Saved();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->Clear();
        Editor->Format();
        // How often each cell item was announced; an item removed again (the empty item a cell is read
        // over) is forgotten.
        std::map<const dv::TCustomDVItemInfo *, int> announced;
        Editor->OnItemAction = [&](dv::TCustomDocView *, int action, dv::TCustomDVItemInfo *item, QByteArray &,
                                   dv::TCustomDVData *document) {
            // Notifications for items of the top-level document, the table itself among them, are
            // left out, so only those raised for the documents of the cells are counted.
            if (document == &Edit())
                return;
            if (action == dv::dviaInserted)
                ++announced[item];
            else if (action == dv::dviaRemoving)
                announced.erase(item);
        };
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(c.Read(buffer));
        // The handler refers to announced, which ends with this pass, so it must be gone before
        // the next pass calls Clear.
        Editor->OnItemAction = nullptr;
        const dv::TDVTableItemInfo *table = FindTable();
        ASSERT_NE(table, nullptr);
        std::map<const dv::TCustomDVItemInfo *, int> expected;
        // Nine keys with a count of 1: an item announced twice would show 2, and one not announced
        // would be missing from the other map.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                expected[table->GetCell(r, col)->GetItem(0)] = 1;
        EXPECT_EQ(announced, expected);
    }
}

} // namespace
} // namespace dv_test
