/*
 * Exercises how a table inside an editor changes its own properties, its cells' attributes, its
 * merged layout and its contents, and how those changes travel through the editor's undo and redo
 * lists. Most tests write through the table, inspect the newest undo group and then step back and
 * forward, comparing values or text snapshots. Others cover tables that no editor records for,
 * moves between neighbouring cells, the state bits set by insertion, and background painting. The
 * fixture's table is item 1 of the document, a 3 x 3 grid with labelled cells. Because the undo
 * lists and the size-changed bit are shared by successive steps, they are cleared before a count
 * or flag is checked.
 */
#include "table_in_editor_fixture.h"

#include "platform/canvas.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props_records.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

namespace dv_test {
namespace {

using dv::testing::GridShape;
using dv::testing::GridTexts;

// Starts each test with an empty undo list and no pending size change, so a record or flag found
// later comes from the test's own writes.
class TablePropsTest : public TableInEditorFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it provides the table and document that the next two
        // calls reset.
        TableInEditorFixture::SetUp();
        Edit().UndoList().Clear();
        ClearSizeChanged();
    }
    // Masks out one bit only. The other state bits, such as the inserted mark that several tests
    // check, must survive.
    void ClearSizeChanged() { Table->State &= static_cast<uint16_t>(~dv::dvtsSizeChanged); }
    bool SizeChanged() const { return (Table->State & dv::dvtsSizeChanged) != 0; }
    // The only record of the last undo group.
    template <class T> T *OnlyRecord()
    {
        // The empty list is ruled out before Last() is used. A last group with zero or several
        // records also gives null, so a non-null result proves that the write stored exactly one
        // record in that group. Earlier groups are not looked at.
        if (Edit().UndoList().Count() == 0 || Edit().UndoList().Last()->Count() != 1)
            return nullptr;
        // A record of another type gives null as well, so callers check the type and the count
        // with one assertion.
        return dynamic_cast<T *>(Edit().UndoList().Last()->Items(0));
    }
};

// Runs the same write, undo and redo cycle over integer, colour, enumeration and boolean
// properties. Reader and writer both pass int32_t, which lets one loop compare values of all these
// kinds.
TEST_F(TablePropsTest, TablePropertyWritesAreUndoableWithTheirFormattingFlags)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &, int32_t)> Write;
        std::function<int32_t(const dv::TDVTableItemInfo &)> Read;
        int32_t Value;
        // The flags expected in the undo record. Vertical spacing affects the size but not the
        // width, padding affects both, and a border colour affects neither.
        bool AffectsSize, AffectsWidth;
    };
    using T = dv::TDVTableItemInfo;
    // Each value must differ from what the table starts with, since writing an unchanged value
    // stores no record and OnlyRecord would return null. Name must match the property name held in
    // the record exactly.
    const Case cases[] = {
        {"BorderVSpacing", [](T &t, int32_t v) { t.SetBorderVSpacing(v); }, [](const T &t) { return t.BorderVSpacing; },
         9, true, false},
        {"BorderColor", [](T &t, int32_t v) { t.SetBorderColor(v); }, [](const T &t) { return t.BorderColor; },
         0x00FF00, false, false},
        {"CellPadding", [](T &t, int32_t v) { t.SetCellPadding(v); }, [](const T &t) { return t.CellPadding; }, 7, true,
         true},
        {"BestWidth", [](T &t, int32_t v) { t.SetBestWidth(v); }, [](const T &t) { return t.BestWidth; }, -50, true,
         true},
        {"CellBorderStyle", [](T &t, int32_t v) { t.SetCellBorderStyle(static_cast<dv::TDVTableBorderStyle>(v)); },
         [](const T &t) { return static_cast<int32_t>(t.CellBorderStyle); }, dv::dvtbColor, false, false},
        {"HOutermostRule", [](T &t, int32_t v) { t.SetHOutermostRule(v != 0); },
         [](const T &t) { return static_cast<int32_t>(t.HOutermostRule); }, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case ends with a redo, which leaves its record in the undo list, and its
        // write left the size-changed bit set. Both would hide a failure in this case.
        Edit().UndoList().Clear();
        ClearSizeChanged();
        const int32_t before = c.Read(*Table);
        c.Write(*Table, c.Value);
        EXPECT_EQ(c.Read(*Table), c.Value);
        // Expected for every case, even for BorderColor, whose record says that neither size nor
        // width is affected. The table's bit therefore does not follow the record's flags.
        EXPECT_TRUE(SizeChanged());
        EXPECT_NE(Table->State & dv::dvtsInserted, 0) << "restored after the store";
        auto *record = OnlyRecord<dv::TDVUndoModifyItemIntProperty>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Edit().UndoList().Last()->GroupKind, dv::dvugItemModification);
        EXPECT_EQ(record->PropertyName, c.Name);
        // The record keeps the value from before the write, which is what undo puts back.
        EXPECT_EQ(record->OldValue, before);
        EXPECT_EQ(record->ItemNo, 1);
        EXPECT_EQ(record->AffectsSize, c.AffectsSize);
        EXPECT_EQ(record->AffectsWidth, c.AffectsWidth);

        Undo();
        EXPECT_EQ(c.Read(*Table), before);
        ASSERT_EQ(Edit().RedoList().Count(), 1) << "undoing records the inverse";
        Redo();
        EXPECT_EQ(c.Read(*Table), c.Value);
    }
}

// Assigning a property its own value is the boundary between the two effects of a write: the
// layout request is made, the undo record is not.
TEST_F(TablePropsTest, AnUnchangedValueRecordsNothingButStillAsksForALayout)
{
    Table->SetCellHSpacing(Table->CellHSpacing);
    EXPECT_TRUE(SizeChanged());
    // TDVUndoInfo is used here as the general record type, so a single record of any kind derived
    // from it would be found and fail the test.
    EXPECT_EQ(OnlyRecord<dv::TDVUndoInfo>(), nullptr);
    // Either outcome is accepted: no group at all, or a group that was opened and stayed empty.
    EXPECT_TRUE(Edit().UndoList().IsEmpty() || Edit().UndoList().Last()->IsEmpty());
}

TEST_F(TablePropsTest, AnUnknownPropertyNameIsRefusedAndLeavesTheTableInserted)
{
    // The inserted bit is checked after the throw because a property write restores it after
    // storing. The failing path has to restore it too, or the table would no longer count as part
    // of its document.
    EXPECT_THROW(Table->SetProperty("NoSuchProperty", 1, true, true), dv::EDocViewError);
    EXPECT_NE(Table->State & dv::dvtsInserted, 0);
    EXPECT_THROW(Table->SetCellProperty(-1, "NoSuchProperty", 1, 0, 0, true, true), dv::EDocViewError);
    // The property name is valid here, so the exception can come only from the row: the grid has
    // rows 0 to 2 and 3 is the first one past the end.
    EXPECT_THROW(Table->SetCellProperty(-1, "Color", 1, 3, 0, true, true), dv::EDocViewError) << "no such row";
}

// Covers both ways a table can lack an editor document: no document at all, and a parent that is a
// cell. The values must still be stored, but with no undo record.
TEST_F(TablePropsTest, TablesOutsideAnEditorStorePlainly)
{
    // A table in no document, and a table in a cell of another table (cell data, not editor data).
    dv::TDVTableItemInfo loose(2, 2, nullptr);
    loose.SetBorderWidth(4);
    EXPECT_EQ(loose.BorderWidth, 4);
    EXPECT_NE(loose.State & dv::dvtsSizeChanged, 0);

    dv::TDVTableCellData *cell = Table->GetCell(0, 0);
    auto nested = std::make_unique<dv::TDVTableItemInfo>(1, 1, cell);
    dv::TDVTableItemInfo *inner = nested.get();
    cell->AddItem(QByteArray(), std::move(nested));
    // The nested table carries the inserted bit although its parent is not editor data, so that
    // bit alone does not mean that changes are recorded.
    EXPECT_NE(inner->State & dv::dvtsInserted, 0);
    inner->SetColor(0x123456);
    inner->SetCellProperty(-1, "VAlign", dv::dvcBottom, 0, 0, false, false);
    EXPECT_EQ(inner->Color, 0x123456);
    EXPECT_EQ(inner->GetCell(0, 0)->VAlign, dv::dvcBottom);
    // Checks the outer editor's list: writes to a table nested in one of its cells leave nothing
    // there.
    EXPECT_TRUE(Edit().UndoList().IsEmpty());
}

// The record must carry row and column along with the value, since undo has to find the same cell
// again and build an inverse that redo can apply to it.
TEST_F(TablePropsTest, CellPropertyRecordsKeepTheirCellAndSwapOnUndo)
{
    Table->SetCellProperty(-1, "Color", 0x0000FF, 2, 1, false, false);
    auto *record = OnlyRecord<dv::TDVUndoModifyCellIntProperty>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Row, 2);
    EXPECT_EQ(record->Col, 1);
    EXPECT_EQ(record->ItemNo, 1) << "-1 stands for the table's index";
    EXPECT_EQ(record->OldValue, bv::clNone);
    EXPECT_EQ(Table->GetCell(2, 1)->Color, 0x0000FF);

    Undo();
    EXPECT_EQ(Table->GetCell(2, 1)->Color, bv::clNone);
    ASSERT_EQ(Edit().RedoList().Count(), 1);
    // If the inverse were a plain item record, the cell's position would be lost and redo could
    // not restore the colour of cell (2, 1).
    auto *inverse = dynamic_cast<dv::TDVUndoModifyCellIntProperty *>(Edit().RedoList().Last()->Items(0));
    ASSERT_NE(inverse, nullptr) << "the inverse is a cell record too";
    EXPECT_EQ(inverse->Row, 2);
    EXPECT_EQ(inverse->Col, 1);
    Redo();
    EXPECT_EQ(Table->GetCell(2, 1)->Color, 0x0000FF);
}

// A cell with every attribute set differently from a new cell's.
void Decorate(dv::TDVTableCellData &cell, const dv::TGraphic *picture)
{
    cell.Color = 0x111111;
    cell.BorderColor = 0x222222;
    cell.BorderLightColor = 0x333333;
    cell.VAlign = dv::dvcBottom;
    // The sides are given as left, top, right, bottom, so only top and bottom are visible and
    // Attributes shows them as "-T-B".
    cell.VisibleBorders.SetValues(false, true, false, true);
    cell.SetBackgroundImage(picture);
    cell.SetBackgroundStyle(dv::dvbsTiled);
    cell.BestWidth = 90;
    cell.BestHeight = 40;
    cell.SetHint("hint");
    cell.SetBackgroundImageFileName("file.png");
}

// Flattens the attributes into one string so that a single comparison covers them all and a
// failure shows which one differs. Colours appear in decimal: 0x111111 reads as 1118481. The
// picture is reported only as present or absent, so its identity needs a separate check.
std::string Attributes(const dv::TDVTableCellData &cell)
{
    const dv::TDVBooleanRect &b = cell.VisibleBorders;
    return std::to_string(cell.Color) + " " + std::to_string(cell.BorderColor) + " " +
           std::to_string(cell.BorderLightColor) + " " + std::to_string(cell.VAlign) + " " +
           std::string{b.Left ? 'L' : '-', b.Top ? 'T' : '-', b.Right ? 'R' : '-', b.Bottom ? 'B' : '-'} + " " +
           (cell.GetBackgroundImage() != nullptr ? "picture" : "none") + " " +
           std::to_string(cell.GetBackgroundStyle()) + " " + std::to_string(cell.BestWidth) + "x" +
           std::to_string(cell.BestHeight) + " '" + cell.Hint().toStdString() + "' '" +
           cell.BackgroundImageFileName().toStdString() + "'";
}

TEST_F(TablePropsTest, CopiedCellAttributesAreOneUndoableChangeWithoutHintAndFileName)
{
    dv::TBitmap picture;
    picture.SetSize(4, 4);
    dv::TDVTableCellData &source = *Table->GetCell(0, 0);
    Decorate(source, &picture);
    dv::TDVTableCellData &target = *Table->GetCell(1, 1);
    const std::string before = Attributes(target);

    // The last two arguments divide the best sizes: width 90 / 2 gives 45 and height 40 / 4 gives
    // 10, hence "45x10" below. The flag before them asks for the sizes to be copied.
    Table->AssignCellAttributes(-1, 1, 1, source, true, 2, 4);
    EXPECT_EQ(Attributes(target), "1118481 2236962 3355443 2 -T-B picture 2 45x10 '' ''");
    EXPECT_NE(target.GetBackgroundImage(), source.GetBackgroundImage()) << "the cell holds a copy";
    // Many attributes change in one call, yet they must form one group, so that a single undo
    // restores the whole earlier string. The group mode level back at 0 shows that the grouping
    // was closed again.
    ASSERT_EQ(Edit().UndoList().Count(), 1);
    EXPECT_EQ(Edit().UndoList().GroupModeLevel, 0);

    Undo();
    EXPECT_EQ(Attributes(target), before);
    Redo();
    EXPECT_EQ(Attributes(target), "1118481 2236962 3355443 2 -T-B picture 2 45x10 '' ''");
}

TEST_F(TablePropsTest, CopiedCellAttributesOutsideAnEditorIncludeHintAndFileName)
{
    dv::TBitmap picture;
    picture.SetSize(4, 4);
    dv::TDVTableItemInfo loose(2, 2, nullptr);
    Decorate(*loose.GetCell(0, 0), &picture);
    // With the size flag false the target keeps its own best sizes, shown as "0x0", even though
    // the source has 90 and 40.
    loose.AssignCellAttributes(-1, 1, 0, *loose.GetCell(0, 0), false, 0, 0);
    EXPECT_EQ(Attributes(*loose.GetCell(1, 0)), "1118481 2236962 3355443 2 -T-B picture 2 0x0 'hint' 'file.png'");
    loose.AssignCellAttributes(-1, 1, 1, *loose.GetCell(0, 0), true, 0, 0);
    EXPECT_EQ(loose.GetCell(1, 1)->BestWidth, 90) << "a divisor of 0 keeps the whole size";
}

// Records for the borders and the picture exchange their stored value with the table's. Comparing
// the picture's address, not its look, is what proves that no copy is made on the way.
TEST_F(TablePropsTest, TableBordersAndPictureRecordsSwapWithoutCopying)
{
    dv::TBitmap picture;
    picture.SetSize(4, 4);
    Table->SetBackgroundImage(&picture);
    // This is the table's own picture object, taken after the assignment. The later address checks
    // rely on the undo record keeping this object alive while the table has none.
    dv::TGraphic *held = Table->GetBackgroundImage();
    ASSERT_NE(held, nullptr);

    // Both changes run inside one command and so land in one group of two records, which one undo
    // reverses together. Row and column -1 address the table itself instead of a cell.
    Command([this](dv::TDVEditDVData &edit) {
        dv::TDVBooleanRect none(false);
        dv::SetVisibleBordersUndoable(edit, 1, *Table, -1, -1, none);
        dv::SetBackgroundImageUndoable(edit, 1, *Table, -1, -1, nullptr);
    });
    EXPECT_TRUE(Table->VisibleBorders.IsAllEqualTo(false));
    EXPECT_EQ(Table->GetBackgroundImage(), nullptr);
    ASSERT_EQ(Edit().UndoList().Last()->Count(), 2);
    auto *borders = dynamic_cast<dv::TDVUndoModifyVisibleBorders *>(Edit().UndoList().Last()->Items(0));
    ASSERT_NE(borders, nullptr);
    EXPECT_FALSE(borders->NeedsFormat()) << "borders do not change the layout";

    Undo();
    EXPECT_TRUE(Table->VisibleBorders.IsAllEqualTo(true));
    EXPECT_EQ(Table->GetBackgroundImage(), held) << "the same picture object comes back";
    Redo();
    EXPECT_EQ(Table->GetBackgroundImage(), nullptr);
    Undo();
    EXPECT_EQ(Table->GetBackgroundImage(), held);
}

// Guards against a write being recorded twice, for instance by a setter and by a helper it calls.
// The counts are checked after the write, after undo and after redo, since each step could add a
// surplus record.
TEST_F(TablePropsTest, TableBackgroundAndBorderWritesAreUndoableOnce)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Write;
        std::function<std::string(const dv::TDVTableItemInfo &)> Read;
    };
    dv::TBitmap picture;
    picture.SetSize(4, 4);
    const Case cases[] = {
        {"background style", [](dv::TDVTableItemInfo &t) { t.SetBackgroundStyle(dv::dvbsCentered); },
         [](const dv::TDVTableItemInfo &t) { return std::to_string(t.GetBackgroundStyle()); }},
        {"visible borders", [](dv::TDVTableItemInfo &t) { t.SetVisibleBorders(dv::TDVBooleanRect(false)); },
         [](const dv::TDVTableItemInfo &t) { return std::string(t.VisibleBorders.IsAllEqualTo(true) ? "all" : "-"); }},
        {"background picture", [&picture](dv::TDVTableItemInfo &t) { t.SetBackgroundImage(&picture); },
         [](const dv::TDVTableItemInfo &t) {
             return std::string(t.GetBackgroundImage() != nullptr ? "picture" : "-");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().UndoList().Clear();
        // The preceding case finishes with undo and redo, so both lists are emptied to make the
        // counts below refer to this case alone.
        Edit().RedoList().Clear();
        const std::string before = c.Read(*Table);
        c.Write(*Table);
        const std::string after = c.Read(*Table);
        EXPECT_NE(after, before);
        ASSERT_EQ(Edit().UndoList().Count(), 1);
        EXPECT_EQ(Edit().UndoList().Last()->Count(), 1) << "one record for one write";
        Undo();
        EXPECT_EQ(c.Read(*Table), before);
        EXPECT_EQ(Edit().UndoList().Count(), 0) << "undoing records only the inverse";
        ASSERT_EQ(Edit().RedoList().Count(), 1);
        EXPECT_EQ(Edit().RedoList().Last()->Count(), 1);
        Redo();
        EXPECT_EQ(c.Read(*Table), after);
        EXPECT_EQ(Edit().UndoList().Count(), 1);
        EXPECT_EQ(Edit().RedoList().Count(), 0);
    }
}

TEST_F(TablePropsTest, NeighbourCells)
{
    // 0: 1x1 1x2 .      The cell (0, 1) spans two columns, (1, 0) two rows.
    // 1: 2x1 1x1 1x1
    // 2: .   1x1 1x1
    Table->Rows->MergeCells(0, 1, false, true, 1, 2);
    // After the two merges, slot (0, 2) is covered by cell (0, 1) and slot (2, 0) by cell (1, 0).
    // The cases below depend on this layout, so the shape is asserted before they run.
    Table->Rows->MergeCells(1, 0, false, true, 2, 1);
    ASSERT_EQ(GridShape(*Table->Rows), "1x1 1x2 . | 2x1 1x1 1x1 | . 1x1 1x1");
    struct Case
    {
        int Row, Col, Direction;
        bool Found;
        int NewRow, NewCol;
    };
    // Directions 0 to 3 are left, up, right and down; 6 and 7 go to the next and the previous
    // cell. A move onto a covered slot by 0 to 3 ends at the cell spanning it, while 6 and 7 skip
    // such slots: from (2, 1), direction 0 finds (1, 0), but 7 finds (1, 2).
    const Case cases[] = {
        {0, 0, 2, true, 0, 1},                           // right
        {0, 1, 2, true, 1, 0},                           // right from the row's last cell: the next row's first
        {1, 2, 0, true, 1, 1},                           // left
        {1, 1, 0, true, 1, 0},    {1, 0, 0, true, 0, 1}, // left from a row's first cell: the previous cell
        {0, 0, 0, false, -9, -9}, {1, 2, 1, true, 0, 1}, // up into the spanning cell
        {0, 2, 1, false, -9, -9}, {0, 0, 3, true, 1, 0}, // down
        {1, 0, 3, false, -9, -9},                        // the span reaches the last row
        {2, 1, 0, true, 1, 0},                           // left into the cell spanning down
        {2, 2, 2, false, -9, -9},                        // right from the table's last cell
        {2, 2, 6, false, -9, -9}, {0, 0, 7, false, -9, -9}, {1, 1, 6, true, 1, 2},    {2, 1, 7, true, 1, 2},
        {1, 1, 4, false, -9, -9}, {1, 1, 5, false, -9, -9}, {2, 0, 2, false, -9, -9}, // a covered slot is no cell
    };
    for (const Case &c : cases) {
        // -9 is no valid index. The failing cases expect it back, which shows that the outputs
        // stay untouched when no neighbour is found.
        int newRow = -9;
        int newCol = -9;
        EXPECT_EQ(Table->GetCellTo(c.Row, c.Col, c.Direction, newRow, newCol, true), c.Found)
            << c.Row << "," << c.Col << " dir " << c.Direction;
        EXPECT_EQ(newRow, c.NewRow) << c.Row << "," << c.Col << " dir " << c.Direction;
        EXPECT_EQ(newCol, c.NewCol) << c.Row << "," << c.Col << " dir " << c.Direction;
    }
}

TEST_F(TablePropsTest, MergingCellsIsOneUndoableChange)
{
    // Shape and texts are joined because undo must bring back both the four separate cells and
    // what each one held.
    const std::string before = GridShape(*Table->Rows) + " / " + GridTexts(*Table->Rows);
    Table->MergeCells(0, 0, 2, 2, false);
    EXPECT_EQ(GridShape(*Table->Rows), "2x2 . 1x1 | . . 1x1 | 1x1 1x1 1x1");
    EXPECT_EQ(Edit().UndoList().Count(), 1);
    EXPECT_TRUE(SizeChanged());
    Undo();
    EXPECT_EQ(GridShape(*Table->Rows) + " / " + GridTexts(*Table->Rows), before);
}

// The selection is set through its fields: start (0, 1) with offsets 1 and 1 covers rows 0 to 1
// and columns 1 to 2. Of these four cells the event refuses (1, 2), so three are emptied.
TEST_F(TablePropsTest, SelectedCellsAreClearedAsOneUndoableChange)
{
    Table->State |= dv::dvtsCellsSelected;
    Table->SelStartRow = 0;
    Table->SelStartCol = 1;
    Table->SelRowOffs = 1;
    Table->SelColOffs = 1;
    Table->OnCellEditing = [](dv::TDVTableItemInfo &, int row, int col, bool automatic, bool &allow) {
        EXPECT_TRUE(automatic);
        allow = !(row == 1 && col == 2);
    };
    const std::string before = GridTexts(*Table->Rows);
    ASSERT_TRUE(Table->CanClearSelectedCells());
    Table->ClearSelectedCells();
    EXPECT_EQ(GridTexts(*Table->Rows), "00   | 10  12 | 20 21 22") << "the refused cell keeps its text";
    ASSERT_EQ(Edit().UndoList().Count(), 1);
    Undo();
    EXPECT_EQ(GridTexts(*Table->Rows), before);

    // With editing switched off for the whole table, the selection alone no longer permits
    // clearing.
    Table->Options &= static_cast<dv::TDVTableOptions>(~dv::dvtoEditing);
    EXPECT_FALSE(Table->CanClearSelectedCells());
}

TEST_F(TablePropsTest, DeletingTheDocumentsSelectionClearsTheSelectedCells)
{
    // Unlike setting the fields directly, Select also makes the table the document's selection
    // holder. The document's delete command needs that to reach the selected cells.
    Table->Select(0, 1, 1, 1);
    ASSERT_EQ(Edit().SelectionHolder, Table);
    const std::string before = GridTexts(*Table->Rows);
    ASSERT_TRUE(Edit().CanDeleteSelection());
    EXPECT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(GridTexts(*Table->Rows), "00   | 10   | 20 21 22");
    Undo();
    EXPECT_EQ(GridTexts(*Table->Rows), before);
}

// One delete-protected item in any selected cell blocks the clearing of the whole selection. The
// selection first covers (1, 0) and (1, 1), then shrinks to (1, 0), which holds no protected item.
TEST_F(TablePropsTest, ProtectedItemsKeepSelectedCellsFromBeingCleared)
{
    Style.TextStyles().GetItem(BoldStyle)->Protection = {dv::dvprDeleteProtect};
    Table->GetCell(1, 1)->AddTextItem("kept", BoldStyle, 0);
    Table->State |= dv::dvtsCellsSelected;
    Table->SelStartRow = 1;
    Table->SelStartCol = 0;
    Table->SelRowOffs = 0;
    Table->SelColOffs = 1;
    EXPECT_FALSE(Table->CanClearSelectedCells());
    Table->SelColOffs = 0;
    EXPECT_TRUE(Table->CanClearSelectedCells());
}

TEST_F(TablePropsTest, InsertionMarksTheTableAndGivesEmptyCellsAnItem)
{
    auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, nullptr);
    // The document takes ownership on AddItem, so the raw pointer is kept beforehand to inspect
    // the table afterwards.
    dv::TDVTableItemInfo *raw = table.get();
    // Leaves the cell without items, so the item counted after insertion must have been supplied
    // by the insertion itself.
    raw->GetCell(1, 1)->Clear();
    EXPECT_NE(raw->State & dv::dvtsFresh, 0);
    Edit().AddItem(QByteArray(), std::move(table));
    EXPECT_EQ(raw->Rows->MainDVData, &Edit());
    EXPECT_NE(raw->State & dv::dvtsInserted, 0);
    EXPECT_NE(raw->State & dv::dvtsInEditor, 0);
    EXPECT_EQ(raw->State & dv::dvtsFresh, 0);
    EXPECT_EQ(raw->GetCell(1, 1)->GetItemCount(), 1);

    QByteArray text;
    // A null document tells the table that it belongs nowhere, which has to clear both the
    // inserted and the in-editor bits.
    raw->Inserting(nullptr, text, false);
    EXPECT_EQ(raw->State & (dv::dvtsInserted | dv::dvtsInEditor), 0);
}

TEST_F(TablePropsTest, TheFirstInsertionAnnouncesTheCellItemsOnlyFromAPlaceInTheDocument)
{
    enum class Insertion { Added, AddedWhileLoading, NotHeld };
    struct Case
    {
        const char *Name;
        Insertion How;
        bool Announced;
    };
    const Case cases[] = {
        {"added to the document", Insertion::Added, true},
        {"added while the document is loaded", Insertion::AddedWhileLoading, false},
        {"told of a document that does not hold it", Insertion::NotHeld, false},
    };
    std::vector<const dv::TCustomDVData *> announced;
    View->OnItemAction = [&](dv::TCustomDocView *, int action, dv::TCustomDVItemInfo *, QByteArray &,
                             dv::TCustomDVData *document) {
        // Inserting the table is itself reported with the editor's document, so that is filtered
        // out. What remains are the items announced from inside the cells.
        if (action == dv::dviaInserted && document != &Edit())
            announced.push_back(document);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        announced.clear();
        auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, nullptr);
        dv::TDVTableItemInfo *raw = table.get();
        if (c.How == Insertion::NotHeld) {
            QByteArray text;
            raw->Inserting(&Edit(), text, false);
            // The index equals the item count, one past the last item, so the document has nothing
            // at the place the table is told of.
            raw->Inserted(&Edit(), Edit().GetItemCount());
        } else {
            const uint32_t state = Edit().State;
            if (c.How == Insertion::AddedWhileLoading)
                Edit().State |= dv::dvstLoadingBlock;
            Edit().AddItem(QByteArray(), std::move(table));
            // Put back after every addition, so that the loading bit does not carry over into the
            // next case or the rest of the test.
            Edit().State = state;
        }
        // Holds in all three cases: the table stops being fresh even when nothing is announced.
        EXPECT_EQ(raw->State & dv::dvtsFresh, 0);
        // The vector comparison also fixes the order, row by row, and exactly one announcement per
        // cell.
        const std::vector<const dv::TCustomDVData *> cells{raw->GetCell(0, 0), raw->GetCell(0, 1), raw->GetCell(1, 0),
                                                           raw->GetCell(1, 1)};
        EXPECT_EQ(announced, c.Announced ? cells : std::vector<const dv::TCustomDVData *>{});
    }
}

TEST(TablePrintBackground, TheTableAndThePrintedCellFillTheArea)
{
    struct Case
    {
        const char *Name;
        int Mode;
        bv::TColor TableColor, CellColor;
        bool WhiteBackground, PrintingCell;
        QRgb Expected;
    };
    // Opaque green, used by none of the table or cell colours, so a pixel that still has it was
    // not painted. TColor keeps red in its low byte while QRgb keeps blue there: 0x0000FF is
    // therefore expected as 0xFFFF0000.
    constexpr QRgb untouched = 0xFF00FF00;
    const Case cases[] = {
        {"mode 0 prints nothing", 0, 0x0000FF, bv::clNone, false, false, untouched},
        {"the table's colour", 1, 0x0000FF, bv::clNone, false, false, 0xFFFF0000},
        {"a table without colour", 1, bv::clNone, bv::clNone, false, false, untouched},
        {"white-background printing", 1, 0x0000FF, bv::clNone, true, false, 0xFFFFFFFF},
        {"the cell over the table", 2, 0x0000FF, 0xFF0000, false, true, 0xFF0000FF},
        {"mode 1 ignores the cell", 1, 0x0000FF, 0xFF0000, false, true, 0xFFFF0000},
        {"a cell without colour shows the table", 2, 0x0000FF, bv::clNone, false, true, 0xFFFF0000},
    };
    for (const Case &c : cases) {
        dv::TDVTableItemInfo table(1, 1, nullptr);
        table.Color = c.TableColor;
        table.GetCell(0, 0)->Color = c.CellColor;
        if (c.WhiteBackground)
            table.PrintOptions |= dv::dvtoWhiteBackground;
        if (c.PrintingCell) {
            // Mode 2 paints the colour of the cell named here within the rectangle set with it.
            // The rectangle spans the whole image, so the sampled centre pixel lies inside it.
            table.PrintingCell = table.GetCell(0, 0);
            table.PrintingCellRect = {0, 0, 8, 8};
        }
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(untouched);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixel is read.
            QPainter painter(&image);
            bv::platform::Canvas canvas(&painter);
            table.PrintBackground(canvas, {0, 0, 8, 8}, c.Mode, dv::dvcmColor, {0, 0, 8, 8});
        }
        EXPECT_EQ(image.pixel(4, 4), c.Expected) << c.Name;
    }
}

} // namespace
} // namespace dv_test
