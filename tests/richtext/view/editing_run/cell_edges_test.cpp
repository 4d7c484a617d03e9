#include "edit_run.h"

#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QRegularExpression>

#include <stdexcept>

#include <gtest/gtest.h>

namespace dv_run {
namespace {

// The row definitions of every table in an RTF text, in the order written, each with its cell edges.
std::vector<std::string> RowDefinitions(const QByteArray &rtf)
{
    static const QRegularExpression definition(QStringLiteral(R"(\\trowd.*?(?=\\pard|\\nestrow))"));
    std::vector<std::string> found;
    for (const QRegularExpressionMatch &match : definition.globalMatch(QString::fromLatin1(rtf)))
        found.push_back(match.captured().toStdString());
    return found;
}

dv::TDVTableItemInfo &TableIn(dv::TCustomDVData &document)
{
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (auto *table = dynamic_cast<dv::TDVTableItemInfo *>(document.GetItem(i)))
            return *table;
    throw std::runtime_error("no table in the document");
}

// Replaces the items of a cell by a new rows x cols table; the new table.
dv::TDVTableItemInfo &PutTable(dv::TDVTableItemInfo &table, int row, int col, int rows, int cols)
{
    dv::TDVTableCellData &cell = *table.GetCell(row, col);
    cell.Clear();
    cell.AddItem(QByteArray(), std::make_unique<dv::TDVTableItemInfo>(rows, cols, &cell));
    return TableIn(cell);
}

void Apply(TEditRun &run, const char *steps)
{
    for (const TEditOp &op : ParseOps(steps))
        ASSERT_TRUE(run.Apply(op)) << run.Report();
}

// Tables edited through cell editors write the row definitions (the cell edges from their layout among them) of
// the same tables built without editors: with the editors as the editing left them, without a new layout of
// the document, again with the editors closed, and after a full layout.
TEST(CellEdges, AreThoseOfTheSameTablesBuiltWithoutEditors)
{
    struct Case
    {
        const char *Name;
        const char *Steps;
        // The same document built directly: the runs' starting document, with a 2 x 4 table in cell (1, 2).
        bool Nested;
    };
    const Case cases[] = {
        {"a character typed in a cell and taken back", "open 0 0 0\ntype 0 0 0\nbackspace 1 0 0\n", false},
        {"a table inserted in a cell editor, the editor closed", "open 1 2 0\ntable 1 3 0\nclose 0 0 0\n", true},
        {"a table inserted in a cell editor; another cell opened, the caret moved into the table's first cell, a "
         "character typed there and taken back",
         "open 44470 58355 64931\ntable 4817 23487 35723\nopen 39766 61213 62387\ncaret 32041 42238 46773\n"
         "type 25728 20223 12651\nbackspace 5416 44859 37477\n",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> expected;
        {
            TEditRun direct;
            if (c.Nested)
                PutTable(TableIn(direct.Editor().EditData()), 1, 2, 2, 4);
            direct.Editor().Format();
            expected = RowDefinitions(direct.Snapshot().RTF);
        }
        ASSERT_EQ(expected.size(), c.Nested ? 5U : 3U);

        TEditRun run;
        Apply(run, c.Steps);
        EXPECT_EQ(RowDefinitions(run.Snapshot().RTF), expected) << "as the editing left the editors";
        Apply(run, "close 0 0 0\nclose 0 0 0\n");
        ASSERT_EQ(run.Editor().ActiveCellEditor(), nullptr);
        EXPECT_EQ(RowDefinitions(run.Snapshot().RTF), expected) << "with the editors closed";
        run.Editor().Format();
        EXPECT_EQ(RowDefinitions(run.Snapshot().RTF), expected) << "laid out again";
        EXPECT_TRUE(run.Finish()) << run.Report();
    }
}

} // namespace
} // namespace dv_run
