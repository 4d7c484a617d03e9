// Files as other programs write them, imported whole: the text the document shows (list numbers, table
// cells and all) must be the text those programs show for them.

#include "import_test_document.h"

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
