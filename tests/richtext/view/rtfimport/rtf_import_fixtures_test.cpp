// Files as other programs write them, imported whole: the text the document shows (list numbers, table
// cells and all) must be the text those programs show for them.

#include "import_test_document.h"

#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/writers/text_writer.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::AddingOptions;
using testing::Import;
using testing::ImportDocument;

QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(BV_SOURCE_DIR "/tests/fixtures/rtf/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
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

} // namespace
} // namespace dv
