// RTF from a Mac in its double-byte code pages (Japanese, Korean, both Chinese scripts; fonts of Windows and
// Mac charsets, and text in the document's own Mac Japanese page) read, shown, saved and printed: the text
// reads as ICU converts those pages, lines break only between characters, and nothing reads past the text
// (the sanitizer build checks the last).
#include "richtext/view/controls/rtf_view_fixture.h"

#include "base/code_page.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "support/pdf_words.h"
#include "support/qt_string_print.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace dv {
namespace {

QByteArray Fixture()
{
    QFile file(QStringLiteral(BV_SOURCE_DIR "/tests/fixtures/rtf/mac_double_byte_code_pages.rtf"));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture mac_double_byte_code_pages.rtf";
    return file.readAll();
}

// The paragraphs as those programs show them; the damaged one has a first byte with nothing after it, which
// reads as the replacement character.
QStringList ExpectedParagraphs()
{
    const QString japanese = QStringLiteral(u"日本語濛");
    return {QStringLiteral(u"Japanese 日本語表"),
            QStringLiteral("MacJapanese ") + japanese + japanese + japanese + japanese,
            QStringLiteral(u"Korean 한국어"),
            QStringLiteral(u"Simplified 中文"),
            QStringLiteral(u"Traditional 中文"),
            QStringLiteral(u"Document 日本"),
            QStringLiteral(u"Damaged \uFFFD end")};
}

class MacCodePagesTest : public dv_test::RTFViewFixture
{
protected:
    // The document's paragraphs as the library converts its items' text.
    QStringList Paragraphs()
    {
        QByteArray raw;
        QBuffer buffer(&raw);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(View->SaveTextToStreamW(QByteArray(), buffer, false, true));
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QByteArray SavedRTF()
    {
        QByteArray rtf;
        QBuffer buffer(&rtf);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(View->SaveRTFToStream(buffer, false));
        return rtf;
    }

    // Every line of every 8-bit item of a multi-byte code page begins and ends between two characters.
    void ExpectLinesBetweenCharacters()
    {
        TDocViewDVData &data = Data();
        int multiByteLines = 0;
        for (int d = 0; d < data.DrawItemCount(); ++d) {
            const TDVDrawLineInfo &line = data.DrawItem(d);
            const int styleNo = data.GetItemStyle(line.ItemNo);
            if (styleNo < 0 || IsUnicodeItem(data.GetItemOptions(line.ItemNo)))
                continue;
            const int codePage = CharsetCodePage(Style.TextStyles()[styleNo]->Charset);
            if (!bv::IsMultiByteCodePage(codePage))
                continue;
            const bv::TCodePageText characters = bv::CodePageText(data.GetItemTextRaw(line.ItemNo), codePage);
            EXPECT_TRUE(characters.IsBoundary(line.Offs - 1)) << d;
            EXPECT_TRUE(characters.IsBoundary(line.Offs - 1 + line.Length)) << d;
            ++multiByteLines;
        }
        EXPECT_GT(multiByteLines, 7) << "the long paragraph wrapped";
    }
};

TEST_F(MacCodePagesTest, TheTextReadsAsIcuConvertsItInEveryUnicodeMode)
{
    for (const TDVReaderUnicode mode : {dvruNoUnicode, dvruMixed, dvruOnlyUnicode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        View->GetRTFReadProperties().UnicodeMode = mode;
        LoadRTF(Fixture());
        EXPECT_EQ(Paragraphs(), ExpectedParagraphs());
    }
    // Without Unicode styles the text stays in the fonts' Mac and Windows pages as 8-bit text.
    View->GetRTFReadProperties().UnicodeMode = dvruNoUnicode;
    LoadRTF(Fixture());
    QStringList codePages;
    for (int i = 0; i < Data().GetItemCount(); ++i)
        if (Data().GetItemStyle(i) >= 0 && !IsUnicodeItem(Data().GetItemOptions(i)))
            codePages.append(QString::number(CharsetCodePage(Style.TextStyles()[Data().GetItemStyle(i)]->Charset)));
    codePages.removeDuplicates();
    EXPECT_EQ(codePages, QStringList({"932", "10001", "10003", "10008", "10002", "10000"}));
}

TEST_F(MacCodePagesTest, ShownSavedAndPrintedWholeCharacters)
{
    View->GetRTFReadProperties().UnicodeMode = dvruNoUnicode;
    LoadRTF(Fixture());
    // Narrow enough to wrap the long paragraph of ideographs, which has no space to break at.
    Show(180, 400);
    View->Format();
    ExpectLinesBetweenCharacters();
    EXPECT_FALSE(View->grab().toImage().isNull());

    // Saved and read again, the text is the same.
    LoadRTF(SavedRTF());
    EXPECT_EQ(Paragraphs(), ExpectedParagraphs());

    // Printed, the lines come in order.
    if (!bvtest::HasPdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const bvtest::PdfWords printed = Printed();
    ASSERT_EQ(printed.Error, QString());
    QStringList latin;
    for (const QString &word : printed.Texts())
        if (!word.isEmpty() && word.front().unicode() < 0x80)
            latin.append(word.normalized(QString::NormalizationForm_KC)); // the reader gives ligatures
    EXPECT_EQ(latin, QStringList({"Japanese", "MacJapanese", "Korean", "Simplified", "Traditional", "Document",
                                  "Damaged", "end"}));
}

} // namespace
} // namespace dv
