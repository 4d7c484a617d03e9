/*
 * Checks what a table item is and answers without running a layout: its construction, its creation
 * by type code, property answers, scaling, cell colours, and what its destruction leaves in the
 * document. The tests build their own TableTestDocument. A table is either a local bound to that
 * document, declared after it and so destroyed before it, or one added with AddTable, which the
 * document holds until DeleteItems frees it.
 */
#include "table_test_document.h"

#include "platform/sys_color.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/item_registry.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TableTestDocument;

TEST(TableItemInfoTest, NewTableHasOneEmptyCellAndTheDefaultAppearance)
{
    TableTestDocument document;
    TDVTableItemInfo table(&document);

    EXPECT_EQ(table.StyleNo, dvsTable);
    ASSERT_EQ(table.Rows->Count(), 1);
    EXPECT_EQ(table.Rows->GetColCount(), 1);
    EXPECT_EQ(table.Rows->MainDVData, &document);
    EXPECT_EQ(table.Rows->Table, &table);
    EXPECT_EQ(table.Options, 31);
    EXPECT_EQ(table.PrintOptions, 3);
    EXPECT_EQ(table.CellPadding, 1);
    EXPECT_EQ(table.CellHSpacing, 2);
    EXPECT_EQ(table.CellVSpacing, 2);
    EXPECT_EQ(table.BorderHSpacing, 2);
    EXPECT_EQ(table.BorderVSpacing, 2);
    // The five values are compared through their sum, so a failure here does not tell which of
    // them differs from 0.
    EXPECT_EQ(table.BorderWidth + table.CellBorderWidth + table.HRuleWidth + table.VRuleWidth + table.BestWidth, 0);
    EXPECT_EQ(table.TextRowSeparator, QByteArray("\r\n"));
    EXPECT_EQ(table.TextColSeparator, QByteArray("\r\n"));
    EXPECT_EQ(table.Color, bv::clWindow);
    EXPECT_EQ(table.BorderStyle, dvtbRaised);
    EXPECT_EQ(table.CellBorderStyle, dvtbLowered);
    EXPECT_TRUE(table.VisibleBorders.IsAllEqualTo(true));
    EXPECT_EQ(table.State, dvtsFresh);
    EXPECT_EQ(table.SelStartRow, -1);
    EXPECT_EQ(table.ChosenRow, -1);
    EXPECT_EQ(table.FocusCol, -1);
    // No layout has run yet, so the table has no size, although its spacing and padding are
    // already set.
    EXPECT_EQ(table.GetWidth(), 0);
    EXPECT_EQ(table.GetHeight(), 0);
}

TEST(TableItemInfoTest, TableOfAGivenSizeHoldsEmptyCellsBoundToItsRows)
{
    TableTestDocument document;
    TDVTableItemInfo table(3, 4, &document);
    ASSERT_EQ(table.Rows->Count(), 3);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(table.Rows->GetRow(r)->Count(), 4);
        EXPECT_EQ(table.Rows->GetRow(r)->VAlign, dvcTop);
        for (int c = 0; c < 4; ++c) {
            TDVTableCellData *cell = table.GetCell(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetTable(), &table);
            EXPECT_EQ(cell->GetRow(), table.Rows->GetRow(r));
            // An empty cell is not a cell without items: it holds one text item with an empty
            // string, in text style 0 and paragraph style 0.
            ASSERT_EQ(cell->GetItemCount(), 1);
            EXPECT_EQ(cell->GetItem(0)->StyleNo, 0);
            EXPECT_EQ(cell->GetItem(0)->ParaNo, 0);
            EXPECT_TRUE(cell->GetItemTextRaw(0).isEmpty());
            EXPECT_EQ(cell->RowSpan, 1);
            EXPECT_EQ(cell->ColSpan, 1);
            EXPECT_EQ(cell->VAlign, dvcVDefault);
            EXPECT_EQ(cell->Color, bv::clNone);
        }
    }
    // Rows run from 0 to 2, so 3 is the first index past the end; the lookup throws there instead
    // of answering null.
    EXPECT_THROW(table.GetCell(3, 0), EListError);
}

TEST(TableItemInfoTest, NegativeOrEmptySizes)
{
    TableTestDocument document;
    // One size is negative at a time, so a bad row count and a bad column count are each shown to
    // throw alone.
    for (auto [rows, cols] : {std::pair{-1, 2}, std::pair{2, -1}})
        EXPECT_THROW(TDVTableItemInfo(rows, cols, &document), EDocViewError) << rows << " " << cols;
    // Zero is a valid size. With no row to hold cells the five columns asked for are lost, and the
    // column count is 0.
    TDVTableItemInfo empty(0, 5, &document);
    EXPECT_TRUE(empty.Rows->IsEmpty());
    EXPECT_EQ(empty.Rows->GetColCount(), 0);
}

TEST(TableItemInfoTest, ItemFactoryMakesTablesFromTheirTypeCode)
{
    TableTestDocument document;
    std::unique_ptr<TCustomDVItemInfo> item = CreateItem(dvsTable, &document);
    auto *table = dynamic_cast<TDVTableItemInfo *>(item.get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->StyleNo, dvsTable);
    EXPECT_EQ(table->Rows->Count(), 1);
    EXPECT_EQ(table->Rows->GetColCount(), 1);
    // The factory has already made a table above, so the class is registered once more here; the
    // type code must still give a table.
    RegisterTableItemClass();
    EXPECT_TRUE(dynamic_cast<TDVTableItemInfo *>(CreateItem(dvsTable, &document).get()) != nullptr);
}

TEST(TableItemInfoTest, PropertyAnswersDifferFromAFullLineItemOnlyWhereTheTableSays)
{
    TableTestDocument document;
    TDVTableItemInfo table(&document);
    TDVFullLineItemInfo line(&document);
    for (int code = 0; code <= 12; ++code) {
        // For these five codes the table answers true. For the other eight of 0 to 12 the expected
        // value is read from a real full line item, so the two classes are compared with each
        // other and not with a fixed list.
        const bool own = code == 4 || code == 5 || code == 6 || code == 10 || code == 12;
        EXPECT_EQ(table.GetBoolProperty(code), own ? true : line.GetBoolProperty(code)) << code;
    }
    EXPECT_TRUE(line.GetBoolPropertyEx(dvbpPrintToBMP, &document.Style));
    EXPECT_FALSE(table.GetBoolPropertyEx(dvbpPrintToBMP, &document.Style));
    for (int code = 1; code <= 5; ++code)
        EXPECT_EQ(table.GetBoolPropertyEx(code, &document.Style), line.GetBoolPropertyEx(code, &document.Style))
            << code;
}

TEST(TableItemInfoTest, ScalingFollowsTheResolution)
{
    TableTestDocument document;
    TDVTableItemInfo table(&document);
    EXPECT_EQ(table.ScaleHorz(15), 15);
    EXPECT_EQ(table.ScaleVert(15), 15);
    TDVDeviceResolution res;
    // The axes get different densities, so swapping them would show. Both products end in more
    // than a half, so truncating to 93 and 46 would fail too.
    res.DevicePpiX = 600;
    res.DevicePpiY = 300;
    table.Resolution = &res;
    EXPECT_EQ(table.ScaleHorz(15), 94); // 15 * 600 / 96 = 93.75
    EXPECT_EQ(table.ScaleVert(15), 47); // 15 * 300 / 96 = 46.875
}

TEST(TableItemInfoTest, CellColourComesFromTheCellTheTableTheParagraphOrTheDocument)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    struct Case
    {
        bv::TColor Cell, Table, Paragraph;
        bv::TColor Expected;
        bool Transparent;
    };
    // Each case clears one more level, from the cell outwards, so the first colour that is set
    // wins. A cell counts as transparent only when all three are clNone, and even then it has a
    // colour to report, the document's.
    const Case cases[] = {
        {bv::clRed, bv::clBlue, bv::clGreen, bv::clRed, false},
        {bv::clNone, bv::clBlue, bv::clGreen, bv::clBlue, false},
        {bv::clNone, bv::clNone, bv::clGreen, bv::clGreen, false},
        {bv::clNone, bv::clNone, bv::clNone, bv::clWhite, true}, // the test document is white
    };
    for (const Case &c : cases) {
        TableTestDocument document;
        TParaInfo &para = document.AddParaStyle();
        para.Background.Color = c.Paragraph;
        TDVTableItemInfo *table = document.AddTable(1, 1);
        // The style added above is the last in the list, which holds only while nothing adds
        // another in between. It is the paragraph of the table item itself that supplies the
        // colour, so the style goes to the table and not to the cell's text.
        table->ParaNo = document.Style.ParaStyles().Count() - 1;
        table->Color = c.Table;
        TDVTableCellData *cell = table->GetCell(0, 0);
        cell->Color = c.Cell;
        EXPECT_EQ(table->GetCellColor(*cell), c.Expected) << c.Cell << " " << c.Table << " " << c.Paragraph;
        EXPECT_EQ(cell->GetColor(), c.Expected);
        EXPECT_EQ(table->IsCellTransparent(*cell), c.Transparent);
    }
}

// Does nothing when called; the tests only need an address they can recognise in the document's
// XorCallback.
void NoXorFeedback(TCustomDVItemInfo *, TCustomDVFormattedData &, bool, int, int) {}

TEST(TableItemInfoTest, DestroyedTableLeavesNoSizingLineOrCaptureInItsDocument)
{
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(2, 2);
    document.Interaction().CaptureItem = table;
    document.SetXorDrawer(&NoXorFeedback, table);
    // Frees the table, so the pointer to it dangles from here on and the checks read only the
    // document's interaction state.
    document.DeleteItems(0, 1);
    EXPECT_EQ(document.Interaction().CaptureItem, nullptr);
    EXPECT_EQ(document.Interaction().XorCallback, nullptr);
    EXPECT_EQ(document.Interaction().XorOwner, nullptr);
}

TEST(TableItemInfoTest, ForeignSizingLineStaysWhenATableIsDestroyed)
{
    TableTestDocument document;
    document.AddTable(1, 1);
    document.AddTable(1, 1);
    // The drawer belongs to the second table while the first is deleted. A destructor that cleared
    // the callback without comparing the owner would fail here.
    document.SetXorDrawer(&NoXorFeedback, document.GetItem(1));
    document.DeleteItems(0, 1);
    EXPECT_EQ(document.Interaction().XorCallback, &NoXorFeedback);
}

} // namespace
} // namespace dv
