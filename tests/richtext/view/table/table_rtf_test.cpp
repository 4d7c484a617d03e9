/*
 * Checks the RTF written for tables by building small ones in a test document, saving them and
 * comparing control words in the result. Most tests go through TableRTF, which collects the
 * document's colours into a TDVRTFTables and then saves the table with it, so colour indexes in
 * the output can be looked up in that same object. LayOut first puts fixed column positions in
 * place, which turns the expected cell edges into exact numbers. The last tests call the border
 * and colour helpers directly, or save a whole document to check nesting and the text after a
 * table.
 */
#include "table_test_document.h"

#include "platform/sys_color.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_rtf_borders.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

// A document whose view answers the extra-RTF question with a marker naming the area and indexes.
class RTFTableDocument : public testing::TableTestDocument
{
public:
    RTFTableDocument() { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
    bool ExtraCodes = false;
    void GetRTFExtra(int area, void *, int index1, int index2, bool, QByteArray &code) override
    {
        // With the flag off the code is left as passed in, so the output holds no markers. With it
        // on, cell (0, 1) yields "<2:0,1>" and the definition of row 0 yields "<3:0,-1>".
        if (ExtraCodes)
            code = "<" + QByteArray::number(area) + ":" + QByteArray::number(index1) + "," +
                   QByteArray::number(index2) + ">";
    }
};

// Columns of 40 pixels starting every 50 pixels from 3, as a layout would leave them.
void LayOut(TDVTableItemInfo &table)
{
    // Emptying both lists first keeps one entry per column even if the table already had a layout.
    table.FormattingInfo.ColStarts.Clear();
    table.FormattingInfo.ColWidths.Clear();
    for (int c = 0; c < table.Rows->GetColCount(); ++c) {
        // Columns span pixels 3 to 43, 53 to 93 and 103 to 143. The tests expect each right edge
        // as edge * 15 + 15 twips, which gives 660, 1410 and 2160.
        table.FormattingInfo.ColStarts.Add(3 + 50 * c);
        table.FormattingInfo.ColWidths.Add(40);
    }
    // A new table has width 0, so this also sets a table prepared here apart from one that was
    // never laid out.
    table.FormattingInfo.Width = 50 * table.Rows->GetColCount();
}

// The table's RTF at level 0 with colours collected as the document writer collects them, 15 twips a pixel.
QByteArray TableRTF(RTFTableDocument &document, TDVTableItemInfo &table, TDVRTFTables &tables)
{
    tables.TwipsPerPixel = 15;
    // The colours must be in the list before SaveRTF runs, because the table's RTF refers to them
    // by their index in it.
    BuildRTFColorTable(document, tables.Colors, tables.ListOverrides, true);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is reported without stopping the helper, so the caller still gets whatever was
    // written.
    EXPECT_TRUE(table.SaveRTF(buffer, document, QByteArray(), tables, 0));
    return data;
}

// For tests that look up no colour index: the collected tables are dropped on return.
QByteArray TableRTF(RTFTableDocument &document, TDVTableItemInfo &table)
{
    TDVRTFTables tables;
    return TableRTF(document, table, tables);
}

TEST(TableRTFTest, PlainRowIsDefinedInTwipsWithItsCellsAndContentGroups)
{
    RTFTableDocument document;
    document.ExtraCodes = true;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    LayOut(*table);
    TDVRTFTables tables;
    const QByteArray rtf = TableRTF(document, *table, tables);

    // Cells without a colour of their own are not shaded.
    const QByteArray expected =
        "{\\trowd\\trgaph30\\trleft0\\itap1"
        "\\trpaddl15\\trpaddt15\\trpaddr15\\trpaddb15\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3"
        "\\trspdl15\\trspdr15\\trspdfl3\\trspdfr3\\trspdt15\\trspdft3\\trspdb15\\trspdfb3"
        "\\trftsWidth1\\docviewtbw0<3:0,-1>"
        "\\clftsWidth1\\docviewcbw0\\docviewcbh0<2:0,0>\\cellx660"
        "\\clftsWidth1\\docviewcbw0\\docviewcbh0<2:0,1>\\cellx1410"
        "\\pard\\intbl\\itap1{{";
    // The comparison stops where the first cell's content group opens, so the test does not depend
    // on how the paragraph itself is written. The two \cellx values are the right edges 43 and 93
    // from LayOut.
    EXPECT_EQ(rtf.left(expected.size()).toStdString(), expected.toStdString());
    EXPECT_EQ(rtf.count("\\cell}"), 2);
    EXPECT_TRUE(rtf.endsWith("}\\pard\\intbl\\itap1\\row}")) << rtf.toStdString();
}

TEST(TableRTFTest, OnlyCellsOrTablesWithTheirOwnColourAreShaded)
{
    RTFTableDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    LayOut(*table);
    table->GetCell(0, 1)->Color = 0x123456;
    {
        TDVRTFTables tables;
        const QByteArray rtf = TableRTF(document, *table, tables);
        EXPECT_EQ(rtf.count("\\clcbpat"), 1) << rtf.toStdString();
        EXPECT_TRUE(rtf.contains("\\clcbpat" + QByteArray::number(tables.Colors.IndexOf(0x123456)) + "\\cellx1410"));
        // IndexOf is negative for a colour missing from the list, and the text expected above is
        // built from that same result. This check rules out that both sides agree on -1.
        EXPECT_FALSE(rtf.contains("\\clcbpat-1"));
    }
    // A table colour shades the cells without their own.
    table->Color = 0x654321;
    // The table colour was set after the first save, so the colours are collected again into fresh
    // tables.
    TDVRTFTables tables;
    const QByteArray rtf = TableRTF(document, *table, tables);
    EXPECT_TRUE(rtf.contains("\\clcbpat" + QByteArray::number(tables.Colors.IndexOf(0x654321)) + "\\cellx660"));
    EXPECT_TRUE(rtf.contains("\\clcbpat" + QByteArray::number(tables.Colors.IndexOf(0x123456)) + "\\cellx1410"));
}

TEST(TableRTFTest, TableNeverLaidOutIsLaidOutBeforeItsCellEdgesAreWritten)
{
    RTFTableDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    ASSERT_EQ(table->FormattingInfo.Width, 0);

    // LayOut is left out on purpose: saving has to produce the column positions by itself.
    const QByteArray rtf = TableRTF(document, *table);

    EXPECT_GT(table->FormattingInfo.Width, 0);
    QList<int> edges;
    // Collects the number after each \cellx, which is six characters long, so "\cellx660" adds
    // 660.
    for (qsizetype at = rtf.indexOf("\\cellx"); at >= 0; at = rtf.indexOf("\\cellx", at + 1)) {
        qsizetype end = at + 6;
        while (end < rtf.size() && rtf[end] >= '0' && rtf[end] <= '9')
            ++end;
        edges.append(rtf.mid(at + 6, end - at - 6).toInt());
    }
    ASSERT_EQ(edges.size(), 2);
    // The edges come from a real layout here, so their order is checked instead of exact values.
    EXPECT_GT(edges[0], 0);
    EXPECT_GT(edges[1], edges[0]);
}

TEST(TableRTFTest, RowPropertiesFollowTheTableSettings)
{
    struct Case
    {
        const char *Name;
        // Runs after LayOut and before saving, on a fresh 1 x 2 table, so it states just what
        // differs from a default table.
        std::function<void(TDVTableItemInfo &)> Set;
        QList<QByteArray> Present;
        QList<QByteArray> Absent;
    };
    // Percentages are negative best widths and come out in fiftieths of a percent: -50 gives 2500
    // and -30 gives 1500. Pixel sizes are multiplied by 15, so a height of 20 gives \trrh300. The
    // case with an empty setter pins down what a default table must not write.
    const Case cases[] = {
        {"percent width",
         [](TDVTableItemInfo &t) { t.BestWidth = -50; },
         {"\\trwWidth2500\\trftsWidth2", "\\docviewtbw-50"},
         {"\\trftsWidth1"}},
        {"pixel width with border",
         [](TDVTableItemInfo &t) {
             // The written width takes in the border on both sides: (100 + 2 * 1) * 15 = 1530,
             // while \docviewtbw keeps the plain 100.
             t.BestWidth = 100;
             t.BorderWidth = 1;
         },
         {"\\trwWidth1530\\trftsWidth3", "\\docviewtbw100"},
         {}},
        {"rows kept together", [](TDVTableItemInfo &t) { t.PrintOptions = 0; }, {"\\trkeep\\trkeepfollow"}, {}},
        {"rows may split", [](TDVTableItemInfo &) {}, {}, {"\\trkeep", "\\trautofit1", "\\trhdr", "brdr"}},
        {"autofit", [](TDVTableItemInfo &t) { t.Options |= dvtoRTFAllowAutofit; }, {"\\trautofit1"}, {}},
        {"row height from own cells", [](TDVTableItemInfo &t) { t.GetCell(0, 1)->BestHeight = 20; }, {"\\trrh300"}, {}},
        {"cell pixel width",
         [](TDVTableItemInfo &t) { t.GetCell(0, 0)->BestWidth = 120; },
         {"\\clwWidth0\\docviewcbw120\\docviewcbh0"},
         {"\\clwWidth1800"}},
        {"cell pixel width kept",
         [](TDVTableItemInfo &t) {
             // With the option the pixel width is also written in twips, 120 * 15 = 1800. Without
             // it, as in the case before, \clwWidth is 0 and the pixels appear just in
             // \docviewcbw.
             t.GetCell(0, 0)->BestWidth = 120;
             t.Options |= dvtoRTFSaveCellPixelBestWidth;
         },
         {"\\clwWidth1800\\clftsWidth3\\docviewcbw120"},
         {"\\clwWidth0"}},
        {"cell percent width",
         [](TDVTableItemInfo &t) { t.GetCell(0, 0)->BestWidth = -30; },
         {"\\clwWidth1500\\clftsWidth2\\docviewcbw-30"},
         {}},
        {"cell alignment",
         [](TDVTableItemInfo &t) {
             // Cell (0, 0) has its own alignment and cell (0, 1) has none, so finding both words
             // shows that a cell's own value wins and the row's fills in for the other.
             t.GetCell(0, 0)->VAlign = dvcBottom;
             t.Rows->GetRow(0)->VAlign = dvcMiddle;
         },
         {"\\clvertalb", "\\clvertalc"},
         {}},
        {"zero-width borders",
         [](TDVTableItemInfo &t) {
             // The widths stay as a new table has them, so a border style alone must not produce
             // border words.
             t.BorderStyle = dvtbColor;
             t.CellBorderStyle = dvtbColor;
         },
         {},
         {"brdr"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new document for each case keeps one case's settings out of the next.
        RTFTableDocument document;
        TDVTableItemInfo *table = document.AddTable(1, 2);
        LayOut(*table);
        c.Set(*table);
        const QByteArray rtf = TableRTF(document, *table);
        for (const QByteArray &text : c.Present)
            EXPECT_TRUE(rtf.contains(text)) << text.toStdString() << " in " << rtf.toStdString();
        for (const QByteArray &text : c.Absent)
            EXPECT_FALSE(rtf.contains(text)) << text.toStdString() << " in " << rtf.toStdString();
    }
}

TEST(TableRTFTest, HeadingRowsAndSpansShapeTheRowDefinitions)
{
    RTFTableDocument document;
    TDVTableItemInfo *table = document.AddTable(3, 3);
    table->HeadingRowCount = 2;
    // The last two arguments are the rows and columns to span: this cell covers columns 0 and 1 of
    // row 0, the next one rows 1 and 2 of column 2.
    table->Rows->MergeCells(0, 0, false, true, 1, 2);
    table->Rows->MergeCells(1, 2, false, true, 2, 1);
    LayOut(*table);
    const QByteArray rtf = TableRTF(document, *table);
    QList<QByteArray> rowTexts;
    // Cuts the output after each "\row}", five characters long, so a piece holds one row's
    // definition and content. Whatever follows the last row is dropped.
    for (qsizetype from = 0, at; (at = rtf.indexOf("\\row}", from)) >= 0; from = at + 5)
        rowTexts.append(rtf.mid(from, at + 5 - from));
    ASSERT_EQ(rowTexts.size(), 3);
    EXPECT_TRUE(rowTexts[0].contains("\\trhdr"));
    EXPECT_TRUE(rowTexts[1].contains("\\trhdr"));
    EXPECT_FALSE(rowTexts[2].contains("\\trhdr"));
    // Row 0: the spanning cell ends at the right edge of its second column, (53 + 40) * 15 + 15.
    EXPECT_EQ(rowTexts[0].count("\\cellx"), 2);
    EXPECT_TRUE(rowTexts[0].contains("\\cellx1410"));
    // Rows 1 and 2 have cells ending at 660, so the spanning cell needs no split there. The next
    // test covers the case where no cell ends at the inner edge.
    EXPECT_FALSE(rowTexts[0].contains("\\cellx660"));
    EXPECT_EQ(rowTexts[0].count("\\cell}"), 2);
    // The two-row cell starts in row 1 and continues in row 2, where its content group is empty.
    EXPECT_TRUE(rowTexts[1].contains("\\clvmgf"));
    EXPECT_FALSE(rowTexts[1].contains("\\clvmrg"));
    EXPECT_TRUE(rowTexts[2].contains("\\clvmrg"));
    EXPECT_TRUE(rowTexts[2].contains("{\\cell}"));
    // The position covered by the two-row cell still gets a definition of its own, so row 2 keeps
    // three edges.
    EXPECT_EQ(rowTexts[2].count("\\cellx"), 3);
}

// A cell over a column edge where no cell of any row ends is written in merged pieces, one ending at that edge:
// the first piece holds its width and text, the others only its look, and each row of a cell spanning rows
// writes its pieces with the row's vertical merge.
TEST(TableRTFTest, CellOverAnEdgeNoCellEndsAtIsWrittenInMergedPieces)
{
    RTFTableDocument document;
    document.ExtraCodes = true;
    TDVTableItemInfo *table = document.AddTable(2, 3);
    // The merged cell fills columns 0 and 1 of both rows, so no cell ends at the edge between
    // them.
    table->Rows->MergeCells(0, 0, false, true, 2, 2);
    table->GetCell(0, 0)->BestWidth = -40;
    table->GetCell(0, 0)->Color = 0x123456;
    LayOut(*table);
    TDVRTFTables tables;
    const QByteArray rtf = TableRTF(document, *table, tables);
    const QByteArray shading = "\\clcbpat" + QByteArray::number(tables.Colors.IndexOf(0x123456));
    QList<QByteArray> definitions;
    QList<QByteArray> contents;
    for (qsizetype from = 0, at; (at = rtf.indexOf("\\row}", from)) >= 0; from = at + 5) {
        const QByteArray row = rtf.mid(from, at + 5 - from);
        // The row marker "<3:r,-1>" closes the row properties, and skipping the four characters of
        // ",-1>" lands on the first cell definition. This needs ExtraCodes to be on.
        const qsizetype start = row.indexOf(",-1>") + 4;
        const qsizetype end = row.indexOf("\\pard");
        definitions.append(row.mid(start, end - start));
        // Line breaks are removed so that the prefix checks below can match across them.
        contents.append(row.mid(end).replace('\r', "").replace('\n', ""));
    }
    ASSERT_EQ(definitions.size(), 2) << rtf.toStdString();
    const QByteArray rightCell = "\\clftsWidth1\\docviewcbw0\\docviewcbh0";
    // The width, 40 * 50 = 2000, stands in the first piece alone, while the shading is repeated in
    // both. The markers count columns, so the second piece reports column 1.
    EXPECT_EQ(definitions[0].toStdString(),
              ("\\clvmgf\\clmgf\\clwWidth2000\\clftsWidth2\\docviewcbw-40\\docviewcbh0" + shading +
               "<2:0,0>\\cellx660\\clvmgf\\clmrg" + shading + "<2:0,1>\\cellx1410" + rightCell + "<2:0,2>\\cellx2160")
                  .toStdString());
    // The second row repeats the shading but not the width, and \clvmrg takes the place of
    // \clvmgf.
    EXPECT_EQ(definitions[1].toStdString(), ("\\clvmrg\\clmgf" + shading + "<2:1,0>\\cellx660\\clvmrg\\clmrg" +
                                             shading + "<2:1,1>\\cellx1410" + rightCell + "<2:1,2>\\cellx2160")
                                                .toStdString());
    // RTF pairs each \cellx with a \cell, so a row with three edges needs three content groups,
    // empty ones included.
    for (const QByteArray &content : contents)
        EXPECT_EQ(content.count("\\cell}"), 3) << content.toStdString();
    // Row 0: the cell's paragraph in the first piece's group, none in the second's; row 1: no paragraph of the
    // cell at all.
    EXPECT_TRUE(contents[0].startsWith("\\pard\\intbl\\itap1{{\\pard")) << contents[0].toStdString();
    EXPECT_TRUE(contents[0].contains(" \\cell}{\\cell}{\\pard")) << contents[0].toStdString();
    EXPECT_TRUE(contents[1].startsWith("\\pard\\intbl\\itap1{{\\cell}{\\cell}{\\pard")) << contents[1].toStdString();
}

TEST(TableRTFTest, BorderSidesTakeTheirColoursAndVisibility)
{
    TDVColorList colors;
    // The entry at 0 moves red to index 1 and blue to index 2, which are the numbers in the
    // expected \brdrcf words.
    colors.Add(0);
    colors.AddColor(bv::clRed);
    colors.AddColor(bv::clBlue);
    TDVBooleanRect noTop;
    noTop.Top = false;
    struct Case
    {
        TDVTableBorderStyle Style;
        int Width;
        // Null stands for all four sides, as the dvtbRaisedColor case shows by also writing the
        // top.
        const TDVBooleanRect *Sides;
        QByteArray Expected;
    };
    // In the two coloured relief styles the sides split into left with top and right with bottom.
    // Raised gives blue, the second colour passed, to left and top, and lowered swaps the two. A
    // width of 2 gives 2 * 15 = 30 twips, and a width of 0 gives no text.
    const Case cases[] = {
        {dvtbColor, 0, nullptr, ""},
        {dvtbRaised, 1, &noTop,
         "\\clbrdrl\\brdroutset\\brdrw15\\clbrdrr\\brdroutset\\brdrw15\\clbrdrb\\brdroutset\\brdrw15"},
        {dvtbLowered, 2, &noTop,
         "\\clbrdrl\\brdrinset\\brdrw30\\clbrdrr\\brdrinset\\brdrw30\\clbrdrb\\brdrinset\\brdrw30"},
        {dvtbRaisedColor, 1, nullptr,
         "\\clbrdrl\\brdrs\\brdrw15\\brdrcf2\\clbrdrt\\brdrs\\brdrw15\\brdrcf2"
         "\\clbrdrr\\brdrs\\brdrw15\\brdrcf1\\clbrdrb\\brdrs\\brdrw15\\brdrcf1"},
        {dvtbLoweredColor, 1, &noTop,
         "\\clbrdrl\\brdrs\\brdrw15\\brdrcf1\\clbrdrr\\brdrs\\brdrw15\\brdrcf2\\clbrdrb\\brdrs\\brdrw15\\brdrcf2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RTFBorderSides(c.Style, c.Width, bv::clRed, bv::clBlue, c.Sides, "cl", 15, colors), c.Expected)
            << c.Style;
    // The width is already in twips here. Green was not added to the list, so its index is written
    // as -1.
    EXPECT_EQ(RTFBorderSpec(dvtbColor, 15, bv::clGreen, colors), QByteArray("\\brdrs\\brdrw15\\brdrcf-1"));
}

TEST(TableRTFTest, TableColoursEnterTheColourTableBeforeTheContentIsWritten)
{
    RTFTableDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    table->Color = bv::clYellow;
    table->BorderStyle = dvtbRaisedColor;
    table->BorderColor = 0x010203;
    table->BorderLightColor = 0x040506;
    table->CellBorderStyle = dvtbColor;
    table->CellBorderColor = 0x070809;
    // The horizontal rule gets a width but the vertical one does not, so just the first rule's
    // colour is expected in the list.
    table->HRuleWidth = 1;
    table->HRuleColor = 0x0A0B0C;
    table->VRuleColor = 0x0D0E0F;
    table->GetCell(0, 0)->BorderColor = 0x101112;

    TDVColorList colors;
    TDVIntegerList overrides;
    BuildRTFColorTable(document, colors, overrides, true);
    // Index 0 does not count as found: a collected colour has to come after the first entry.
    for (const bv::TColor color : {bv::clYellow, 0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x101112})
        EXPECT_GT(colors.IndexOf(color), 0) << std::hex << color;
    EXPECT_LT(colors.IndexOf(0x0D0E0F), 0);
    EXPECT_LT(colors.IndexOf(bv::clBtnShadow), 0);
}

TEST(TableRTFTest, DocumentWriterNestsInnerTablesAndStartsTheNextParagraphAfterTheTable)
{
    RTFTableDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    LayOut(*table);
    TDVTableCellData *cell = table->GetCell(0, 0);
    // The inner table is laid out and filled before the move below, since the cell owns it
    // afterwards and this pointer is empty.
    auto inner = std::make_unique<TDVTableItemInfo>(1, 2, cell);
    LayOut(*inner);
    inner->GetCell(0, 1)->SetItemTextRaw(0, "inside");
    cell->AddItem(QByteArray(), std::move(inner));
    document.AddText("after");

    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(SaveRTFToStream(document, buffer, QByteArray(), false, bv::clWindow));

    // The inner table sits one level down, so its row is defined with \itap2 inside the
    // \nesttableprops destination.
    EXPECT_TRUE(rtf.contains("{\\*\\nesttableprops\\trowd\\trgaph30\\trleft0\\itap2")) << rtf.toStdString();
    EXPECT_EQ(rtf.count("\\nestcell}"), 2);
    EXPECT_EQ(rtf.count("\\nestrow}"), 1);
    EXPECT_TRUE(rtf.contains("inside"));
    // The nested cells come before the destination, which holds only the row definition: readers that skip
    // the destination keep the cells' text.
    const qsizetype props = rtf.indexOf("{\\*\\nesttableprops");
    const qsizetype propsEnd = rtf.indexOf("\\nestrow}", props);
    ASSERT_GE(props, 0);
    ASSERT_GT(propsEnd, props);
    const QByteArray definition = rtf.mid(props, propsEnd - props);
    EXPECT_FALSE(definition.contains("\\nestcell")) << definition.toStdString();
    EXPECT_FALSE(definition.contains("inside"));
    EXPECT_EQ(definition.count("\\cellx"), 2);
    EXPECT_LT(rtf.lastIndexOf("\\nestcell}"), props);
    EXPECT_LT(rtf.indexOf("inside"), props);
    // Inner rows end in \nestrow}, which does not contain "\row}", so the last match is the end of
    // the outer table's row.
    const qsizetype rowEnd = rtf.lastIndexOf("\\row}");
    ASSERT_GE(rowEnd, 0);
    const QByteArray rest = rtf.mid(rowEnd + 5);
    EXPECT_TRUE(rest.contains("after"));
    // The row end already closes the table, so a \par directly after it would put an empty
    // paragraph before "after".
    EXPECT_FALSE(rest.startsWith("\\par ")) << rest.toStdString();
}

} // namespace
} // namespace dv
