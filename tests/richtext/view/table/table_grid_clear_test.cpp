/*
 * Checks how ClearCells empties chosen cells of a table grid, given as two parallel lists of rows
 * and columns. With no GridUndoLog attached the cells are emptied in place; with one, new cells
 * take the slots and the old ones wait in an undo record. When the grid is nested in an outer
 * cell, that cell's chosen-cell pointer has to follow both the swap and its undo.
 */
#include "grid_shape.h"
#include "grid_undo_log.h"
#include "table_test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::GridIsSound;
using testing::GridShape;
using testing::GridTexts;
using testing::GridUndoLog;
using testing::LabelCells;
using testing::TableTestDocument;

// The grid reads "00+01 . 02 | 10 11 12+more": (0, 0) spans two columns, and both it and (1, 2)
// hold two items.
struct ClearedGrid
{
    TableTestDocument Document;
    TDVTableRows &Rows = *Document.AddTable(2, 3)->Rows;
    TDVIntegerList RowList;
    TDVIntegerList ColList;
    ClearedGrid()
    {
        LabelCells(Rows);
        Rows.MergeCells(0, 0, false, true, 1, 2);
        Rows.GetCell(1, 2)->AddTextItem("more", 0, 0);
        // The lists pair up by index: (0, 0) and (1, 2) are chosen, while (0, 2) and (1, 0) keep
        // their text.
        for (auto [r, c] : {std::pair{0, 0}, std::pair{1, 2}}) {
            RowList.Add(r);
            ColList.Add(c);
        }
    }
};

TEST(TableGridClearTest, WithoutUndoTheCellsAreEmptiedInPlace)
{
    ClearedGrid g;
    TDVTableCellData *cell = g.Rows.GetCell(1, 2);
    g.Rows.ClearCells(g.RowList, g.ColList);
    EXPECT_EQ(GridTexts(g.Rows), " . 02 | 10 11 ");
    EXPECT_EQ(g.Rows.GetCell(1, 2), cell);
    // Of the items "12" and "more" one blank item in style 0 remains, so an emptied cell still has
    // an item.
    EXPECT_EQ(cell->GetItemCount(), 1);
    EXPECT_EQ(cell->GetItem(0)->StyleNo, 0);
}

TEST(TableGridClearTest, WithUndoNewCellsTakeTheSlotsAndTheOldOnesComeBack)
{
    ClearedGrid g;
    TDVTableCellData *old = g.Rows.GetCell(0, 0);
    // Set before the clearing, so that the checks below show the new cell taking over colour, best
    // width and layout position.
    old->Color = bv::clYellow;
    old->BestWidth = 44;
    old->Left = 7;
    old->Width = 50;
    GridUndoLog undo(g.Rows);
    g.Rows.ClearCells(g.RowList, g.ColList);
    EXPECT_EQ(GridTexts(g.Rows), " . 02 | 10 11 ");
    EXPECT_EQ(GridShape(g.Rows), "1x2 . 1x1 | 1x1 1x1 1x1");
    EXPECT_TRUE(GridIsSound(g.Rows));
    const TDVTableCellData *fresh = g.Rows.GetCell(0, 0);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->Color, bv::clYellow);
    EXPECT_EQ(fresh->BestWidth, 44);
    EXPECT_EQ(fresh->Left, 7);
    EXPECT_EQ(fresh->Width, 50);
    EXPECT_EQ(old->GetTable(), nullptr);
    ASSERT_EQ(undo.Records.size(), 1u);
    // The record holds the old cell while it is out of the table, which lets the undo put the very
    // same object back.
    EXPECT_EQ(old->UndoHolder(), undo.Records[0].get());

    undo.Undo();
    EXPECT_EQ(g.Rows.GetCell(0, 0), old);
    EXPECT_EQ(GridTexts(g.Rows), "00+01 . 02 | 10 11 12+more");
    EXPECT_TRUE(GridIsSound(g.Rows));
}

TEST(TableGridClearTest, TheChosenCellOfTheEnclosingDocumentFollowsTheClearingAndItsUndo)
{
    // The grid lies in a cell of an outer table; that cell keeps which of the grid's cells is chosen.
    TableTestDocument document;
    TDVTableCellData &outer = *document.AddTable(1, 1)->GetCell(0, 0);
    auto inner = std::make_unique<TDVTableItemInfo>(1, 2, &outer);
    TDVTableRows &rows = *inner->Rows;
    outer.AddItem(QByteArray(), std::move(inner));
    TDVTableCellData *old = rows.GetCell(0, 1);
    outer.SetChosenDVData(old);
    TDVIntegerList rowList;
    TDVIntegerList colList;
    rowList.Add(0);
    colList.Add(1);

    GridUndoLog undo(rows);
    rows.ClearCells(rowList, colList);
    ASSERT_NE(rows.GetCell(0, 1), old);
    EXPECT_EQ(outer.GetChosenDVData(), rows.GetCell(0, 1));
    undo.Undo();
    ASSERT_EQ(rows.GetCell(0, 1), old);
    EXPECT_EQ(outer.GetChosenDVData(), old);
}

} // namespace
} // namespace dv
