#include "edit_run.h"

#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QRegularExpression>

#include <functional>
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

// Opens the cell editor on a cell of the table in the innermost editor's document, as a click in the cell does.
void OpenInnermostTableCell(TEditRun &run, int row, int col)
{
    dv::TDVTableItemInfo &table = TableIn(run.Editor().GetInnermostEditor().EditData());
    table.EditCell(table.GetMyItemNo(), row, col, false, false, false, true, false);
}

void Apply(TEditRun &run, const char *steps)
{
    for (const TEditOp &op : ParseOps(steps))
        ASSERT_TRUE(run.Apply(op)) << run.Report();
}

// The screen layout of every table in a document, nested tables after their table, as text: size, row starts and
// heights, column starts and widths. The tables of an edited cell are looked for in its editor's document.
void AppendLayouts(dv::TCustomDVData &document, std::string &out)
{
    const auto list = [](const char *name, const dv::TDVIntegerList &values) {
        std::string text = std::string(" ") + name;
        for (int i = 0; i < values.Count(); ++i)
            text += " " + std::to_string(values[i]);
        return text;
    };
    for (int i = 0; i < document.GetItemCount(); ++i) {
        auto *table = dynamic_cast<dv::TDVTableItemInfo *>(document.GetItem(i));
        if (table == nullptr)
            continue;
        const dv::TDVTableItemFormattingInfo &info = table->FormattingInfo;
        out += std::to_string(info.Width) + " x " + std::to_string(info.Height) + list("rows", info.RowStarts) +
               list("heights", info.RowHeights) + list("cols", info.ColStarts) + list("widths", info.ColWidths) + "\n";
        for (int r = 0; r < table->Rows->Count(); ++r)
            for (int c = 0; c < table->Rows->GetColCount(); ++c)
                if (dv::TDVTableCellData *cell = table->GetCell(r, c))
                    AppendLayouts(*cell->GetContentData(), out);
    }
}

// The layouts of the tables and the row definitions they write.
std::string Layout(TEditRun &run)
{
    std::string out;
    AppendLayouts(run.Editor().EditData(), out);
    for (const std::string &row : RowDefinitions(run.Snapshot().RTF))
        out += row + "\n";
    return out;
}

// Tables edited through cell editors write the row definitions (the cell edges from their layout among them) of
// the same tables built without editors: with the editors as the editing left them, without a new layout of
// the document, again with the editors closed, and after a full layout.
TEST(CellEdges, AreThoseOfTheSameTablesBuiltWithoutEditors)
{
    struct Case
    {
        const char *Name;
        std::function<void(TEditRun &)> Edit;
        // The same document built directly: the runs' starting document, with a 2 x 4 table in cell (1, 2)
        // (depth 1) and a 2 x 2 table in that table's cell (0, 0) (depth 2).
        int Depth;
    };
    const auto steps = [](const char *text) { return [text](TEditRun &run) { Apply(run, text); }; };
    const Case cases[] = {
        {"a character typed in a cell and taken back", steps("open 0 0 0\ntype 0 0 0\nbackspace 1 0 0\n"), 0},
        {"a table inserted in a cell editor, the editor closed", steps("open 1 2 0\ntable 1 3 0\nclose 0 0 0\n"), 1},
        {"a table inserted in a cell editor; another cell opened, the caret moved into the table's first cell, a "
         "character typed there and taken back",
         steps("open 44470 58355 64931\ntable 4817 23487 35723\nopen 39766 61213 62387\ncaret 32041 42238 46773\n"
               "type 25728 20223 12651\nbackspace 5416 44859 37477\n"),
         1},
        {"a table inserted in a cell of a table in a cell, then characters typed in its cell and taken back, with "
         "every editor open",
         [](TEditRun &run) {
             Apply(run, "open 1 2 0\ntable 1 3 0\n");
             OpenInnermostTableCell(run, 0, 0);
             Apply(run, "table 1 1 0\n");
             OpenInnermostTableCell(run, 1, 1);
             Apply(run, "type 2 5 7\nbackspace 1 0 0\nbackspace 1 0 0\nbackspace 1 0 0\n");
         },
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> expected;
        {
            TEditRun direct;
            dv::TDVTableItemInfo *table = &TableIn(direct.Editor().EditData());
            if (c.Depth >= 1)
                table = &PutTable(*table, 1, 2, 2, 4);
            if (c.Depth >= 2)
                PutTable(*table, 0, 0, 2, 2);
            direct.Editor().Format();
            expected = RowDefinitions(direct.Snapshot().RTF);
        }
        ASSERT_EQ(expected.size(), 3U + 2U * c.Depth);

        TEditRun run;
        c.Edit(run);
        EXPECT_EQ(RowDefinitions(run.Snapshot().RTF), expected) << "as the editing left the editors";
        Apply(run, "close 0 0 0\nclose 0 0 0\nclose 0 0 0\n");
        ASSERT_EQ(run.Editor().ActiveCellEditor(), nullptr);
        EXPECT_EQ(RowDefinitions(run.Snapshot().RTF), expected) << "with the editors closed";
        run.Editor().Format();
        EXPECT_EQ(RowDefinitions(run.Snapshot().RTF), expected) << "laid out again";
        EXPECT_TRUE(run.Finish()) << run.Report();
    }
}

// A host that changes a style and lays the document out again gets the layout of the same document laid out with
// its cell editors closed first, also for tables in an open editor and tables nested in those. (The layout closes
// the editors as it ends; what they held must have been laid out while they were open.)
TEST(NestedLayout, AfterAStyleChangeIsThatOfTheDocumentWithItsEditorsClosed)
{
    struct Case
    {
        const char *Name;
        std::function<void(TEditRun &)> Edit;
    };
    const auto typeInNestedCell = [](TEditRun &run) {
        Apply(run, "open 1 2 0\ntable 1 3 0\n");
        OpenInnermostTableCell(run, 0, 0);
        Apply(run, "type 2 5 7\n");
    };
    const Case cases[] = {
        {"text typed in a cell, its editor open", [](TEditRun &run) { Apply(run, "open 0 0 0\ntype 2 5 7\n"); }},
        {"a table in a cell, text typed in its first cell, that cell's editor closed, the outer one open",
         [&](TEditRun &run) {
             typeInNestedCell(run);
             run.Editor().ActiveCellEditor()->DestroyInplaceEditor();
         }},
        {"a table in a cell, text typed in its first cell, both editors open", typeInNestedCell},
        {"a long word typed in the first cell of a table in a cell, both editors open",
         [&](TEditRun &run) {
             typeInNestedCell(run);
             run.Editor().GetInnermostEditor().InsertText("Pneumonoultramicroscopic");
         }},
    };
    const Case restyles[] = {
        {"text style 0 at size 30", [](TEditRun &run) { run.Editor().Style()->TextStyles()[0]->Size = 30; }},
        // Wider columns: the edited cells change width in the same layout.
        {"paragraph style 0 indented by 100",
         [](TEditRun &run) { run.Editor().Style()->ParaStyles()[0]->LeftIndent = 100; }},
    };
    for (const Case &restyle : restyles)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.Name) + "; " + restyle.Name);
            std::string expected;
            {
                TEditRun closedFirst;
                c.Edit(closedFirst);
                Apply(closedFirst, "close 0 0 0\nclose 0 0 0\n");
                ASSERT_EQ(closedFirst.Editor().ActiveCellEditor(), nullptr);
                restyle.Edit(closedFirst);
                closedFirst.Editor().Format();
                expected = Layout(closedFirst);
            }

            TEditRun run;
            c.Edit(run);
            ASSERT_NE(run.Editor().ActiveCellEditor(), nullptr);
            const std::string before = Layout(run);
            restyle.Edit(run);
            run.Editor().Format();
            EXPECT_EQ(Layout(run), expected);
            EXPECT_NE(before, expected) << "the style change must change the layout";
            EXPECT_FALSE(run.Failed()) << run.Report();
        }
}

} // namespace
} // namespace dv_run
