#include "grid_shape.h"

#include "../controls/editor_fixture.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace dv_test {
namespace {

// An editor holding a line of text and a labelled 2 x 2 table after it (item 1).
class TableApplyToCellsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        Fill({"text"});
        auto table = std::make_unique<dv::TDVTableItemInfo>(2, 2, &Edit());
        Table = table.get();
        Edit().AddItem(QByteArray(), std::move(table));
        dv::testing::LabelCells(*Table->Rows);
        Editor->Format();
        Edit().UndoList().Clear();
    }
    // The text style of every cell's first item, row by row.
    std::string CellStyles()
    {
        std::string styles;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                styles += std::to_string(Table->GetCell(r, c)->GetItemStyle(0));
        return styles;
    }
    dv::TDVTableItemInfo *Table = nullptr;
};

TEST_F(TableApplyToCellsTest, EveryCellTheEventAllowsIsRestyledAsOneUndoableChange)
{
    Table->OnCellEditing = [](dv::TDVTableItemInfo &, int row, int col, bool automatic, bool &allow) {
        EXPECT_TRUE(automatic);
        allow = !(row == 1 && col == 0);
    };
    ASSERT_TRUE(Command([this](dv::TDVEditDVData &) { Table->ApplyToCells(dv::cmTextStyle, BoldStyle, false); }));
    EXPECT_EQ(CellStyles(), "1101") << "the refused cell keeps its style";
    EXPECT_EQ(dv::testing::GridTexts(*Table->Rows), "00 01 | 10 11") << "the cells keep their text";
    ASSERT_EQ(Edit().UndoList().Count(), 1);
    auto *record = dynamic_cast<dv::TDVUndoMultiCellsModify *>(Edit().UndoList().Last()->Items(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RowList.Count(), 3);

    Editor->Undo();
    EXPECT_EQ(CellStyles(), "0000");
    EXPECT_EQ(dv::testing::GridTexts(*Table->Rows), "00 01 | 10 11");
    Editor->Redo();
    EXPECT_EQ(CellStyles(), "1101");
    Editor->Undo();
    EXPECT_EQ(CellStyles(), "0000");
}

TEST_F(TableApplyToCellsTest, OnlySelectedCellsWithSelectedOnly)
{
    Table->ApplyToCells(dv::cmTextStyle, BoldStyle, true);
    EXPECT_EQ(CellStyles(), "0000") << "nothing without a cell selection";

    Table->State |= dv::dvtsCellsSelected;
    Table->SelStartRow = 0;
    Table->SelStartCol = 1;
    Table->SelRowOffs = 1;
    Table->SelColOffs = 0;
    Table->ApplyToCells(dv::cmTextStyle, BoldStyle, true);
    EXPECT_EQ(CellStyles(), "0101");
    ASSERT_EQ(Edit().UndoList().Count(), 1);
    EXPECT_EQ(Edit().UndoList().GroupModeLevel, 0);
    EXPECT_TRUE(Editor->Modified);
    Editor->Undo();
    EXPECT_EQ(CellStyles(), "0000");

    Table->Options &= static_cast<dv::TDVTableOptions>(~dv::dvtoEditing);
    Table->ApplyToCells(dv::cmTextStyle, BoldStyle, true);
    EXPECT_EQ(CellStyles(), "0000") << "cells that may not be edited stay";
}

TEST_F(TableApplyToCellsTest, TheConversionHandlerSeesTheCellsTextButNoCurrentStyleOfTheScratchEditor)
{
    // Each call's style and whether it converted text (false: the editor's current style).
    std::vector<std::pair<int, bool>> calls;
    Editor->OnStyleConversion = [&calls](QObject *, int styleNo, int, bool appliedToText, int &newStyleNo) {
        calls.emplace_back(styleNo, appliedToText);
        newStyleNo = BoldStyle;
    };
    ASSERT_TRUE(Command([this](dv::TDVEditDVData &) { Table->ApplyToCells(dv::cmTextConversion, 0, false); }));
    EXPECT_EQ(CellStyles(), "1111");
    const std::vector<std::pair<int, bool>> cellTexts(4, {NormalStyle, true});
    EXPECT_EQ(calls, cellTexts);

    // The editor itself still converts its current style.
    calls.clear();
    Editor->ApplyStyleConversion(0);
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::make_pair(NormalStyle, false)), calls.end());
}

// A style applied through the editor to a selected range of empty cells (one empty text item each) undoes,
// redoes and undoes again: each cell's history runs on a laid-out document, so placing its caret afterwards
// finds the lines it needs.
TEST_F(TableApplyToCellsTest, AStyleOnSelectedEmptyCellsUndoesAndRedoes)
{
    auto empty = std::make_unique<dv::TDVTableItemInfo>(3, 3, &Edit());
    dv::TDVTableItemInfo *table = empty.get();
    Edit().AddItem(QByteArray(), std::move(empty));
    Editor->Format();
    Edit().UndoList().Clear();
    const auto styles = [table] {
        std::string text;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                text += std::to_string(table->GetCell(r, c)->GetItemStyle(0));
        return text;
    };
    table->Select(0, 0, 1, 1);
    Editor->ApplyTextStyle(BoldStyle);
    ASSERT_EQ(styles(), "1111");
    Editor->Undo();
    EXPECT_EQ(styles(), "0000");
    Editor->Redo();
    EXPECT_EQ(styles(), "1111");
    Editor->Undo();
    EXPECT_EQ(styles(), "0000");
    Editor->Format();
}

} // namespace
} // namespace dv_test
