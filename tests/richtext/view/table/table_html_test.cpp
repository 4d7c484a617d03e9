/*
 * Checks how a table is written as HTML and as plain text. The HTML tests build a small table,
 * change a few properties, save it through TableHTML and compare either the whole output or just
 * the first tag of a kind. The same property may appear as an attribute or as a style, depending
 * on the CSS flag and the option bits. The text test covers the separators around merged cells, in
 * both single-byte and two-byte output.
 */
#include "table_test_document.h"

#include "platform/sys_color.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/html_save_context.h"
#include "richtext/view/table/table_cell_data.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

class HTMLTableDocument : public testing::TableTestDocument
{
public:
    // Fixed system colours make the expected strings independent of the machine; the window
    // colour, for one, is written as #ffffff.
    HTMLTableDocument() { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
};

// Saves one table with a fresh context and returns the bytes. The bullet list is passed by
// pointer, so it has to live until SaveHTML returns.
QByteArray TableHTML(HTMLTableDocument &document, const TDVTableItemInfo &table, bool css, uint16_t options = 0)
{
    QByteArray html;
    QBuffer buffer(&html);
    buffer.open(QIODevice::WriteOnly);
    TDVHTMLBulletList bullets;
    TDVHTMLSaveContext context;
    context.CSS = css;
    context.Options = options;
    context.Bullets = &bullets;
    table.SaveHTML(buffer, &document, 0, QByteArray(), context);
    return html;
}

// Gives the cell both a picture and a file name. The cases using it set dvsoUseItemImageFileNames,
// and the name is what they expect in the output.
void PictureInFirstCell(TDVTableItemInfo &table)
{
    TBitmap picture;
    picture.SetSize(2, 2);
    table.GetCell(0, 0)->SetBackgroundImage(&picture);
    table.GetCell(0, 0)->SetBackgroundImageFileName("pics/back.png");
}

// Cuts from "<" plus the name to the next ">", both included: a tag "<tr>" found at 20 ends at 23,
// which gives 23 + 1 - 20 = 4 characters. It returns an empty array if the tag is missing. The
// name is matched as a prefix, and a ">" inside an attribute value would end the result early.
QByteArray FirstTag(const QByteArray &html, const char *tag)
{
    const qsizetype start = html.indexOf(QByteArray("<") + tag);
    return start < 0 ? QByteArray() : html.mid(start, html.indexOf('>', start) + 1 - start);
}

TEST(TableHTMLTest, DefaultTableIsWrittenWithAttributesOfThePlainWriter)
{
    HTMLTableDocument document;
    const TDVTableItemInfo *table = document.AddTable(1, 2);

    // Neither cell holds text, so each is filled with a line break. With CSS off the colour is
    // written as a bgcolor attribute.
    EXPECT_EQ(TableHTML(document, *table, false), QByteArray("<table border=0 cellpadding=1 cellspacing=2 "
                                                             "bgcolor=\"#ffffff\">\r\n"
                                                             "<tr valign=top>\r\n"
                                                             "<td><br>\r\n</td>\r\n"
                                                             "<td><br>\r\n</td>\r\n"
                                                             "</tr>\r\n"
                                                             "</table>\r\n"));
}

TEST(TableHTMLTest, AttributesAndStylesFollowTheTableAndItsCells)
{
    // Each case changes a one-row table of three cells and names the tag to compare. In the two
    // cases with a zero border, cells have a border but the table has none: border=1 gives the
    // cells their lines in HTML, and the border-width of 0px takes the outer frame away again.
    struct Case
    {
        const char *Name;
        std::function<void(TDVTableItemInfo &)> Set;
        bool CSS;
        uint16_t Options;
        const char *Tag;
        QByteArray Expected;
    };
    const auto nothing = [](TDVTableItemInfo &) {};
    const Case cases[] = {
        {"zero border in CSS", [](TDVTableItemInfo &t) { t.CellBorderWidth = 1; }, true, 0, "table",
         "<table border=1 cellpadding=1 cellspacing=2 style=\"border-width: 0px; background-color: #ffffff;\">"},
        {"zero border in XHTML", [](TDVTableItemInfo &t) { t.CellBorderWidth = 1; }, true, dvsoXHTML, "table",
         "<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" "
         "style=\"border-width: 0px; background-color: #ffffff;\">"},
        {"percent width and colours",
         [](TDVTableItemInfo &t) {
             // Negative means percent, so -40 is written as width="40%". The value is quoted even
             // outside XHTML because of its percent sign.
             t.BestWidth = -40;
             // A raised coloured border needs two colours: BorderLightColor becomes
             // bordercolorlight and BorderColor becomes bordercolordark.
             t.BorderStyle = dvtbRaisedColor;
             t.BorderColor = bv::clRed;
             t.BorderLightColor = bv::clBlue;
             // With no colour set, bgcolor is left out altogether.
             t.Color = bv::clNone;
         },
         false, 0, "table",
         "<table width=\"40%\" border=0 cellpadding=1 bordercolorlight=\"#0000ff\" bordercolordark=\"#ff0000\" "
         "cellspacing=2>"},
        {"hidden sides",
         [](TDVTableItemInfo &t) {
             t.BorderWidth = 2;
             // HTML attributes cannot hide single sides, so they go into a style even though CSS
             // is false; dvsoUseStyleSheets permits that.
             t.VisibleBorders.Top = false;
             t.VisibleBorders.Left = false;
             // Negative spacing makes neighbouring borders overlap. It is written as it stands in
             // cellspacing, and border-collapse is added to the style.
             t.CellHSpacing = -3;
             t.CellVSpacing = -3;
         },
         false, dvsoUseStyleSheets, "table",
         "<table border=2 cellpadding=1 cellspacing=-3 bgcolor=\"#ffffff\" style=\"background-color: #ffffff; "
         "border-collapse: collapse; border-top: none; border-left: none;\">"},
        {"colspan of three", [](TDVTableItemInfo &t) { t.Rows->MergeCells(0, 0, false, true, 1, 3); }, false, 0, "td",
         "<td colspan=3>"},
        {"single cell", nothing, false, 0, "td", "<td>"},
        {"cell colour as the table's", [](TDVTableItemInfo &t) { t.GetCell(0, 0)->Color = bv::clWindow; }, true, 0,
         "td", "<td>"},
        {"cell colour of its own", [](TDVTableItemInfo &t) { t.GetCell(0, 0)->Color = bv::clRed; }, false, 0, "td",
         "<td bgcolor=\"#ff0000\">"},
        {"cell colour in CSS", [](TDVTableItemInfo &t) { t.GetCell(0, 0)->Color = bv::clRed; }, true, 0, "td",
         "<td style=\"background-color: #ff0000;\">"},
        {"cell sizes and alignment",
         [](TDVTableItemInfo &t) {
             t.GetCell(0, 0)->BestWidth = 120;
             // Height follows the same rule as width: 120 is pixels and -10 becomes "10%".
             t.GetCell(0, 0)->BestHeight = -10;
             t.GetCell(0, 0)->VAlign = dvcBottom;
         },
         false, 0, "td", "<td width=120 height=\"10%\" valign=bottom>"},
        {"cell sizes in XHTML style", [](TDVTableItemInfo &t) { t.GetCell(0, 0)->BestWidth = 120; }, true, dvsoXHTML,
         "td", "<td style=\"width: 120px;\">"},
        {"cell borders",
         [](TDVTableItemInfo &t) {
             t.CellBorderWidth = 2;
             t.CellBorderStyle = dvtbColor;
             t.GetCell(0, 0)->BorderColor = bv::clRed;
             // The hidden side comes last in the style, because a later border-bottom overrides
             // what border-width and border-color set for that side.
             t.GetCell(0, 0)->VisibleBorders.Bottom = false;
         },
         true, 0, "td", "<td style=\"border-width: 2px; border-color: #ff0000; border-bottom: none;\">"},
        {"cell picture by file name", PictureInFirstCell, false, dvsoUseItemImageFileNames, "td",
         "<td background=\"pics/back.png\">"},
        {"cell picture by file name in CSS", PictureInFirstCell, true, dvsoUseItemImageFileNames, "td",
         "<td style=\"background-image: url('pics/back.png');\">"},
        {"centred table picture in CSS",
         [](TDVTableItemInfo &t) {
             // The table's picture goes through a background object, which also carries the
             // centred style that becomes background-position and background-repeat.
             TBitmap picture;
             picture.SetSize(2, 2);
             t.Background = std::make_unique<TDVBackground>(false);
             t.Background->SetImage(picture, dvpaDoNothing, nullptr);
             t.Background->SetItemBackgroundStyle(dvbsCentered);
             t.BackgroundImageFileName = "t.png";
         },
         true, dvsoUseItemImageFileNames, "table",
         "<table border=0 cellpadding=1 cellspacing=2 style=\"background-position: center center; "
         "background-repeat: no-repeat; background-image: url('t.png'); background-color: #ffffff;\">"},
        {"row alignment", [](TDVTableItemInfo &t) { t.Rows->GetRow(0)->VAlign = dvcMiddle; }, false, 0, "tr",
         "<tr valign=middle>"},
        {"row without alignment", [](TDVTableItemInfo &t) { t.Rows->GetRow(0)->VAlign = dvcVDefault; }, false, 0, "tr",
         "<tr>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new document for each case, so that properties set by one cannot show up in the next.
        HTMLTableDocument document;
        TDVTableItemInfo *table = document.AddTable(1, 3);
        c.Set(*table);
        EXPECT_EQ(FirstTag(TableHTML(document, *table, c.CSS, c.Options), c.Tag), c.Expected);
    }
}

TEST(TableHTMLTest, EmptyCellsBecomeLineBreaksAndOthersTheirDocument)
{
    HTMLTableDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    table->GetCell(0, 1)->SetItemTextRaw(0, "word");

    const QByteArray xhtml = TableHTML(document, *table, true, dvsoXHTML);
    EXPECT_TRUE(xhtml.contains("<td><br />\r\n</td>")) << xhtml.toStdString();
    const QByteArray plain = TableHTML(document, *table, false);
    // Only the last cell is examined, because the first one is empty and rightly contains a line
    // break.
    const qsizetype secondCell = plain.lastIndexOf("<td>");
    EXPECT_TRUE(plain.mid(secondCell).contains("word"));
    EXPECT_FALSE(plain.mid(secondCell).contains("<br>"));
    // A cell's document is embedded in the table, so it must come without the page frame that a
    // document saved on its own would have.
    EXPECT_FALSE(plain.contains("<html")) << plain.toStdString();
    EXPECT_FALSE(plain.contains("<body"));
}

TEST(TableTextTest, CellsAreSeparatedByTheTableSeparatorsAlsoAcrossMergedSlots)
{
    HTMLTableDocument document;
    TDVTableItemInfo *table = document.AddTable(2, 2);
    table->TextColSeparator = "|";
    table->TextRowSeparator = "#";
    table->GetCell(0, 0)->SetItemTextRaw(0, "a");
    table->GetCell(0, 1)->SetItemTextRaw(0, "b");
    table->GetCell(1, 0)->SetItemTextRaw(0, "c");
    // The merged cell spans both columns of the lower row, which leaves slot (1, 1) covered.
    table->Rows->MergeCells(1, 0, false, true, 1, 2);

    QByteArray text;
    table->AsText(80, &document, text, false, false, 0, QByteArray());
    // A covered slot still gets its column separator, hence "c|" before the row separator. The
    // last row ends with a row separator too.
    EXPECT_EQ(text, QByteArray("a|b#c|#"));

    // The same variable is passed again, and the check below holds only if the earlier text is
    // replaced and not appended to.
    table->AsText(80, &document, text, true, false, 0, QByteArray());
    // Two bytes for each character, low byte first: 7 characters make 14 bytes. The length is
    // given because the constructor would otherwise stop at the first zero byte.
    EXPECT_EQ(text, QByteArray("a\0|\0b\0#\0c\0|\0#\0", 14));
}

} // namespace
} // namespace dv
