// Files as other programs write them, imported whole: the text the document shows (list numbers, table
// cells and all) must be the text those programs show for them.

#include "import_test_document.h"
#include "rtf_table_test_helpers.h"

#include "platform/canvas.h"
#include "platform/symbol_font.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/text_writer.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::AddingOptions;
using testing::Grid;
using testing::Import;
using testing::ImportDocument;

QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(BV_SOURCE_DIR "/tests/fixtures/rtf/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

// The items of document that are of kind T, in their order.
template <class T> std::vector<const T *> ItemsOfKind(const TCustomDVData &document)
{
    std::vector<const T *> items;
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (const auto *item = dynamic_cast<const T *>(document.GetItem(i)))
            items.push_back(item);
    return items;
}

// The RTF the library writes for document (empty when writing failed).
QByteArray WrittenRTF(ImportDocument &document)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveRTFToStream(document, buffer, QByteArray(), false, bv::clWhite));
    return rtf;
}

// The document as plain text, list numbers included; paragraphs and table cells end with a line feed.
QString ShownText(ImportDocument &document)
{
    QByteArray raw;
    QBuffer buffer(&raw);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SaveTextToStream(document, QByteArray(), buffer, 80, false, false, true, false));
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

struct FixtureCase
{
    const char *file;
    uint8_t result;
    QString shown;
};

void ExpectShown(const FixtureCase &c, TDVRTFReaderProperties options)
{
    SCOPED_TRACE(c.file);
    ImportDocument document;
    EXPECT_EQ(Import(document, Fixture(c.file), options), c.result);
    EXPECT_EQ(ShownText(document).toStdString(), c.shown.toStdString());
}

TEST(RTFImportFixtures, DeepNestingKeepsEveryGroupsText)
{
    // 3,000 nested groups in the middle, and a tail of groups the writer never closed.
    ExpectShown({"deep_groups.rtf", rtf_ec_UnmatchedBrace,
                 QStringLiteral("First sentence.\nSecond sentence.\nThird sentence.\nLast words.")},
                AddingOptions());
}

TEST(RTFImportFixtures, ListsNumberInDocumentOrderThroughTables)
{
    const FixtureCase cases[] = {
        // Two items before a table, three in its cells, one after it.
        {"list_through_table.rtf", rtf_ec_OK,
         QStringLiteral("1. one\n2. two\n3. three\n4. four\n5. five\n\n6. six\nafter the list")},
        // Items only in cells, one of them in a table nested in a cell, and one after the table.
        {"list_in_cells.rtf", rtf_ec_OK,
         QStringLiteral("Steps:\n1. alpha\n2. beta\n3. gamma\n4. delta\n\n5. epsilon\n6. zeta\n\n7. eta")},
    };
    for (const FixtureCase &c : cases)
        ExpectShown(c, AddingOptions());
}

// Word 95 numbering given in a group that closes before the paragraph ends still numbers the paragraph.
TEST(RTFImportFixtures, NumberingOfAGroupClosedBeforeTheParagraphEnds)
{
    ExpectShown(
        {"pn_in_closed_group.rtf", rtf_ec_OK, QStringLiteral("1. First item\n2. Second item\nPlain paragraph.")},
        AddingOptions());
}

TEST(RTFImportFixtures, WordListOverrideStartsOnceAtItsStartValue)
{
    ExpectShown({"list_override_start.rtf", rtf_ec_OK, QStringLiteral("4. fourth\n5. fifth\n6. sixth")},
                AddingOptions());
}

TEST(RTFImportFixtures, SectionBreakEndsTheParagraph)
{
    ExpectShown({"section_break.rtf", rtf_ec_OK, QStringLiteral("item 1\nitem 2\nitem 3\nitem 4\nitem 5")},
                AddingOptions());
}

// Sections closed after their last \par (and after a table) add no empty paragraph, and a paragraph that
// asks for a new page before it (\pagebb) starts one.
TEST(RTFImportFixtures, SectionsAfterAParagraphMarkAndPageBreaksBefore)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("section_ends_after_paragraph_mark.rtf"), options), rtf_ec_OK);
    // (The text form ends a table with an empty line of its own.)
    EXPECT_EQ(ShownText(document).toStdString(), "Before the columns.\nColumn one.\nColumn two.\nOn a new page.\n"
                                                 "A1\n\nAfter the table, on the same page.");
    std::vector<std::string> pageStarts;
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (document.GetItem(i)->GetPageBreakBefore())
            pageStarts.push_back(document.GetItemTextA(i).toStdString());
    EXPECT_EQ(pageStarts, std::vector<std::string>{"On a new page."});
}

// A page number in the body text shows the number of its page; the header, which repeats on every page,
// is not read here.
TEST(RTFImportFixtures, PageNumbersInTheTextShowTheirPage)
{
    ExpectShown({"chpgn_body.rtf", rtf_ec_OK, QStringLiteral("Table 1 (Page 1)\nTable 2 (Page 2)")}, AddingOptions());
}

TEST(RTFImportFixtures, FootnoteMarksShowTheirNumbers)
{
    ExpectShown({"footnotes.rtf", rtf_ec_OK, QStringLiteral("Claim1 and counter-claim2.")}, AddingOptions());
}

// A PNG graphic class such as a host registers.
class TFixturePNG : public TGraphic
{
public:
    static const TGraphicClass &ClassInfo()
    {
        static const TGraphicClass info{"TFixturePNG", [] { return std::unique_ptr<TGraphic>(new TFixturePNG); }};
        return info;
    }
    const TGraphicClass &GraphicClass() const override { return ClassInfo(); }

protected:
    const char *StreamFormat() const override { return "PNG"; }
    bool DataHasLength() const override { return false; }
};

// Puts TFixturePNG in force as the class of RTF PNG pictures for one test, and the previous class back after.
class FixturePNGClassInForce
{
public:
    FixturePNGClassInForce() : FSaved(RTFPNGGraphicClass) { RTFPNGGraphicClass = &TFixturePNG::ClassInfo(); }
    ~FixturePNGClassInForce() { RTFPNGGraphicClass = FSaved; }
    FixturePNGClassInForce(const FixturePNGClassInForce &) = delete;
    FixturePNGClassInForce &operator=(const FixturePNGClassInForce &) = delete;

private:
    const TGraphicClass *FSaved;
};

// Pictures as word processors write them: a PNG in a shppict group with a bitmap copy in the nonshppict
// group after it, a bare PNG, and shape pictures whose data is no PNG or holds a blank. Each place shows one
// picture, the PNG where it can be read and the bitmap copy where not, and the read goes on to the end.
TEST(RTFImportFixtures, ShapePicturesKeepOneCopyThePNGWhereItReads)
{
    const FixturePNGClassInForce png;
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("shppict_png.rtf"), options), rtf_ec_OK);
    std::vector<std::string> items;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        if (item.StyleNo >= 0) {
            items.push_back(document.GetItemTextA(i).toStdString());
            continue;
        }
        const TGraphic *graphic = item.GetGraphic();
        ASSERT_NE(graphic, nullptr) << i;
        items.push_back(graphic->ClassName().toStdString() + " " + std::to_string(graphic->Width()) + "x" +
                        std::to_string(graphic->Height()));
        // The top-left pixel of the picture is red in both copies.
        EXPECT_EQ(graphic->Image().pixel(0, 0), qRgb(255, 0, 0)) << i;
    }
    EXPECT_EQ(items, (std::vector<std::string>{
                         "Shape picture: ", "TFixturePNG 3x2", "Bare picture: ", "TFixturePNG 3x2",
                         "Damaged shape picture: ", "TBitmap 3x2", "Broken digits: ", "TBitmap 3x2", "End."}));
}

TEST(RTFImportFixtures, TextDecodesInTheDocumentsAndFontsCodePages)
{
    const FixtureCase cases[] = {
        // Fonts without a charset take the document's code page.
        {"ansicpg1251.rtf", rtf_ec_OK, QStringLiteral(u"У Х В\nПривет")},
        // A Mac Japanese font of a desktop text editor.
        {"fcharset78_shift_jis.rtf", rtf_ec_OK, QStringLiteral(u"日本語 text")},
    };
    for (const TDVReaderUnicode mode : {dvruNoUnicode, dvruMixed, dvruOnlyUnicode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TDVRTFReaderProperties options = AddingOptions();
        options.UnicodeMode = mode;
        for (const FixtureCase &c : cases)
            ExpectShown(c, options);
    }
}

TEST(RTFImportFixtures, TextOutsideAnyFontUsesTheDocumentsCodePage)
{
    struct Case
    {
        QByteArray rtf;
        QString shown;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'e0\\'f0\\par}", QStringLiteral(u"Пар")},
        {"{\\rtf1\\mac caf\\'8e\\par}", QStringLiteral(u"café")},
        {"{\\rtf1\\ansi\\ansicpg10001{\\fonttbl{\\f0 Osaka;}}\\f0 \\'93\\'fa\\par}", QStringLiteral(u"日")},
        // A charset of the font wins over the document's code page.
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\\'e9\\par}", QStringLiteral(u"café")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf.toStdString());
        ImportDocument document;
        TDVRTFReaderProperties options = AddingOptions();
        EXPECT_EQ(Import(document, c.rtf, options), rtf_ec_OK);
        EXPECT_EQ(ShownText(document).toStdString(), c.shown.toStdString());
    }
}

TDVRTFReaderProperties UnicodeOptions(TDVReaderUnicode mode)
{
    TDVRTFReaderProperties options = AddingOptions();
    options.UnicodeMode = mode;
    return options;
}

// A skip count set by \uc ends with its group, as in other readers; \u needs no font table.
TEST(RTFImportFixtures, UnicodeSkipCountsEndWithTheirGroup)
{
    const FixtureCase cases[] = {
        {"uc_group_state.rtf", rtf_ec_OK, QStringLiteral(u"A[\u0393]\n\u0394\u03C7 done")},
        {"unicode_without_font_table.rtf", rtf_ec_OK, QStringLiteral(u"\u0393\u03B2")},
        {"hyphens.rtf", rtf_ec_OK, QStringLiteral(u"non\u2011breaking op\u00ADtional")},
    };
    for (const TDVReaderUnicode mode : {dvruMixed, dvruOnlyUnicode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        for (const FixtureCase &c : cases)
            ExpectShown(c, UnicodeOptions(mode));
    }
}

// The font of the text item that holds text, or an empty name when none does.
QString FontOfText(ImportDocument &document, const QByteArray &text)
{
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (document.GetItem(i)->StyleNo >= 0 && document.GetItemTextA(i).contains(text))
            return document.Style.TextStyles().GetItem(document.GetItem(i)->StyleNo)->FontName;
    return {};
}

// Numbers beyond 32 bits are dropped with their keyword (a \u with its fallback) and reading goes on; a font
// entry with such a number is dropped whole, so that its name joins no other entry. Each counts as skipped.
TEST(RTFImportFixtures, NumbersBeyond32BitsAreSkipped)
{
    ImportDocument document;
    TDVRTFReaderProperties options = UnicodeOptions(dvruMixed);
    EXPECT_EQ(Import(document, Fixture("numbers_beyond_32_bits.rtf"), options), rtf_ec_OK);
    EXPECT_EQ(ShownText(document).toStdString(), "Big numbers: sizekept Times still Times\nLast words.");
    EXPECT_EQ(options.SkippedParts, 4);
    EXPECT_EQ(FontOfText(document, "Big").toStdString(), "Arial");
    EXPECT_EQ(FontOfText(document, "still").toStdString(), "Times New Roman");
}

// A picture whose data is not what its kind says, a picture with a letter that is no hexadecimal digit and a
// binary run longer than the file: each keeps its place as an empty picture, the text goes on to the end and
// the result counts what was skipped.
TEST(RTFImportFixtures, DamagedPartsAreSkippedAndReadingGoesOn)
{
    const FixturePNGClassInForce png;
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("damaged_parts.rtf"), options), rtf_ec_OK);
    EXPECT_EQ(ShownText(document).toStdString(), "Before  middle  after.\nTail end.");
    int pictures = 0;
    for (int i = 0; i < document.GetItemCount(); ++i)
        pictures += document.GetItem(i)->StyleNo == dvsPicture;
    EXPECT_EQ(pictures, 3);
    // The two damaged pictures, the binary run, and the picture it left without data.
    EXPECT_EQ(options.SkippedParts, 4);
}

// The fixture imported into document, which must then hold a table of rows x cols and one paragraph after it:
// the table, nullptr (the failure reported) where it does not.
const TDVTableItemInfo *ImportTableThenParagraph(ImportDocument &document, const char *file, int rows, int cols)
{
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture(file), options), rtf_ec_OK);
    EXPECT_EQ(document.GetItemCount(), 2);
    const auto *table = document.GetItemCount() == 2 ? dynamic_cast<TDVTableItemInfo *>(document.GetItem(0)) : nullptr;
    EXPECT_NE(table, nullptr);
    if (table == nullptr || table->Rows->Count() != rows || table->Rows->GetColCount() != cols) {
        ADD_FAILURE() << "no table of " << rows << " x " << cols << " first";
        return nullptr;
    }
    return table;
}

// Cells that each sit in a group of their own with \intbl inside still make the table.
TEST(RTFImportFixtures, CellsInGroupsOfTheirOwnMakeATable)
{
    ImportDocument document;
    const TDVTableItemInfo *table = ImportTableThenParagraph(document, "cells_in_groups.rtf", 2, 2);
    ASSERT_NE(table, nullptr);
    QStringList cells;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            cells << QString::fromLatin1(table->GetCell(r, c)->GetItemTextA(0));
    EXPECT_EQ(cells.join(' ').toStdString(), "A B C D");
    EXPECT_EQ(document.GetItemTextA(1), "After the table.");
}

// A report generator's table: the cell paragraphs after \trowd say no \intbl. The cells keep their text and
// the rows make one table between the paragraphs around it, as other programs show it.
TEST(RTFImportFixtures, CellsWithoutInTableMakeOneTable)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("cells_without_intbl.rtf"), options), rtf_ec_OK);
    ASSERT_EQ(document.GetItemCount(), 3);
    EXPECT_EQ(document.GetItemTextA(0), "Before the table.");
    const auto *table = dynamic_cast<const TDVTableItemInfo *>(document.GetItem(1));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Grid(*table), (std::vector<std::string>{"A1 B1", "A2 _"}));
    EXPECT_EQ(document.GetItemTextA(2), "After the table.");
}

// A two-cell row whose cells each hold only a picture: the first picture, with no text before it in its cell,
// goes into that cell, not before the table, so the two pictures stand side by side at their goal size
// (2400 x 1500 twips: 160 x 100 pixels).
TEST(RTFImportFixtures, PictureThatBeginsACellStaysInIt)
{
    ImportDocument document;
    const TDVTableItemInfo *table = ImportTableThenParagraph(document, "pictures_in_row.rtf", 1, 2);
    ASSERT_NE(table, nullptr);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const TDVTableCellData &cell = *table->GetCell(0, c);
        ASSERT_EQ(cell.GetItemCount(), 1);
        const auto *picture = dynamic_cast<const TDVGraphicItemInfo *>(cell.GetItem(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->StretchedWidth, 160);
        EXPECT_EQ(picture->StretchedHeight, 100);
    }
    EXPECT_EQ(document.GetItemTextA(1), "After.");
}

// The pictures with the sizes they were shown at, as width x height (0: the picture's own).
std::vector<std::string> PictureSizes(const TCustomDVData &document)
{
    std::vector<std::string> sizes;
    for (const TDVGraphicItemInfo *picture : ItemsOfKind<TDVGraphicItemInfo>(document))
        sizes.push_back(std::to_string(picture->StretchedWidth) + "x" + std::to_string(picture->StretchedHeight));
    return sizes;
}

// Three copies of one 3 x 2 picture: at its own size, at a goal size of 450 x 300 twips (30 x 20 pixels at 96
// pixels per inch) and at that goal scaled by 50 % and 200 %. A picture shape shows its picture inline, not its
// result. The sizes survive writing RTF and reading it again.
TEST(RTFImportFixtures, PicturesShowAtTheSizeTheFileAsks)
{
    const FixturePNGClassInForce png;
    const std::vector<std::string> expected = {"0x0", "30x20", "15x40"};
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("picture_sizes.rtf"), options), rtf_ec_OK);
    EXPECT_EQ(PictureSizes(document), expected);

    ImportDocument again;
    EXPECT_EQ(Import(again, WrittenRTF(document), options), rtf_ec_OK);
    EXPECT_EQ(PictureSizes(again), expected);

    ImportDocument shape;
    EXPECT_EQ(Import(shape, Fixture("shape_picture.rtf"), options), rtf_ec_OK);
    EXPECT_EQ(PictureSizes(shape), std::vector<std::string>{"30x20"});
    EXPECT_EQ(ShownText(shape).toStdString(), "Shape:  end.");
}

// Text of the picture fonts keeps its codes and font, and shows the signs those fonts show, as Symbol text does.
TEST(RTFImportFixtures, PictureFontTextShowsItsSigns)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("symbol_fonts.rtf"), options), rtf_ec_OK);
    QString shown;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const QString font = document.Style.TextStyles().GetItem(document.GetItem(i)->StyleNo)->FontName;
        shown += bv::platform::SymbolFontText(bv::platform::SymbolFontOf(font),
                                              QString::fromLatin1(document.GetItemTextA(i)));
    }
    EXPECT_EQ(shown.toStdString(),
              QStringLiteral(u"\u2713 done \u263A smile \u25AA box \u2713 tick \u03B1 alpha").toStdString());
}

// Small capitals become capitals, the nearest the text styles hold; a thick border is drawn twice its width.
TEST(RTFImportFixtures, SmallCapitalsAndThickBorders)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("smaller_differences.rtf"), options), rtf_ec_OK);
    ASSERT_GT(document.GetItemCount(), 1);
    EXPECT_EQ(document.GetItemTextA(0), "Small Caps");
    EXPECT_TRUE(document.Style.TextStyles().GetItem(document.GetItem(0)->StyleNo)->StyleEx.Contains(dvfsAllCaps));
    EXPECT_FALSE(document.Style.TextStyles().GetItem(document.GetItem(1)->StyleNo)->StyleEx.Contains(dvfsAllCaps));
    const TDVTableItemInfo *table = nullptr;
    for (int i = 0; i < document.GetItemCount() && table == nullptr; ++i)
        table = dynamic_cast<const TDVTableItemInfo *>(document.GetItem(i));
    ASSERT_NE(table, nullptr);
    // A thick top border of 60 twips (drawn 120) and a plain bottom border of 10: 65 twips on average.
    EXPECT_EQ(table->CellBorderWidth, 4);
}

// Text raised (\up) or lowered (\dn) by half-points keeps its size and sits that far from the base line; every
// kind of underline (double, wavy, words only) underlines.
TEST(RTFImportFixtures, RaisedLoweredAndUnderlinedText)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("raised_and_underlined.rtf"), options), rtf_ec_OK);
    struct Case
    {
        int Item;
        const char *Text;
        int32_t VShift; // percent of the 12-point text: 8 half-points up, 4 down
        bool Underlined;
    };
    const Case cases[] = {{1, "2", 33, false},  {3, "2", -17, false},  {5, "double", 0, true},
                          {7, "wavy", 0, true}, {9, "words", 0, true}, {10, " underlined.", 0, false}};
    ASSERT_EQ(document.GetItemCount(), 11);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(document.GetItemTextA(c.Item), c.Text);
        const TFontInfo &style = *document.Style.TextStyles().GetItem(document.GetItem(c.Item)->StyleNo);
        EXPECT_EQ(style.Size, 12);
        EXPECT_EQ(style.VShift, c.VShift);
        EXPECT_EQ(style.Style.Contains(fsUnderline), c.Underlined);
    }
}

// A border line given no width (a rule under a header row, a ruled paragraph) and a hairline are drawn one
// pixel wide, not left out.
TEST(RTFImportFixtures, BorderLinesWithoutWidthAreDrawnThin)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("borders_without_width.rtf"), options), rtf_ec_OK);
    const std::vector<const TDVTableItemInfo *> tables = ItemsOfKind<TDVTableItemInfo>(document);
    int ruled = -1;
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (document.GetItem(i)->StyleNo >= 0 && document.GetItemTextA(i) == "Ruled above and below.")
            ruled = i;
    ASSERT_EQ(tables.size(), 2u);
    const TDVTableItemInfo &header = *tables[0];
    EXPECT_EQ(header.CellBorderWidth, 1);
    EXPECT_TRUE(header.GetCell(0, 0)->VisibleBorders.Bottom);
    EXPECT_TRUE(header.GetCell(0, 1)->VisibleBorders.Bottom);
    EXPECT_FALSE(header.GetCell(1, 0)->VisibleBorders.Bottom);
    EXPECT_EQ(tables[1]->CellBorderWidth, 1);
    ASSERT_GE(ruled, 0);
    const TDVBorder &border = document.Style.ParaStyles().GetItem(document.GetItem(ruled)->ParaNo)->Border;
    EXPECT_EQ(border.Style, dvbSingle);
    EXPECT_EQ(border.Width, 1);
    EXPECT_TRUE(border.VisibleBorders.Top && border.VisibleBorders.Bottom);
}

// A table whose left boundary lies inside the page (\trleft709: a table in a list item) starts there; one that
// reaches into the margin (\trleft-108, so that its text lines up with the margin) stays at the margin.
TEST(RTFImportFixtures, TablesStartAtTheirLeftBoundary)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("table_in_list_item.rtf"), options), rtf_ec_OK);
    std::vector<int32_t> indents;
    for (const TDVTableItemInfo *table : ItemsOfKind<TDVTableItemInfo>(document))
        indents.push_back(document.Style.ParaStyles().GetItem(table->ParaNo)->LeftIndent);
    // 709 twips are 47 pixels at 96 pixels per inch.
    EXPECT_EQ(indents, (std::vector<int32_t>{47, 0}));
}

// Paragraphs marked right to left (\rtlpar) read right to left, the others (\ltrpar or nothing) keep no
// reading order of their own; the RTF written from the document reads back the same.
TEST(RTFImportFixtures, RightToLeftParagraphsKeepTheirReadingOrder)
{
    const auto readingOrders = [](ImportDocument &document) {
        std::vector<int> orders;
        for (int i = 0; i < document.GetItemCount(); ++i)
            if (!document.GetItem(i)->GetContinuesPara())
                orders.push_back(document.Style.ParaStyles().GetItem(document.GetItem(i)->ParaNo)->BiDiMode);
        return orders;
    };
    const std::vector<int> expected{dvbdRightToLeft, dvbdUnspecified, dvbdRightToLeft, dvbdUnspecified};
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("right_to_left_paragraphs.rtf"), options), rtf_ec_OK);
    EXPECT_EQ(readingOrders(document), expected);

    ImportDocument again;
    EXPECT_EQ(Import(again, WrittenRTF(document), options), rtf_ec_OK);
    EXPECT_EQ(readingOrders(again), expected);
}

// A face that is not installed is drawn in an installed face of the kind the font table gives: "Courier New
// CYR" (modern, fixed pitch) as monospaced as "Courier New", a missing roman face proportional. The document
// and the RTF written from it keep the names as read.
TEST(RTFImportFixtures, MissingFacesAreDrawnInAFaceOfTheirKind)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("missing_monospaced_font.rtf"), options), rtf_ec_OK);
    ASSERT_EQ(document.GetItemCount(), 3);
    struct Case
    {
        const char *FontName;
        bool Monospaced;
    };
    const Case cases[] = {{"Courier New", true}, {"Courier New CYR", true}, {"Brimvane Missing Serif", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].FontName);
        const int styleNo = document.GetItem(i)->StyleNo;
        EXPECT_EQ(document.Style.TextStyles().GetItem(styleNo)->FontName.toStdString(), cases[i].FontName);
        bv::platform::Canvas canvas;
        document.Style.ApplyStyle(canvas, styleNo, dvbdUnspecified, false);
        EXPECT_EQ(canvas.TextWidth(u"iiiii") == canvas.TextWidth(u"mmmmm"), cases[i].Monospaced);
    }
    const QByteArray rtf = WrittenRTF(document);
    EXPECT_TRUE(rtf.contains(" Courier New CYR;")) << rtf.toStdString();
}

// The marker font is one per list level. A font style the level does not give stays on its numbers only
// when every number of the level was drawn with it: a bold first item leaves the numbers of italic,
// struck-out and plain items plain; numbers all drawn bold stay bold, and so do those of a bold level.
TEST(RTFImportFixtures, ListNumbersAreBoldOnlyWhereAllOfTheLevelAre)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("list_number_formats.rtf"), options), rtf_ec_OK);
    std::vector<int> styles;
    for (const TDVMarkerItemInfo *marker : ItemsOfKind<TDVMarkerItemInfo>(document))
        styles.push_back(marker->GetLevelInfo(document.Style)->GetFont().Style);
    using bv::platform::fsBold;
    EXPECT_EQ(styles, (std::vector<int>{0, 0, 0, 0, fsBold, fsBold, fsBold, fsBold}));
}

// Paragraphs of one style with contextual spacing leave out the spaces between them; the first keeps its
// space before and the last its space after, and paragraphs without it keep both.
TEST(RTFImportFixtures, ContextualSpacingLeavesOutTheSpacesWithinAStyle)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("contextual_spacing.rtf"), options), rtf_ec_OK);
    std::vector<std::string> spaces;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo &item = *document.GetItem(i);
        const TParaInfo &para = *document.Style.ParaStyles().GetItem(item.ParaNo);
        spaces.push_back(document.GetItemTextA(i).toStdString() + " " + std::to_string(para.SpaceBefore) + "/" +
                         std::to_string(para.SpaceAfter));
    }
    const std::vector<std::string> expected = {
        "Before the list. 0/32", "One 16/0",           "Two 0/0",           "Three 0/32",
        "After the list. 16/0",  "Four without 16/32", "Five without 16/32"};
    EXPECT_EQ(spaces, expected);
}

// Paragraphs that give their tab stops again without \pard (as converters write every line of a table of figures)
// set the same stops again and share one paragraph style; a stop given at a position already set replaces it,
// alignment and leader too. A style holds its stops by position, in whatever order the file gives them.
TEST(RTFImportFixtures, TabStopsGivenAgainReplaceTheStopsAtTheirPositions)
{
    ImportDocument document;
    document.Style.SpacesInTab = 0;
    const int stylesBefore = document.Style.ParaStyles().Count();
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("repeated_tab_stops.rtf"), options), rtf_ec_OK);
    std::vector<int> paraNos;
    for (int i = 0; i < document.GetItemCount(); ++i)
        if (document.IsParaStart(i))
            paraNos.push_back(document.GetItem(i)->ParaNo);
    ASSERT_EQ(paraNos.size(), 28u);
    const auto stops = [&document](int paraNo) {
        QStringList names;
        const TDVTabInfos &tabs = document.Style.ParaStyles().GetItem(paraNo)->Tabs;
        for (int i = 0; i < tabs.Count(); ++i)
            names << tabs[i]->GetDisplayName();
        return names.join(", ").toStdString();
    };
    // 1,440, 5,040 and 7,200 twips are 96, 336 and 480 pixels.
    for (size_t p = 1; p < 25; ++p)
        EXPECT_EQ(paraNos[p], paraNos[0]) << p;
    EXPECT_EQ(stops(paraNos[0]), "left at 96, right at 336 (......), center at 480");
    EXPECT_EQ(stops(paraNos[25]), "right at 96, right at 336 (......), center at 480");
    EXPECT_EQ(paraNos[27], paraNos[26]);
    EXPECT_EQ(stops(paraNos[26]), "left at 96, left at 480");
    EXPECT_EQ(document.Style.ParaStyles().Count(), stylesBefore + 3);
}

// A writer that starts every paragraph with \itap0 (no nested table) still puts the paragraphs that say \intbl
// into a table of the top level: one table of two rows between the paragraphs around it.
TEST(RTFImportFixtures, CellsAfterNoNestingMarkMakeATable)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("itap0_tables.rtf"), options), rtf_ec_OK);
    const std::vector<const TDVTableItemInfo *> tables = ItemsOfKind<TDVTableItemInfo>(document);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Grid(*tables[0]), (std::vector<std::string>{"A1 B1", "A2 B2"}));
    ASSERT_EQ(document.GetItemCount(), 3);
    EXPECT_EQ(document.GetItemTextA(0), "Before the table.");
    EXPECT_EQ(document.GetItemTextA(2), "After the table.");
}

// Binary data (\bin) in the text and in a shape's result is skipped whole: its bytes, braces and backslashes
// among them, show nothing and do not change the groups around it.
TEST(RTFImportFixtures, BinaryDataOutsidePicturesShowsNothing)
{
    ExpectShown({"binary_data.rtf", rtf_ec_OK, QStringLiteral("Beforeafter.\nShape: result end.")}, AddingOptions());
}

// A font's code page (\cpg) wins over its charset; the DOS code pages of \pc, \pca and \ansicpg437/850/866, which
// no charset names, decode as well. Without Unicode styles the text keeps what the Windows code page of its
// script holds (Western for 437 and 850, Cyrillic for 866).
TEST(RTFImportFixtures, TextDecodesInFontAndDOSCodePages)
{
    struct Case
    {
        const char *file;
        QString shown;
        QString shownWithoutUnicode;
    };
    const Case cases[] = {
        {"font_code_pages.rtf", QStringLiteral(u"Имя\nПривет\n±≥≤\ncafé"), QStringLiteral(u"Имя\nПривет\n±??\ncafé")},
        {"dos_code_page_pc.rtf", QStringLiteral(u"±≥≤ été"), QStringLiteral(u"±?? été")},
        {"dos_code_page_pca.rtf", QStringLiteral(u"éøð"), QStringLiteral(u"éøð")},
        {"dos_code_page_866.rtf", QStringLiteral(u"Привет"), QStringLiteral(u"Привет")},
    };
    for (const TDVReaderUnicode mode : {dvruNoUnicode, dvruMixed, dvruOnlyUnicode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        for (const Case &c : cases)
            ExpectShown({c.file, rtf_ec_OK, mode == dvruNoUnicode ? c.shownWithoutUnicode : c.shown},
                        UnicodeOptions(mode));
    }
}

// Old-style numbering: the paragraph's own text after the number replaces the one of its section level, and the
// text before a bullet is read in the charset of the numbering font (a Big5 circled plus).
TEST(RTFImportFixtures, OldStyleNumberTextsAndTheirFontsCharset)
{
    ExpectShown({"pn_suffix_and_charset.rtf", rtf_ec_OK,
                 QStringLiteral(u"I. First\nII. Second\n(a) Lettered\n⊕ Circled plus\nPlain.")},
                AddingOptions());
}

// A picture frame shape shows its picture once: the text box that repeats the picture in an object's result
// and the shape's result add nothing.
TEST(RTFImportFixtures, PictureFrameShapeShowsItsPictureOnce)
{
    const FixturePNGClassInForce png;
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    EXPECT_EQ(Import(document, Fixture("picture_frame_shape.rtf"), options), rtf_ec_OK);
    EXPECT_EQ(PictureSizes(document), std::vector<std::string>{"30x20"});
    EXPECT_EQ(ShownText(document).toStdString(), "Frame:  end.");
}

// An equation field whose stored result is empty shows the characters of its arguments (combined characters);
// a stored result is shown as it is, and other fields with an empty result show nothing.
TEST(RTFImportFixtures, EquationFieldsWithoutResultShowTheirArguments)
{
    ExpectShown(
        {"equation_fields.rtf", rtf_ec_OK, QStringLiteral("Combined: ABCD end.\nStored: XYZ end.\nPage:  end.")},
        AddingOptions());
}

// Cells are inset from their borders by the half gap between cells (\trgaph) when the row gives no padding:
// 108 twips left and right, none above and below, 4 pixels on every side.
TEST(RTFImportFixtures, CellsAreInsetByTheHalfGap)
{
    ImportDocument document;
    const TDVTableItemInfo *table = ImportTableThenParagraph(document, "table_cell_padding.rtf", 1, 2);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->CellPadding, 4);
}

} // namespace
} // namespace dv
