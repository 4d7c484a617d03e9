/*
 * Feeds short RTF tables to the reader and checks the table model that comes out: column grid,
 * spans, sizes, borders, colours, and where text outside a finished row ends up. RTF bodies are
 * built from strings, largely with Row, wrapped into a document by TableRtf and read into an
 * ImportDocument. ImportTable serves where just the first table matters, Import where the return
 * code or the items around the table matter too. The results are then compared as text made by
 * Grid, ItemKinds or Describe. The table pointers point into the document, so the document has to
 * outlive them.
 */
#include "rtf_table_test_helpers.h"

#include "richtext/model/rtf/rtf_reader.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::Describe;
using testing::FindTable;
using testing::Grid;
using testing::Import;
using testing::ImportDocument;
using testing::ImportTable;
using testing::ItemKinds;
using testing::Row;
using testing::TableRtf;
using testing::TextOf;
using Lines = std::vector<std::string>;

// The columns of a table are the sorted union of the cell edges of its rows, and a cell spans the
// columns that lie between its own two edges. A row starting at 0 above one starting at 1000
// therefore gets an extra column, and slots that no cell definition reaches show up as empty
// cells.
TEST(RTFTableImport, CellsCoverExactlyTheirBoundariesAndKeepTheirText)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        Lines grid;
    };
    // With edges 1000 and 3000 in one row and 1002 and 3000 in the next, the grid has the edges 0,
    // 1000, 1002 and 3000, so three columns: B spans the last two and C the first two. At 1000 and
    // 1001 the edges fall together and two columns remain. An edge going back, as in 1000, 500,
    // 2000, still gives D a slot of its own, which B above has to span. Texts beyond the last
    // definition join the last cell as further paragraphs, giving "C/D/E".
    const Case cases[] = {
        {"rows sharing their boundaries",
         Row("\\cellx1500\\cellx3000", {"A", "B"}) + Row("\\cellx1500\\cellx3000", {"C", "D"}),
         {"A B", "C D"}},
        {"boundaries 1 twip apart are one",
         Row("\\cellx1000\\cellx3000", {"A", "B"}) + Row("\\cellx1001\\cellx3000", {"C", "D"}),
         {"A B", "C D"}},
        {"boundaries 1 twip apart, the right one first",
         Row("\\cellx1001\\cellx3000", {"A", "B"}) + Row("\\cellx1000\\cellx3000", {"C", "D"}),
         {"A B", "C D"}},
        {"boundaries 2 twips apart are two",
         Row("\\cellx1000\\cellx3000", {"A", "B"}) + Row("\\cellx1002\\cellx3000", {"C", "D"}),
         {"A B{1,2} -", "C{1,2} - D"}},
        {"a row starting further right",
         Row("\\cellx1000\\cellx2000\\cellx3000", {"A", "B", "C"}) + Row("\\trleft2000\\cellx3000", {"D"}),
         {"A B C", "_{1,2} - D"}},
        {"a row starting further left",
         Row("\\trleft1000\\cellx2000", {"A"}) + Row("\\cellx2000", {"B"}),
         {"_ A", "B{1,2} -"}},
        {"a row reaching further right",
         Row("\\cellx1000", {"A"}) + Row("\\cellx1000\\cellx2000", {"B", "C"}),
         {"A _", "B C"}},
        {"old-style merge over three cells",
         Row("\\clmgf\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx3000", {"A", "x", "y"}),
         {"A{1,3} - -"}},
        {"vertical merge",
         Row("\\clvmgf\\cellx1000\\cellx2000", {"A", "B"}) + Row("\\clvmrg\\cellx1000\\cellx2000", {"x", "D"}),
         {"A{2,1} B", "- D"}},
        {"fewer cells than definitions", Row("\\cellx1000\\cellx2000\\cellx3000", {"A"}), {"A _ _"}},
        {"boundaries going back", Row("\\cellx2000\\cellx1000", {"A", "B"}), {"A B"}},
        {"a later row going back",
         Row("\\cellx1000\\cellx2000", {"A", "B"}) + Row("\\cellx1000\\cellx500\\cellx2000", {"C", "D", "E"}),
         {"A B{1,2} -", "C D E"}},
        {"more cells than definitions",
         Row("\\cellx1000", {"A", "B"}) + Row("\\cellx1000", {"C", "D", "E"}),
         {"A/B", "C/D/E"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        // The paragraph after the rows resets \intbl through \pard, so the table is closed by
        // following text here. Cases elsewhere that end with the last \row cover closing at the
        // end of the input.
        const TDVTableItemInfo *table = ImportTable(document, TableRtf(c.body + "\\pard End"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Grid(*table), c.grid);
        // Boundaries that go back never give a cell a negative (percentage) width.
        for (int row = 0; row < table->Rows->Count(); ++row) {
            for (int col = 0; col < table->Rows->GetColCount(); ++col) {
                // GetCell gives nullptr for a slot covered by a spanning cell, so such slots have
                // no width to check.
                if (const TDVTableCellData *cell = table->GetCell(row, col)) {
                    EXPECT_GE(cell->BestWidth, 0);
                }
            }
        }
    }
}

// \cell ends the paragraph that is open, even an empty one. A \par right before it thus leaves an
// empty paragraph behind instead of merging with the cell end.
TEST(RTFTableImport, AnEmptyParagraphOrLineBeforeTheCellEndStaysInTheCell)
{
    struct Case
    {
        const char *name;
        const char *cell;
        Lines items;
    };
    // A lone \par gives two empty paragraphs: \par ends the first and \cell the second. In
    // "A\line\par " the \line opens an empty line after A, \par ends it, and \cell closes one more
    // empty paragraph, which makes three items.
    const Case cases[] = {
        {"text", "A", {"A|P"}},
        {"nothing", "", {"|P"}},
        {"text and an empty paragraph", "A\\par ", {"A|P", "|P"}},
        {"text and an empty line", "A\\line ", {"A|P", "|L"}},
        {"two empty paragraphs", "\\par ", {"|P", "|P"}},
        {"a line break and an empty paragraph", "A\\line\\par ", {"A|P", "|L", "|P"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        const TDVTableItemInfo *table =
            ImportTable(document, TableRtf(Row("\\cellx1500\\cellx3000", {c.cell, "B"}) + "\\pard End"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(ItemKinds(*table->GetCell(0, 0)), c.items);
        // The neighbour must hold plain "B": an empty item that slipped past the cell end would
        // show up here as an extra paragraph.
        EXPECT_EQ(TextOf(*table->GetCell(0, 1)), "B");
    }
}

// The second row starts at 1000 while the grid starts at 0, so the slot before C has no definition
// in the RTF. The reader has to put a cell there, and that cell must not pick up the borders of
// the cells around it.
TEST(RTFTableImport, GapLeftOfALaterRowIsOneBorderlessCell)
{
    ImportDocument document;
    // Every defined cell gets lines on its four sides, so a cell without borders can come from
    // nothing but the gap.
    const QByteArray borders = "\\clbrdrl\\brdrs\\clbrdrt\\brdrs\\clbrdrr\\brdrs\\clbrdrb\\brdrs";
    const TDVTableItemInfo *table =
        ImportTable(document, TableRtf(Row(borders + "\\cellx1000" + borders + "\\cellx2000", {"A", "B"}) +
                                       Row("\\trleft1000" + borders + "\\cellx2000", {"C"})));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Grid(*table), (Lines{"A B", "_ C"}));
    const TDVBooleanRect &gap = table->GetCell(1, 0)->VisibleBorders;
    EXPECT_FALSE(gap.Left || gap.Top || gap.Right || gap.Bottom);
    // C keeps its own left border, which is the line drawn between the gap and the cell.
    EXPECT_TRUE(table->GetCell(1, 1)->VisibleBorders.Left);
}

// A table is a single item with style number -60 that starts a paragraph of its own. No empty
// paragraph may appear before or after it.
TEST(RTFTableImport, TableIsOneItemBetweenParagraphs)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    // The closing \par ends "After" and must not add an empty paragraph at the end of the
    // document.
    const QByteArray body = "Before\\par " + Row("\\cellx1500", {"A"}) + "\\pard After\\par";
    ASSERT_EQ(Import(document, TableRtf(body), options), rtf_ec_OK);
    EXPECT_EQ(Describe(document), (Lines{"Before|P|s0|p0", "<-60>|P|s-60|p0", "After|P|s0|p0"}));
    const TDVTableItemInfo *table = FindTable(document);
    ASSERT_NE(table, nullptr);
    // The rows refer back to the document that holds the table, and a reader that builds a table
    // elsewhere first must set this link when it inserts it.
    EXPECT_EQ(table->Rows->MainDVData, &document);
}

TEST(RTFTableImport, WidthsAndHeightsConvertToPixels)
{
    // Positive lengths are pixels and negative ones percentages; 0 stands for a size the RTF does
    // not give. 2500 fiftieths of a percent become 2500 / 50 = 50, stored as -50. An explicit cell
    // width wins over the edges: \clwWidth1500 gives 100 pixels although \cellx3000 would give
    // 200. Padding is taken off before the conversion: 1500 - 75 - 75 = 1350 twips, which are 90
    // pixels. The \docview keywords are taken as written, without conversion and without the
    // padding taken off.
    struct Case
    {
        const char *name;
        QByteArray definition;
        TDVHTMLLength tableWidth;
        TDVHTMLLength cellWidth;
        int cellHeight;
    };
    // 15 twips make a pixel.
    const Case cases[] = {
        {"widths from the boundaries", "\\cellx1500", 0, 100, 0},
        {"widths in twips", "\\trwWidth4500\\trftsWidth3\\trrh300\\clwWidth1500\\clftsWidth3\\cellx3000", 300, 100, 20},
        {"widths in fiftieths of a percent", "\\trwWidth2500\\trftsWidth2\\clwWidth5000\\clftsWidth2\\cellx3000", -50,
         -100, 0},
        {"a negative exact height is ignored", "\\trrh-300\\cellx1500", 0, 100, 0},
        {"padding comes off the cell width",
         "\\trpaddl75\\trpaddfl3\\trpaddr75\\trpaddfr3\\trpaddt75\\trpaddft3\\trpaddb75\\trpaddfb3\\cellx1500", 0, 90,
         0},
        {"the library's own sizes stay as they are",
         "\\trpaddl75\\trpaddfl3\\docviewtbw-40\\docviewcbw123\\docviewcbh45\\cellx1500", -40, 123, 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        const TDVTableItemInfo *table = ImportTable(document, TableRtf(Row(c.definition, {"A"})));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->BestWidth, c.tableWidth);
        EXPECT_EQ(table->GetCell(0, 0)->BestWidth, c.cellWidth);
        EXPECT_EQ(table->GetCell(0, 0)->BestHeight, c.cellHeight);
    }
}

// The width is the distance between the outer edges, not the position of the right one: 3300 - 300
// = 3000 twips, or 200 pixels. Without the option a table whose rows give no width keeps BestWidth
// 0.
TEST(RTFTableImport, WidthFromBoundsAppliesOnlyWithoutAnyWidth)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    options.TableWidthFromBounds = true;
    const TDVTableItemInfo *table =
        ImportTable(document, TableRtf(Row("\\trleft300\\cellx1500\\cellx3300", {"A", "B"})), options);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->BestWidth, 200);
}

TEST(RTFTableImport, SpacingAndBorderWidths)
{
    // 15 twips are one pixel, so these cell borders are the one pixel baseline that the table
    // borders in the cases are compared with.
    const QByteArray cellBorders = "\\clbrdrl\\brdrs\\brdrw15\\clbrdrt\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15"
                                   "\\clbrdrb\\brdrs\\brdrw15";
    struct Case
    {
        const char *name;
        QByteArray definition;
        int cellHSpacing, cellVSpacing, borderWidth, borderHSpacing, borderVSpacing, cellBorderWidth;
    };
    // Cells without spacing are stored with a spacing of -1, not 0. A table border as wide as the
    // cell borders is dropped (width 0), while one of 30 twips against 15 stays with 2 pixels and
    // a border spacing of -1. Spacing of 30 twips on each side is 2 pixels a side and 4 across; 45
    // twips give 3 and 6 in the same way.
    const Case cases[] = {
        {"equal borders without spacing",
         "\\trbrdrl\\brdrs\\brdrw15\\trbrdrt\\brdrs\\brdrw15\\trbrdrr\\brdrs\\brdrw15\\trbrdrb\\brdrs\\brdrw15" +
             cellBorders + "\\cellx1500",
         -1, -1, 0, 0, 0, 1},
        {"a wider table border without spacing",
         "\\trbrdrl\\brdrs\\brdrw30\\trbrdrt\\brdrs\\brdrw30\\trbrdrr\\brdrs\\brdrw30\\trbrdrb\\brdrs\\brdrw30" +
             cellBorders + "\\cellx1500",
         -1, -1, 2, -1, -1, 1},
        {"spacing in twips",
         "\\trspdl30\\trspdfl3\\trspdr30\\trspdfr3\\trspdt45\\trspdft3\\trspdb45\\trspdfb3" + cellBorders +
             "\\cellx1500",
         4, 6, 0, 4, 6, 1},
        {"a negative spacing counts as none", "\\trspdl-30\\trspdfl3\\trspdt-30\\trspdft3\\cellx1500", -1, -1, 0, 0, 0,
         0},
        // Drawn as one line, a double border is as wide as its two lines and the gap between them, a triple one
        // as its three lines and two gaps.
        {"double cell borders", "\\clbrdrl\\brdrdb\\brdrw15\\clbrdrt\\brdrdb\\brdrw15\\cellx1500", -1, -1, 0, -1, -1,
         3},
        {"triple cell borders", "\\clbrdrl\\brdrtriple\\brdrw15\\clbrdrt\\brdrtriple\\brdrw15\\cellx1500", -1, -1, 0,
         -1, -1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        // Two equal rows give the table a line between rows, so that vertical spacing and shared
        // borders have a place to matter.
        const TDVTableItemInfo *table =
            ImportTable(document, TableRtf(Row(c.definition, {"A"}) + Row(c.definition, {"B"})));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->CellHSpacing, c.cellHSpacing);
        EXPECT_EQ(table->CellVSpacing, c.cellVSpacing);
        EXPECT_EQ(table->BorderWidth, c.borderWidth);
        EXPECT_EQ(table->BorderHSpacing, c.borderHSpacing);
        EXPECT_EQ(table->BorderVSpacing, c.borderVSpacing);
        EXPECT_EQ(table->CellBorderWidth, c.cellBorderWidth);
    }
}

// Cells that draw a frame wider than the lines between them: the frame becomes the table's own border when
// the rows give none, so that it is not averaged down to the width of the grid inside.
TEST(RTFTableImport, AFrameDrawnByTheCellsKeepsItsWidth)
{
    // A three by three grid; side(row, col, edge) is the width in twips of that cell side, 0 for none.
    const auto grid = [](const QByteArray &rowKeywords, int outer, int inner, int headerBottom) {
        // Neighbouring cells state their common side twice, once as the right or bottom of one and
        // once as the left or top of the other, both with the inner width.
        QByteArray rtf;
        for (int row = 0; row < 3; ++row) {
            QByteArray definition = rowKeywords;
            for (int col = 0; col < 3; ++col) {
                // A width of 0 leaves the keyword out altogether, so the side counts as not given
                // instead of as a border of no width.
                const auto side = [](const char *name, int width) {
                    return width == 0 ? QByteArray()
                                      : "\\clbrdr" + QByteArray(name) + "\\brdrs\\brdrw" + QByteArray::number(width);
                };
                // The last row is tested first in the choice of the bottom side, so the frame wins
                // there. A header width other than 0 applies to the bottom of row 0 alone; the top
                // of row 1 keeps the inner width, and the two statements of that line then differ.
                definition += side("l", col == 0 ? outer : inner) + side("t", row == 0 ? outer : inner) +
                              side("r", col == 2 ? outer : inner) +
                              side("b", row == 2                   ? outer
                                        : row == 0 && headerBottom ? headerBottom
                                                                   : inner) +
                              "\\cellx" + QByteArray::number(1500 * (col + 1));
            }
            rtf += Row(definition, {"A", "B", "C"});
        }
        return TableRtf(rtf);
    };
    // These row borders have the 40 twips of the frame drawn by the cells. Given together, the two
    // must yield one border of 3 pixels, not a sum of both.
    const QByteArray rowBorders = "\\trbrdrl\\brdrs\\brdrw40\\trbrdrt\\brdrs\\brdrw40\\trbrdrr\\brdrs\\brdrw40"
                                  "\\trbrdrb\\brdrs\\brdrw40";
    struct Case
    {
        const char *name;
        QByteArray rtf;
        int borderWidth, cellBorderWidth;
        bool framed; // all four sides of the table's own border visible
    };
    // 40 twips round to 3 pixels and 10 twips to 1, so the frame stands out and becomes the table
    // border. With one width everywhere, 120 twips, the cells keep their 8 pixels and the table
    // gets no border. A single inner line of 60 twips neither makes a table border nor widens the
    // cell borders beyond 1 pixel.
    const Case cases[] = {
        {"a wide frame of cell borders", grid("", 40, 10, 0), 3, 1, true},
        {"the same frame given by the rows as well", grid(rowBorders, 40, 10, 0), 3, 1, true},
        {"rules above and below as wide as the grid", grid("", 15, 0, 15), 0, 1, false},
        {"one width everywhere", grid("", 120, 120, 0), 0, 8, false},
        {"a wide line inside only", grid("", 10, 10, 60), 0, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        const TDVTableItemInfo *table = ImportTable(document, c.rtf);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->BorderWidth, c.borderWidth);
        EXPECT_EQ(table->CellBorderWidth, c.cellBorderWidth);
        // The visible sides are checked for framed cases alone; the other cases state nothing
        // about VisibleBorders.
        if (c.framed) {
            EXPECT_TRUE(table->VisibleBorders.IsAllEqualTo(true));
        }
    }
}

// Padding, gap and border width are negative here and must come out as 0. A negative length taken
// over as it stands would read as a percentage in some fields and shift the layout in others.
TEST(RTFTableImport, NegativeLengthsCountAsNone)
{
    ImportDocument document;
    const QByteArray definition = "\\trgaph-600\\trspdl30\\trspdfl3\\trpaddl-300\\trpaddfl3"
                                  "\\clbrdrl\\brdrs\\brdrw-30\\cellx1500";
    const TDVTableItemInfo *table = ImportTable(document, TableRtf(Row(definition, {"A"})));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->CellPadding, 0);
    EXPECT_EQ(table->CellBorderWidth, 0);
    // Spacing was given, for the left side, so the result is 0 and not the -1 of a table without
    // spacing.
    EXPECT_EQ(table->CellHSpacing, 0);
}

// Whether the rows' own borders decide the outer sides depends on the first row giving a top
// spacing. It is the presence of the keyword that counts: \trspdt0 has the value 0 and still
// switches the reading on.
TEST(RTFTableImport, OuterBordersFollowTheFirstAndLastRow)
{
    struct Case
    {
        const char *name;
        QByteArray first;
        QByteArray last;
        bool top, left, right, bottom;
    };
    // In the second case the first row names its left border and the last row none, so left is the
    // one side left visible. In the first case the four sides stay visible although the last row
    // names just its bottom border.
    const Case cases[] = {
        {"without top spacing the first row's borders are not read", "\\cellx1500",
         "\\trbrdrb\\brdrs\\brdrw15\\cellx1500", true, true, true, true},
        {"with top spacing they are", "\\trspdt0\\trspdft3\\trbrdrl\\brdrs\\brdrw15\\cellx1500", "\\cellx1500", false,
         true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        const TDVTableItemInfo *table = ImportTable(document, TableRtf(Row(c.first, {"A"}) + Row(c.last, {"B"})));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->VisibleBorders.Top, c.top);
        EXPECT_EQ(table->VisibleBorders.Left, c.left);
        EXPECT_EQ(table->VisibleBorders.Right, c.right);
        EXPECT_EQ(table->VisibleBorders.Bottom, c.bottom);
    }
}

// Cell keywords apply to the next \cellx and are reset after it, so the second cell has its own
// alignment and no background colour.
TEST(RTFTableImport, CellAppearance)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    options.AutoHideTableGridLines = true;
    // The empty entry before the first semicolon is index 0, which makes red index 1 and blue
    // index 2. TColor keeps red in the lowest byte, so red reads 0x0000FF and blue 0xFF0000 in the
    // checks below.
    const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
    const QByteArray definition = "\\trhdr\\clcbpat1\\clvertalc\\clbrdrl\\brdrs\\brdrcf2\\clbrdrr\\brdrs\\brdrcf1"
                                  "\\cellx1500\\clvertalb\\cellx3000";
    const TDVTableItemInfo *table =
        ImportTable(document,
                    TableRtf(colors + Row(definition, {"A", "B"}) + Row(definition, {"C", "D"}) +
                             Row("\\cellx1500\\cellx3000", {"E", "F"})),
                    options);
    ASSERT_NE(table, nullptr);
    // The first two rows carry \trhdr and the third does not, so the count stops at 2.
    EXPECT_EQ(table->HeadingRowCount, 2);
    EXPECT_NE(table->Options & dvtoHideGridLines, 0);
    const TDVTableCellData &first = *table->GetCell(0, 0);
    EXPECT_EQ(first.Color, bv::TColor(0x0000FF));
    EXPECT_EQ(first.VAlign, dvcMiddle);
    // The left side supplies BorderColor (blue) and the right side BorderLightColor (red).
    EXPECT_EQ(first.BorderColor, bv::TColor(0xFF0000));
    EXPECT_EQ(first.BorderLightColor, bv::TColor(0x0000FF));
    EXPECT_TRUE(first.VisibleBorders.Left);
    EXPECT_FALSE(first.VisibleBorders.Top);
    EXPECT_EQ(table->GetCell(0, 1)->VAlign, dvcBottom);
    EXPECT_EQ(table->GetCell(0, 1)->Color, bv::clNone);
    // Two different colours on one cell: the cells keep their light and dark sides.
    EXPECT_EQ(table->CellBorderStyle, dvtbLoweredColor);
}

// Nothing follows the row inside the header group, so the closing brace has to end the table. If
// it stayed open, the row of the body would join it and H and B would land in one table.
TEST(RTFTableImport, TableOfAHeaderEndsWithTheHeader)
{
    ImportDocument document;
    ImportDocument header;
    TDVRTFReaderProperties options;
    // The header goes into a document supplied by the caller, which must exist until the import
    // has returned.
    options.HeaderData = &header;
    const QByteArray body = "{\\header " + Row("\\cellx1000", {"H"}) + "}" + Row("\\cellx1000", {"B"}) + "\\pard End";
    ASSERT_EQ(Import(document, TableRtf(body), options), rtf_ec_OK);
    EXPECT_EQ(Describe(document), (Lines{"<-60>|P|s-60|p0", "End|P|s0|p0"}));
    EXPECT_EQ(Grid(*FindTable(document)), (Lines{"B"}));
    const TDVTableItemInfo *table = FindTable(header);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Grid(*table), (Lines{"H"}));
    EXPECT_EQ(table->Rows->MainDVData, &header);
}

// The cells of a nested row come before its definition: \nestcell ends them, and the
// \nesttableprops group brings the cell edges and \nestrow afterwards. The reader has to hold the
// cell texts until then.
TEST(RTFTableImport, NestedTableGoesIntoItsCell)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    // The \nonesttables group is meant for readers without nested tables. Its \par must be
    // skipped, or an empty paragraph would stand between the nested table and "after".
    const QByteArray body = "\\trowd\\cellx1500\\cellx3000\\pard\\intbl A\\cell "
                            "\\pard\\intbl\\itap2 N1\\nestcell N2\\nestcell"
                            "{\\*\\nesttableprops\\trowd\\cellx500\\cellx1000\\nestrow}{\\nonesttables\\par}"
                            "\\pard\\intbl\\itap1 after\\cell \\trowd\\cellx1500\\cellx3000\\row \\pard End";
    const TDVTableItemInfo *outer = ImportTable(document, TableRtf(body), options);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Grid(*outer), (Lines{"A <-60>/after"}));
    // A cell is a document itself, so FindTable can search it like the outer one.
    const TDVTableItemInfo *inner = FindTable(*outer->GetCell(0, 1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Grid(*inner), (Lines{"N1 N2"}));
    // The nested table belongs to the cell it ended up in, not to the row buffer it was read into.
    EXPECT_EQ(inner->Rows->MainDVData, outer->GetCell(0, 1));
}

// The edge at 2000 in the second row splits the column from 1000 to 3000, and the cell with the
// nested table then spans two columns. If cells are rebuilt or moved for this, the nested rows
// must still refer to the cell that holds them in the end.
TEST(RTFTableImport, NestedTableMovesWithItsCellWhenALaterRowSplitsTheColumn)
{
    ImportDocument document;
    // Nothing stands between the nested table and the outer \cell, and the cell must hold the
    // table alone, with no empty paragraph after it.
    const QByteArray nested = "\\trowd\\cellx1000\\cellx3000\\pard\\intbl A\\cell \\pard\\intbl\\itap2 N\\nestcell"
                              "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}{\\nonesttables\\par}"
                              "\\pard\\intbl\\itap1 \\cell \\row ";
    const TDVTableItemInfo *outer =
        ImportTable(document, TableRtf(nested + Row("\\cellx2000\\cellx3000", {"C", "D"}) + "\\pard End"));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Grid(*outer), (Lines{"A <-60>{1,2} -", "C{1,2} - D"}));
    const TDVTableItemInfo *inner = FindTable(*outer->GetCell(0, 1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Rows->MainDVData, outer->GetCell(0, 1));
}

// Neither table has reached the end of a row, so there is no finished row to make a table from.
// The cell texts must still survive the failed read.
TEST(RTFTableImport, AReadStoppingInsideANestedTableDropsTheOpenTables)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    // The input ends right after a backslash.
    const QByteArray body = "Before\\par \\trowd\\cellx1500\\pard\\intbl A\\cell \\pard\\intbl\\itap2 N\\nestcell "
                            "broken\\";
    // Cutting off the brace that TableRtf adds makes the backslash the last byte. With the brace
    // left in, the two would read as an escaped brace and not as a broken keyword.
    EXPECT_EQ(Import(document, TableRtf(body).chopped(1), options), rtf_ec_EndOfFile);
    EXPECT_EQ(FindTable(document), nullptr);
    // The text read so far stays, as paragraphs.
    EXPECT_EQ(Describe(document), (Lines{"Before|P|s0|p0", "A|P|s0|p0", "N|P|s0|p0", "broken|P|s0|p0"}));
}

TEST(RTFTableImport, TextAfterTheLastRowLeavesTheTable)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    // C is ended by \cell but no \row follows, so it does not form a row. It becomes a paragraph
    // behind the table, followed by D and its bold run, which continues the same paragraph (kind
    // C).
    const QByteArray body =
        Row("\\cellx1000\\cellx2000", {"A", "B"}) + "\\pard\\intbl C\\cell D {\\b bold}\\par" + "\\pard After";
    const TDVTableItemInfo *table = ImportTable(document, TableRtf(body), options);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Grid(*table), (Lines{"A B"}));
    EXPECT_EQ(Describe(document),
              (Lines{"<-60>|P|s-60|p0", "C|P|s0|p0", "D |P|s0|p0", "bold|C|s2|p0", "After|P|s0|p0"}));
}

// Without a \cellx a row has no place in the grid. Its texts move behind the table even when the
// row came first, as A and B do before C; with no defined row at all, no table is made.
TEST(RTFTableImport, RowsWithoutCellDefinitionsKeepTheirTextAfterTheTable)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        Lines grid;
        Lines document;
    };
    const Case cases[] = {
        {"beside a defined row",
         Row("", {"A", "B"}) + Row("\\cellx1000", {"C"}),
         {"C"},
         {"<-60>|P|s-60|p0", "A|P|s0|p0", "B|P|s0|p0", "End|P|s0|p0"}},
        {"alone", Row("", {"A"}), {}, {"A|P|s0|p0", "End|P|s0|p0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TDVRTFReaderProperties options;
        // Import is used here because ImportTable returns nullptr both for a failed read and for a
        // document without a table, and the second is an expected result in this test.
        ASSERT_EQ(Import(document, TableRtf(c.body + "\\pard End"), options), rtf_ec_OK);
        const TDVTableItemInfo *table = FindTable(document);
        EXPECT_EQ(table != nullptr ? Grid(*table) : Lines{}, c.grid);
        EXPECT_EQ(Describe(document), c.document);
    }
}

// A "!" after the kind marks an item that starts a new page. The table item can carry the break
// itself, but a break inside the last cell is passed on to the paragraph after the table.
TEST(RTFTableImport, PageBreaksAroundTables)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        Lines expected;
    };
    const Case cases[] = {
        {"a break before the table",
         "\\page " + Row("\\cellx1500", {"A"}) + "\\pard After",
         {"<-60>|P!|s-60|p0", "After|P|s0|p0"}},
        {"a break in the last cell comes after the table",
         Row("\\cellx1500", {"A\\page "}) + "\\pard After",
         {"<-60>|P|s-60|p0", "After|P!|s0|p0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TDVRTFReaderProperties options;
        ASSERT_EQ(Import(document, TableRtf(c.body), options), rtf_ec_OK);
        EXPECT_EQ(Describe(document), c.expected);
    }
}

// The edges run from 1000 to 3990 twips in steps of 10, too far apart to fall together. With the
// left edge they would make 300 columns, more than the 256 allowed, so columns have to be joined.
TEST(RTFTableImport, ColumnsAreBoundedWhenEveryRowHasNewBoundaries)
{
    QByteArray body;
    const int rowCount = 300;
    // The pointers taken with data() belong to temporaries that live until the end of the whole
    // statement, long enough for Row to copy the text.
    for (int i = 0; i < rowCount; ++i)
        body += Row("\\cellx" + QByteArray::number(1000 + 10 * i), {QByteArray("R" + QByteArray::number(i)).data()});
    ImportDocument document;
    const TDVTableItemInfo *table = ImportTable(document, TableRtf(body + "\\pard End"));
    ASSERT_NE(table, nullptr);
    EXPECT_LE(table->Rows->GetColCount(), 256);
    ASSERT_EQ(table->Rows->Count(), rowCount);
    // Every row keeps its text in a cell of its own.
    for (int row = 0; row < rowCount; ++row) {
        // Each row has a single cell starting at the left edge, so its text is in column 0 however
        // the columns were joined.
        const TDVTableCellData *cell = table->GetCell(row, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(TextOf(*cell), "R" + std::to_string(row));
    }
}

} // namespace
} // namespace dv
