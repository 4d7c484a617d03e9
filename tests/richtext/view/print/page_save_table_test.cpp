/*
 * Prints documents of numbered paragraphs around a table, saves single pages in four formats and
 * compares the result with what those pages draw. A test adds its content, calls FormatPages once,
 * and only then reads page counts, printed parts or saved pages. The drawn tokens are the
 * reference for the saved text, while the table's printed parts are the reference for row ranges.
 * Two tests also read a saved page back through the RTF importer and parse its XHTML with libxml2,
 * so structure is checked as well as words.
 */
#include "../rtfimport/rtf_table_test_helpers.h"
#include "print_test_fixture.h"

#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/writers/html_css_writer.h"
#include "richtext/model/writers/html_font_writer.h"
#include "richtext/model/writers/html_page_settings.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/save_range.h"
#include "richtext/model/writers/text_writer.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_page_split.h"

#include <QBuffer>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {
namespace {

using dv_test::NormalStyle;
using dv_test::Tokens;

// An HTML page from its body on (the head names the XHTML namespace, "www.w3.org").
QByteArray Body(const QByteArray &page)
{
    // "w3" in that name has the same shape as a numbered word, so the head is cut off before
    // tokens are compared. Without a "<body" the index is -1 and mid returns the whole page.
    return page.mid(page.indexOf("<body"));
}

// The table rows among tokens: the row number of each "Q<row>x0".
std::vector<int> RowsOf(const QStringList &tokens)
{
    std::vector<int> rows;
    // Anchoring on column 0 gives one entry for a row however many columns it has: "Q12x0" adds
    // 12, "Q12x1" adds nothing. A heading row repeated on a page is listed where it is repeated.
    static const QRegularExpression firstCell(R"(^Q(\d+)x0$)");
    for (const QString &token : tokens)
        if (const auto match = firstCell.match(token); match.hasMatch())
            rows.push_back(match.captured(1).toInt());
    return rows;
}

// What a page holds in each format the library writes.
struct SavedPage
{
    QByteArray RTF;
    QByteArray CSSHTML;
    QByteArray FontHTML;
    QByteArray Text;
};

// The "tr" elements of an XHTML page read with libxml2 (which must find it well-formed), counted at every
// nesting depth of tables, outermost first.
struct ParsedRows
{
    bool WellFormed = false;
    std::vector<int> RowsPerDepth;
};

// Walks a sibling list and recurses into children; depth is the number of "table" elements around
// node. A "tr" must lie inside a table, since its count is stored at depth - 1.
void CountRows(xmlNode *node, int depth, ParsedRows &parsed)
{
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string name = reinterpret_cast<const char *>(node->name);
        // A separate variable keeps the deeper level to the table's own children; siblings that
        // follow the table are still counted at depth.
        int inner = depth;
        if (name == "table")
            ++inner;
        if (name == "tr") {
            // Growing to depth fills the new levels with zero, so the count can be incremented
            // directly.
            if (static_cast<int>(parsed.RowsPerDepth.size()) < depth)
                parsed.RowsPerDepth.resize(depth);
            ++parsed.RowsPerDepth[depth - 1];
        }
        CountRows(node->children, inner, parsed);
    }
}

ParsedRows ParseXHTML(const QByteArray &page)
{
    ParsedRows parsed;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    // The options forbid network access and silence libxml2's own messages; failure shows only in
    // the result. Without a recovery option, malformed input gives a null document.
    xmlDocPtr document = xmlCtxtReadMemory(context, page.constData(), static_cast<int>(page.size()), "page.xhtml",
                                           nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // The flag has to be read before the context is freed. The document is separate from the
    // context and outlives it, until the rows are counted.
    parsed.WellFormed = document != nullptr && context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (document != nullptr)
        CountRows(xmlDocGetRootElement(document), 0, parsed);
    xmlFreeDoc(document);
    return parsed;
}

// A document of numbered-word paragraphs around a table whose cells hold "Q<row>x<col>", printed on pages of the
// print fixture; each page is saved alone as RTF, HTML of both writers and plain text.
class PageSaveTableTest : public dv_test::PrintFixture
{
protected:
    // count paragraphs of numbered words, each a few words longer than the one before.
    void AddParagraphs(int count)
    {
        // Paragraphs get 30, 33, 36... words. FWordNo runs on between calls, so words stay unique
        // in the document: after AddParagraphs(5) has used w0 to w179, the next call starts at
        // w180.
        for (int p = 0; p < count; ++p) {
            QByteArray text;
            for (int w = 0; w < 30 + 3 * p; ++w)
                text += "w" + QByteArray::number(FWordNo++) + ' ';
            Data().AddTextItem(text.trimmed(), NormalStyle, 0);
        }
    }

    // The returned reference stays valid after the move, because only ownership of the heap object
    // passes to the document. Callers use it to change the table before formatting.
    TDVTableItemInfo &AddTable(int rowCount, int colCount)
    {
        auto owned = std::make_unique<TDVTableItemInfo>(rowCount, colCount, &Data());
        TDVTableItemInfo &table = *owned;
        table.CellPadding = 3;
        table.BorderWidth = 1;
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < colCount; ++c) {
                TDVTableCellData &cell = *table.GetCell(r, c);
                cell.Clear();
                cell.AddTextItem("Q" + QByteArray::number(r) + "x" + QByteArray::number(c), NormalStyle, 0);
            }
        // The count before the insertion is the index the appended table will get. A second call
        // would make PrintedTable look for the newer table.
        TableItemNo = Data().GetItemCount();
        Data().AddItem(QByteArray(), std::move(owned));
        return table;
    }

    // The table's printing draw item.
    const TDVTablePrintInfo &PrintedTable()
    {
        // Needs FormatPages to have run, as draw items are looked up by item number. A draw item
        // of another type makes the reference cast throw std::bad_cast instead of returning null.
        for (int d = 0; d < Main().DrawItemCount(); ++d)
            if (Main().DrawItem(d).ItemNo == TableItemNo)
                return dynamic_cast<const TDVTablePrintInfo &>(Main().DrawItem(d));
        throw std::runtime_error("the table has no printing draw item");
    }

    // Runs one writer on a memory buffer. A writer that reports failure fails the test without
    // stopping it, and whatever it wrote is still returned.
    static QByteArray Written(const std::function<bool(QIODevice &)> &write)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(write(buffer));
        return data;
    }

    SavedPage Save(int pageNo)
    {
        // The page number travels through the document data, not through the writers' arguments,
        // and remains set afterwards. The range kind tells the writers to use it: RTF and text
        // take it as an argument, HTML from the settings.
        Main().SavePageNo = pageNo;
        TDVHTMLPageSettings settings;
        settings.RangeKind = TDVSaveRange::PageKind;
        SavedPage page;
        page.RTF = Written([this](QIODevice &stream) {
            return SaveRTFRangeToStream(Main(), stream, {}, TDVSaveRange::PageKind, bv::clWindow);
        });
        page.CSSHTML = Written([&](QIODevice &stream) {
            // Each HTML writer gets its own context, so nothing carries over between them. XHTML
            // output is requested here because ParseXHTML reads this page as XML.
            TDVHTMLSaveContext context;
            context.Options = dvsoXHTML | dvsoUTF8;
            return SaveHTMLToStreamEx(Main(), stream, settings, context);
        });
        page.FontHTML = Written([&](QIODevice &stream) {
            TDVHTMLSaveContext context;
            return SaveHTMLToStream(Main(), stream, settings, context);
        });
        page.Text = Written([this](QIODevice &stream) {
            return SaveTextRangeToStream(Main(), {}, stream, 80, TDVSaveRange::PageKind, false, false, false);
        });
        return page;
    }

    // Every page saved alone holds, in each format, the words and cells it draws, in order.
    void ExpectEveryPageSavesWhatItDraws()
    {
        // Pages count from 1. Comparing whole token lists catches missing, extra and reordered
        // words alike. The fatal assertion on an empty page leaves only this helper; the calling
        // test goes on.
        for (int pageNo = 1; pageNo <= Print.PagesCount(); ++pageNo) {
            SCOPED_TRACE("page " + std::to_string(pageNo));
            const QStringList drawn = DrawnTokens(pageNo);
            ASSERT_FALSE(drawn.isEmpty());
            const SavedPage page = Save(pageNo);
            EXPECT_EQ(Tokens(page.RTF), drawn);
            EXPECT_EQ(Tokens(Body(page.CSSHTML)), drawn);
            EXPECT_EQ(Tokens(Body(page.FontHTML)), drawn);
            EXPECT_EQ(Tokens(page.Text), drawn);
        }
    }

    // The rows of each printed part of the table.
    std::vector<std::vector<int>> PartRows()
    {
        // A part covers the consecutive rows from StartRow, so StartRow 20 with RowCount 3 gives
        // 20, 21, 22. Repeated heading rows are not added, so the lists match PageRows only for
        // tables without them.
        const TDVTablePrintInfo &print = PrintedTable();
        std::vector<std::vector<int>> parts;
        for (int i = 0; i < print.PartsList.Count(); ++i) {
            const auto &part = static_cast<const TDVTablePrintPart &>(*print.PartsList.GetPart(i));
            std::vector<int> rows;
            for (int r = part.StartRow; r < part.StartRow + part.RowCount; ++r)
                rows.push_back(r);
            parts.push_back(rows);
        }
        return parts;
    }

    // The table rows of each page that has some, as its saved RTF holds them.
    std::vector<std::vector<int>> PageRows()
    {
        // Pages without table rows are skipped, which lines the entries up with the printed parts
        // when each part has its own page.
        std::vector<std::vector<int>> pages;
        for (int pageNo = 1; pageNo <= Print.PagesCount(); ++pageNo)
            if (const std::vector<int> rows = RowsOf(Tokens(Save(pageNo).RTF)); !rows.empty())
                pages.push_back(rows);
        return pages;
    }

    // Stays -1 until AddTable runs, which matches no item.
    int TableItemNo = -1;

private:
    int FWordNo = 0;
};

TEST_F(PageSaveTableTest, EachPageOfATableCutOverPagesSavesTheRowsItDraws)
{
    AddParagraphs(5);
    AddTable(60, 2);
    AddParagraphs(5);
    ASSERT_TRUE(FormatPages());
    ASSERT_GE(PrintedTable().PartsList.Count(), 4);
    ExpectEveryPageSavesWhatItDraws();
    const std::vector<std::vector<int>> rows = PageRows();
    // Equality here means that no row is lost, doubled or moved to a neighbouring page at a cut.
    EXPECT_EQ(rows, PartRows());
    // The first and the last page hold body text only.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(Save(1).RTF.contains("w0 "));
    EXPECT_TRUE(RowsOf(Tokens(Save(1).RTF)).empty());
    EXPECT_TRUE(RowsOf(Tokens(Save(Print.PagesCount()).RTF)).empty());
}

TEST_F(PageSaveTableTest, ATableAloneBeginsItsFirstPageWithItsFirstPart)
{
    // With no paragraph before it, the table's first part has to open page 1 itself, unlike in the
    // other tests.
    AddTable(60, 2);
    ASSERT_TRUE(FormatPages());
    ASSERT_GE(PrintedTable().PartsList.Count(), 4);
    ExpectEveryPageSavesWhatItDraws();
    EXPECT_EQ(PageRows(), PartRows());
    // The first page draws its part where the table stands, inside the printable area.
    const std::vector<dv_test::TDrawnText> drawn = DrawPage(1);
    ASSERT_FALSE(drawn.empty());
    for (const dv_test::TDrawnText &text : drawn) {
        EXPECT_GE(text.Top, Margins.Top) << text.Text.constData();
        EXPECT_LT(text.Top, PageHeight - Margins.Bottom) << text.Text.constData();
    }
}

TEST_F(PageSaveTableTest, APageOfTableRowsReadsBackAsThatTableAndParsesAsXML)
{
    AddParagraphs(2);
    AddTable(60, 2);
    AddParagraphs(2);
    ASSERT_TRUE(FormatPages());
    const TDVTablePrintInfo &print = PrintedTable();
    ASSERT_GE(print.PartsList.Count(), 3);
    // A page in the middle of the table: its part's rows and nothing else.
    const auto &middle = static_cast<const TDVTablePrintPart &>(*print.PartsList.GetPart(1));
    // Zero means not found. Parts count from 0, so firstPart 1 marks a page opening with the
    // second part; with at least three parts, the table both precedes and follows that page.
    int pageNo = 0;
    for (int p = 1; p <= Print.PagesCount() && pageNo == 0; ++p) {
        int first = 0, firstPart = 0, last = 0;
        Main().GetDrawItemsRange(p, first, firstPart, last);
        if (firstPart == 1)
            pageNo = p;
    }
    ASSERT_GT(pageNo, 0);
    const SavedPage page = Save(pageNo);

    testing::ImportDocument imported;
    const TDVTableItemInfo *table = testing::ImportTable(imported, page.RTF);
    ASSERT_NE(table, nullptr) << page.RTF.toStdString();
    std::vector<std::string> expected;
    for (int r = middle.StartRow; r < middle.StartRow + middle.RowCount; ++r)
        expected.push_back("Q" + std::to_string(r) + "x0 Q" + std::to_string(r) + "x1");
    // The importer must rebuild exactly the part's rows, two cells each, such as "Q20x0 Q20x1" for
    // row 20. Surrounding text or a neighbouring row would break the match.
    EXPECT_EQ(testing::Grid(*table), expected);

    const ParsedRows parsed = ParseXHTML(page.CSSHTML);
    EXPECT_TRUE(parsed.WellFormed) << page.CSSHTML.toStdString();
    // The braces make a vector with the single element RowCount, not one of that length. A nested
    // or wrapping table with rows would add a second depth and fail.
    EXPECT_EQ(parsed.RowsPerDepth, std::vector<int>{middle.RowCount});
}

TEST_F(PageSaveTableTest, RepeatedHeadingRowsAndNestedTablesAreSavedAsTheirPagesDrawThem)
{
    AddParagraphs(1);
    TDVTableItemInfo &table = AddTable(40, 2);
    table.HeadingRowCount = 1;
    // Row 25 holds a nested table in its second cell.
    TDVTableCellData &cell = *table.GetCell(25, 1);
    // The nested table is built with the cell as its parent data, since that cell will own it. The
    // cell is not cleared, so "Q25x1" stays in front of the nested table.
    auto inner = std::make_unique<TDVTableItemInfo>(2, 2, &cell);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // The "N" prefix keeps nested cells out of RowsOf, which accepts only "Q" tokens.
            inner->GetCell(r, c)->Clear();
            inner->GetCell(r, c)->AddTextItem("N" + QByteArray::number(r) + "x" + QByteArray::number(c), NormalStyle,
                                              0);
        }
    cell.AddItem(QByteArray(), std::move(inner));
    AddParagraphs(1);
    ASSERT_TRUE(FormatPages());
    ASSERT_GE(PrintedTable().PartsList.Count(), 3);
    ExpectEveryPageSavesWhatItDraws();

    int pagesWithNested = 0;
    for (int pageNo = 1; pageNo <= Print.PagesCount(); ++pageNo) {
        SCOPED_TRACE("page " + std::to_string(pageNo));
        const SavedPage page = Save(pageNo);
        const std::vector<int> rows = RowsOf(Tokens(page.RTF));
        // Every page with table rows begins them with the heading row, which its printed part repeats.
        if (!rows.empty()) {
            // On the first part this is row 0 itself; on later parts it is the repeated heading.
            EXPECT_EQ(rows.front(), 0);
        }
        const bool holdsRow25 = std::find(rows.begin(), rows.end(), 25) != rows.end();
        // "N1x1" is the last nested cell, so finding it exactly on the page with row 25 shows the
        // nested table neither leaks to other pages nor loses its end.
        EXPECT_EQ(page.RTF.contains("N1x1"), holdsRow25);
        if (!holdsRow25)
            continue;
        ++pagesWithNested;
        testing::ImportDocument imported;
        const TDVTableItemInfo *read = testing::ImportTable(imported, page.RTF);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Rows->Count(), static_cast<int>(rows.size()));
        const ParsedRows parsed = ParseXHTML(page.CSSHTML);
        EXPECT_TRUE(parsed.WellFormed);
        // Outer rows include the repeated heading and come first, then the two nested rows: 20
        // rows on the page would give {20, 2}.
        EXPECT_EQ(parsed.RowsPerDepth, (std::vector<int>{static_cast<int>(rows.size()), 2}));
    }
    // Row 25 must be on exactly one page. This also proves that the nested checks above ran at
    // all.
    EXPECT_EQ(pagesWithNested, 1);
}

} // namespace
} // namespace dv
