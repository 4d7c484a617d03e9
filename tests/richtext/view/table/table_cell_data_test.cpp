/*
 * Checks a table cell's data object without a visible control: alignment, box geometry, copied
 * attributes, background, minimal sizes and layout. Each test builds a small TableTestDocument,
 * takes a cell out of the table that AddTable returns, sets fields directly and compares what the
 * getters work out from cell, row, table and document. The last test moves a cell into an undo
 * record and follows how its options and actions then go to the record's document instead of the
 * table's.
 */
#include "table_test_document.h"

#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TableTestDocument;

// The alignment falls through from cell to row to a fixed middle: a cell set to bottom in a top
// row stays at the bottom, and a cell left at the default takes its row's value. When both are at
// the default the answer is dvcMiddle, not the default value itself.
TEST(TableCellDataTest, EffectiveVerticalAlignment)
{
    struct Case
    {
        TDVCellVAlign Cell, Row, Expected;
    };
    const Case cases[] = {
        {dvcVDefault, dvcVDefault, dvcMiddle}, {dvcVDefault, dvcTop, dvcTop}, {dvcVDefault, dvcBottom, dvcBottom},
        {dvcBottom, dvcTop, dvcBottom},        {dvcTop, dvcVDefault, dvcTop},
    };
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    TDVTableCellData *cell = table->GetCell(0, 0);
    for (const Case &c : cases) {
        cell->VAlign = c.Cell;
        table->Rows->GetRow(0)->VAlign = c.Row;
        EXPECT_EQ(cell->GetRealVAlign(), c.Expected) << int(c.Cell) << " " << int(c.Row);
    }
}

// Padding counts on both sides, so a width of 60 gives 60 - 2 * 3 = 54 and a height of 100 gives
// 94. The free height is then 94 - 20 = 74: the shift is none of it at the top, half (37) in the
// middle and all of it at the bottom.
TEST(TableCellDataTest, BoxGeometryAndContentShift)
{
    struct Case
    {
        TDVCellVAlign Align;
        int Shift;
    };
    // Box 100 high with padding 3 around content 20 high.
    const Case cases[] = {{dvcTop, 0}, {dvcMiddle, 37}, {dvcBottom, 74}};
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    table->CellPadding = 3;
    table->OriginX = 11;
    table->OriginY = 13;
    TDVTableCellData *cell = table->GetCell(0, 1);
    cell->Left = 40;
    cell->Top = 5;
    cell->Width = 60;
    cell->Height = 100;
    cell->DocumentHeight = 20;
    EXPECT_EQ(cell->GetWidth(), 54);
    EXPECT_EQ(cell->GetAreaWidth(), 54);
    EXPECT_EQ(cell->GetHeight(), 94);
    // The offsets are negative and include the table's origin, here -(11 + 3 + 40) = -54, while
    // GetOrigin below is relative to the table and leaves 11 and 13 out.
    EXPECT_EQ(cell->GetHOffs(), -(11 + 3 + 40));
    for (const Case &c : cases) {
        cell->VAlign = c.Align;
        EXPECT_EQ(cell->GetVAlignShift(), c.Shift) << int(c.Align);
        EXPECT_EQ(cell->GetVOffs(), -(c.Shift + 13 + 3 + 5)) << int(c.Align);
        int x = 0;
        int y = 0;
        cell->GetOrigin(x, y);
        EXPECT_EQ(x, 40 + 3);
        EXPECT_EQ(y, 5 + 3 + c.Shift);
    }
}

TEST(TableCellDataTest, OptionsOfTheRootWithoutClientTextWidth)
{
    TableTestDocument document;
    document.Options = dvoClientTextWidth | dvoTagsArePChars | dvoShowCheckpoints;
    TDVTableCellData *cell = document.AddTable(1, 1)->GetCell(0, 0);
    EXPECT_EQ(cell->GetOptions(), TDVOptions(dvoTagsArePChars | dvoShowCheckpoints));
}

TEST(TableCellDataTest, AssignAttributesCopiesTheAppearanceAndSharesBestSizes)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    TDVTableCellData *source = table->GetCell(0, 0);
    source->Color = bv::clRed;
    source->BorderColor = bv::clBlue;
    source->BorderLightColor = bv::clGreen;
    source->VisibleBorders.SetValues(false, true, false, true);
    source->VAlign = dvcBottom;
    source->SetBackgroundImageFileName("back.png");
    source->SetHint("hint");
    source->BestWidth = 100;
    source->BestHeight = -50;
    source->Left = 7;

    struct Case
    {
        bool WithSizes;
        int Rows, Cols;
        int BestWidth, BestHeight;
    };
    // With sizes on, the best sizes are divided among the rows and columns: 100 / 3 gives 33 by
    // integer division and -50 / 2 gives -25, so a negative size keeps its sign. Counts of 0 must
    // not be divided by; the sizes are then copied whole. With sizes off the target is left at 0.
    const Case cases[] = {{false, 2, 3, 0, 0}, {true, 2, 3, 33, -25}, {true, 0, 0, 100, -50}};
    for (const Case &c : cases) {
        TDVTableCellData *target = table->GetCell(0, 1);
        // All cases write to the same cell, so the sizes are reset first; otherwise the result of
        // one case could pass for that of the next.
        target->BestWidth = 0;
        target->BestHeight = 0;
        target->AssignAttributes(*source, c.WithSizes, c.Rows, c.Cols);
        EXPECT_EQ(target->Color, bv::clRed);
        EXPECT_EQ(target->BorderColor, bv::clBlue);
        EXPECT_EQ(target->BorderLightColor, bv::clGreen);
        EXPECT_TRUE(target->VisibleBorders.IsEqual(source->VisibleBorders));
        EXPECT_EQ(target->VAlign, dvcBottom);
        EXPECT_EQ(target->BackgroundImageFileName(), QByteArray("back.png"));
        EXPECT_EQ(target->Hint(), QByteArray("hint"));
        EXPECT_EQ(target->Background(), nullptr);
        EXPECT_EQ(target->BestWidth, c.BestWidth) << c.Rows << c.Cols;
        EXPECT_EQ(target->BestHeight, c.BestHeight) << c.Rows << c.Cols;
        // The position is not part of the attributes: Left stays 0 although the source has 7,
        // until AssignBox copies it after the loop.
        EXPECT_EQ(target->Left, 0);
    }
    table->GetCell(0, 1)->AssignBox(*source);
    EXPECT_EQ(table->GetCell(0, 1)->Left, 7);
}

TEST(TableCellDataTest, ProtectedItemsOfACell)
{
    TableTestDocument document;
    const int protectedStyle = document.AddTextStyle(9);
    document.Style.TextStyles().GetItem(protectedStyle)->Protection = TDVProtectOptions{dvprDeleteProtect};
    struct Case
    {
        int Kind; // 0 plain text, 1 protected text, 2 line, 3 unremovable line
        bool Expected;
    };
    const Case cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    for (const Case &c : cases) {
        TDVTableCellData *cell = document.AddTable(1, 1)->GetCell(0, 0);
        if (c.Kind <= 1) {
            cell->AddTextItem("text", c.Kind == 1 ? protectedStyle : 0, 0);
        } else {
            auto line = std::make_unique<TDVBreakItemInfo>(cell);
            line->StyleNo = dvsBreak;
            // DeleteProtect lies on the break item itself, while text gets its protection from its
            // style, so the check has to look at both places.
            line->DeleteProtect = c.Kind == 3;
            cell->AddItem(QByteArray(), std::move(line));
        }
        EXPECT_EQ(CellHasNoProtectedItems(*cell), c.Expected) << c.Kind;
    }
}

TEST(TableCellDataTest, CellOutOfItsRowAnswersWithoutTable)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    std::unique_ptr<TDVItemFormattedData> detached = table->Rows->GetRow(0)->DetachItem(0);
    auto *cell = static_cast<TDVTableCellData *>(detached.get());
    // With no list owner the cell has no table, and the getters must do without one: the colour is
    // the cell's own and the width is the full 30, with no padding taken off.
    cell->ListOwner = nullptr;
    cell->Color = bv::clRed;
    cell->Width = 30;
    EXPECT_EQ(cell->GetTable(), nullptr);
    EXPECT_EQ(cell->GetParentData(), nullptr);
    EXPECT_EQ(cell->GetColor(), bv::clRed);
    EXPECT_EQ(cell->GetWidth(), 30);
    EXPECT_EQ(cell->GetDocumentFlags(), DVNestedDocumentFlags);
}

TEST(TableCellDataTest, CellContentIsLaidOutToTheWidthOfItsBox)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    table->CellPadding = 1;
    TDVTableCellData *cell = table->GetCell(0, 0);
    // A new cell already holds one empty item, which has to go so that the two draw items below
    // come from the text alone.
    cell->Clear();
    cell->AddTextItem("aaa bbb ccc", 0, 0);
    // 6 pixels a character: "aaa bbb" fits in the 50 pixels inside the padding, "aaa bbb ccc" does not.
    cell->Width = 52;
    cell->Format(false, true, false, 0, nullptr, false, false, false);
    // Seven characters take 42 pixels and eleven take 66, against 52 - 2 * 1 = 50 available, so
    // the text breaks once and the second piece starts a new line at the left edge.
    ASSERT_EQ(cell->DrawItemCount(), 2);
    EXPECT_EQ(cell->DrawItem(0).Top, 0);
    EXPECT_EQ(cell->DrawItem(0).Left, 0);
    EXPECT_GT(cell->DrawItem(1).Top, 0);
    EXPECT_EQ(cell->DrawItem(1).Left, 0);
}

} // namespace
} // namespace dv

namespace dv {
namespace {

// A best height of 0 means unset, as {30, 0, true} still gives 30. Otherwise the larger of content
// and best height counts, unless the best height is preferred: then 20 wins over a content of 30.
TEST(TableCellDataTest, ContentHeightForTheLayout)
{
    struct Case
    {
        int DocumentHeight, BestHeight;
        bool PreferBest;
        int Expected;
    };
    const Case cases[] = {
        {30, 0, false, 30}, {30, 50, false, 50}, {30, 20, false, 30}, {30, 20, true, 20}, {30, 0, true, 30}};
    TableTestDocument document;
    TDVTableCellData *cell = document.AddTable(1, 1)->GetCell(0, 0);
    for (const Case &c : cases) {
        cell->DocumentHeight = c.DocumentHeight;
        cell->BestHeight = c.BestHeight;
        EXPECT_EQ(cell->GetContentHeight(c.PreferBest), c.Expected) << c.BestHeight << " " << c.PreferBest;
    }
}

TEST(TableCellDataTest, ContentMinimalWidth)
{
    TableTestDocument document;
    TParaInfo &indented = document.AddParaStyle();
    indented.FirstIndent = 5;
    indented.LeftIndent = 10;
    indented.RightIndent = 7;
    const int indentedNo = document.Style.ParaStyles().Count() - 1;
    TDVDeviceResolution doubled;
    doubled.DevicePpiX = 192;

    TDVTableCellData *cell = document.AddTable(1, 1)->GetCell(0, 0);
    EXPECT_EQ(cell->GetContentMinWidth(nullptr, &document.Canvas), 10); // lone empty item, no indents
    cell->GetItem(0)->ParaNo = indentedNo;
    // The 22 is the sum of the indents, 5 + 10 + 7; the 10 of the unindented empty item is not
    // added on top. The doubled resolution scales this to 44.
    EXPECT_EQ(cell->GetContentMinWidth(nullptr, &document.Canvas), 22);
    EXPECT_EQ(cell->GetContentMinWidth(&doubled, &document.Canvas), 44);
    cell->Clear();
    EXPECT_EQ(cell->GetContentMinWidth(nullptr, &document.Canvas), 0);
    cell->AddTextItem("abcdef gh", 0, 0);
    // The content's own minimal width, as a document of the same text has it.
    testing::TestFormattedDocument plain;
    plain.AddText("abcdef gh");
    EXPECT_EQ(cell->GetContentMinWidth(nullptr, &document.Canvas), plain.GetMinDocumentWidth(nullptr, &plain.Canvas));
}

TEST(TableCellDataTest, AttributesOfAPlainCellClearTheHintPictureNameAndBackgroundOfTheTarget)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    TDVTableCellData *target = table->GetCell(0, 1);
    target->SetHint("old hint");
    target->SetBackgroundImageFileName("old.png");
    // The picture style makes the cell create its background object, so there is one for the
    // assignment to take away.
    target->SetBackgroundStyle(dvbsTiled);
    target->AssignAttributes(*table->GetCell(0, 0), false, 1, 1);
    EXPECT_EQ(target->Hint(), QByteArray());
    EXPECT_EQ(target->BackgroundImageFileName(), QByteArray());
    EXPECT_EQ(target->Background(), nullptr);
    EXPECT_EQ(target->GetBackgroundStyle(), dvbsColor);
}

TEST(TableCellDataTest, BackgroundObjectExistsOnlyWithAPictureOrAPictureStyle)
{
    TableTestDocument document;
    TDVTableCellData *cell = document.AddTable(1, 1)->GetCell(0, 0);
    TBitmap empty;
    TBitmap picture;
    picture.SetSize(4, 3);

    cell->SetBackgroundImage(nullptr);
    EXPECT_EQ(cell->Background(), nullptr);
    cell->SetBackgroundImage(&empty);
    EXPECT_EQ(cell->Background(), nullptr);

    cell->SetBackgroundImage(&picture);
    ASSERT_NE(cell->Background(), nullptr);
    ASSERT_NE(cell->GetBackgroundImage(), nullptr);
    EXPECT_NE(cell->GetBackgroundImage(), &picture); // a copy
    EXPECT_EQ(cell->GetBackgroundImage()->Width(), 4);
    cell->SetBackgroundImage(nullptr);
    EXPECT_EQ(cell->Background(), nullptr);

    // The style alone is reason enough for the object to exist, without a picture. It goes away
    // when both reasons are gone.
    cell->SetBackgroundStyle(dvbsTiled);
    ASSERT_NE(cell->Background(), nullptr);
    EXPECT_EQ(cell->GetBackgroundStyle(), dvbsTiled);
    cell->SetBackgroundImage(&picture);
    cell->SetBackgroundImage(&empty);
    EXPECT_NE(cell->Background(), nullptr); // the style keeps it
    cell->SetBackgroundStyle(dvbsColor);
    EXPECT_EQ(cell->Background(), nullptr);
    EXPECT_EQ(cell->GetBackgroundStyle(), dvbsColor);
}

TEST(TableCellDataTest, CellKeptByAnUndoRecordAnswersForTheRecordsDocument)
{
    TableTestDocument document;
    document.Options = dvoClientTextWidth | dvoTagsArePChars;
    TDVTableItemInfo *table = document.AddTable(2, 1);
    TDVUndoInfo record;
    // The removed row moves into kept, which now owns its cells, and the record becomes their
    // holder in place of the table.
    TDVKeptRows kept = table->Rows->RemoveRows(1, 1, &record);
    ASSERT_EQ(kept.size(), 1u);
    TDVTableCellData *cell = kept[0]->GetCell(0);
    EXPECT_EQ(cell->GetTable(), nullptr);
    EXPECT_EQ(cell->UndoHolder(), &record);
    // A record in no list yet has no document to answer for it.
    EXPECT_EQ(cell->GetOptions(), 0u);

    document.ItemActions.clear();
    TableTestDocument undoDocument;
    undoDocument.Options = dvoClientTextWidth | dvoTagsArePChars;
    TDVUndoList list(&undoDocument);
    record.OwnerList = &list;
    EXPECT_EQ(cell->GetOptions(), TDVOptions(dvoTagsArePChars));
    QByteArray text;
    cell->ItemAction(3, cell->GetItem(0), text, cell);
    QObject *control = nullptr;
    cell->ControlAction(2, 0, control);
    const std::vector<TableTestDocument::Action> actions = {{3, cell->GetItem(0), cell}};
    EXPECT_EQ(undoDocument.ItemActions, actions);
    // The item number 0 passed in reaches the document as -1, not as an index of one of its own
    // items.
    EXPECT_EQ(undoDocument.ControlActions, (std::vector<std::pair<int, int>>{{2, -1}}));
    EXPECT_TRUE(document.ItemActions.empty());
    EXPECT_TRUE(document.ControlActions.empty());

    // Freed with the history that kept it, the cell reports its items removed to the record's document.
    undoDocument.ItemActions.clear();
    // The address is noted before kept.clear() frees the item; afterwards item and cell are
    // compared as addresses and must not be dereferenced.
    TCustomDVItemInfo *item = cell->GetItem(0);
    kept.clear();
    EXPECT_EQ(undoDocument.ItemActions, (std::vector<TableTestDocument::Action>{{3, item, cell}}));
    EXPECT_TRUE(document.ItemActions.empty());
}

} // namespace
} // namespace dv
