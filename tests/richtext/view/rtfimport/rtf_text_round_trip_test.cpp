#include "import_test_document.h"

#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/writers/rtf_writer.h"

#include <gtest/gtest.h>

#include <optional>

namespace dv {
namespace {

using testing::Import;
using testing::ImportDocument;

// The document's text as Unicode (8-bit items decoded in their style's code page), paragraphs joined by "\n".
QString TextOf(const ImportDocument &document)
{
    QString text;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        if (i > 0 && !document.GetItem(i)->GetContinuesPara())
            text += '\n';
        const QByteArray raw = document.GetItemTextRaw(i);
        if (IsUnicodeItem(document.GetItemOptions(i))) {
            text += RawUnicodeToWideString(raw);
        } else {
            const int charset = document.Style.TextStyles().GetItem(document.GetItem(i)->StyleNo)->Charset;
            text += RawUnicodeToWideString(ConvertAnsiToUnicode(CharsetToCodePage(charset), raw));
        }
    }
    return text;
}

// Reads rtf into a new document, adding the text styles it needs, with the reader's default Unicode mode (no
// mode given) or with mode; gives its text in composed form.
QString ReadText(const QByteArray &rtf, std::optional<TDVReaderUnicode> mode = {})
{
    TDVRTFReaderProperties options;
    options.TextStyleMode = dvrsAddIfNeeded;
    if (mode)
        options.UnicodeMode = *mode;
    ImportDocument document;
    EXPECT_EQ(Import(document, rtf, options), rtf_ec_OK);
    return TextOf(document).normalized(QString::NormalizationForm_C);
}

// Vietnamese as word processors write it: a tone mark as a combining character right after a \uN letter, in a
// Vietnamese font. The code page of the font holds the letters and the marks, not every composed form.
TEST(RTFTextMarks, ToneMarksAfterUnicodeLettersInAVietnameseFontStay)
{
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset163 Times New Roman;}}\\f0 ";
    const struct
    {
        const char *Body;
        QString Expected;
    } cases[] = {
        {"t\\u432 ?\\u769 ?", QStringLiteral(u"t\u01B0\u0301")},
        {"C\\u243 ? t\\u432 ?\\u768 ? Raid, b\\u259 ?\\u768 ?ng",
         QStringLiteral(u"C\u00F3 t\u01B0\u0300 Raid, b\u0103\u0300ng")},
        // After a plain letter the mark joins it.
        {"a\\u769 ?", QStringLiteral(u"a\u0301")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Body);
        const QByteArray rtf = head + c.Body + "}";
        const QString expected = c.Expected.normalized(QString::NormalizationForm_C);
        EXPECT_EQ(ReadText(rtf), expected);
        EXPECT_EQ(ReadText(rtf, dvruMixed), expected);
        EXPECT_EQ(ReadText(rtf, dvruOnlyUnicode), expected);
    }
}

// A document that writes RTF with the options set here.
class RTFSource : public ImportDocument
{
public:
    TDVRTFOptions RTFOptions = 0;
    TDVRTFOptions GetRTFOptions() const override { return RTFOptions; }
};

// A document of one Unicode text style in a font of charset, holding text.
std::unique_ptr<RTFSource> UnicodeDocument(uint8_t charset, const QString &text)
{
    auto document = std::make_unique<RTFSource>();
    auto &style = *document->Style.TextStyles()[0];
    style.Unicode = true;
    style.Charset = charset;
    document->Style.ParaStyles().Add();
    document->AddText(WideStringToRawUnicode(text), 0, 0);
    return document;
}

using testing::WrittenRtf;

// What the writer makes of Unicode text with combining marks (\uN, with or without an 8-bit copy) the reader
// gives back with its default options, and with each Unicode mode that keeps Unicode text.
TEST(RTFTextMarks, CombiningMarksTheLibraryWritesReadBack)
{
    const struct
    {
        const char *Name;
        uint8_t Charset;
        QString Text;
    } cases[] = {
        {"Vietnamese", 163, QStringLiteral(u"C\u00F3 t\u01B0\u0300 Raid, b\u0103\u0300ng")},
        {"marks without composed forms", 0, QStringLiteral(u"q\u0301 a\u0304x \u0301")},
        {"Greek with a mark", 161, QStringLiteral(u"\u03B1\u0301\u03B2")},
    };
    for (const auto &c : cases) {
        for (const bool duplicate : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (duplicate ? " with 8-bit copies" : ""));
            std::unique_ptr<RTFSource> source = UnicodeDocument(c.Charset, c.Text);
            ASSERT_EQ(TextOf(*source), c.Text);
            source->RTFOptions = duplicate ? dvrtfDuplicateUnicode : 0;
            const QByteArray rtf = WrittenRtf(*source);
            const QString expected = c.Text.normalized(QString::NormalizationForm_C);
            EXPECT_EQ(ReadText(rtf), expected) << rtf.toStdString();
            EXPECT_EQ(ReadText(rtf, dvruMixed), expected);
            EXPECT_EQ(ReadText(rtf, dvruOnlyUnicode), expected);
        }
    }
}

// 8-bit text of a code page other than the document's is written as \uN with the bytes after it; read back with
// the default options it is one item of the same 8-bit text again, blanks and punctuation included.
TEST(RTFTextRuns, EightBitTextWrittenAsUnicodeReadsBackAsOneItem)
{
    RTFSource source;
    source.Style.ParaStyles().Add();
    source.Style.TextStyles()[0]->Charset = 204;
    const QByteArray text = "\xCC\xE8\xF0, \xEC\xE8\xF0 1.";
    source.AddText(text, 0, 0);
    const QByteArray rtf = WrittenRtf(source);
    ASSERT_TRUE(rtf.contains("\\u1052 ")) << rtf.toStdString();

    ImportDocument read;
    TDVRTFReaderProperties options;
    options.TextStyleMode = dvrsAddIfNeeded;
    ASSERT_EQ(Import(read, rtf, options), rtf_ec_OK);
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_FALSE(IsUnicodeItem(read.GetItemOptions(0)));
    EXPECT_EQ(read.GetItemTextRaw(0), text);
    EXPECT_EQ(read.Style.TextStyles().GetItem(read.GetItem(0)->StyleNo)->Charset, 204);
}

// A superscript that ends its paragraph reads back in its place, and so does one that begins the next.
TEST(RTFTextShifts, ShiftedTextAtAParagraphEndReadsBack)
{
    RTFSource source;
    source.Style.ParaStyles().Add();
    auto &super = *source.Style.TextStyles().Add();
    super.Assign(*source.Style.TextStyles()[0]);
    super.VShift = 50;
    const int superNo = source.Style.TextStyles().Count() - 1;
    source.AddText("Title", 0, 0);
    source.AddText("a", superNo, -1);
    source.AddText("b", superNo, 0);
    source.AddText("After", 0, 0);
    const QByteArray rtf = WrittenRtf(source);

    ImportDocument read;
    TDVRTFReaderProperties options;
    options.TextStyleMode = dvrsAddIfNeeded;
    ASSERT_EQ(Import(read, rtf, options), rtf_ec_OK);
    EXPECT_EQ(TextOf(read), QStringLiteral("Titlea\nb\nAfter")) << rtf.toStdString();
    std::vector<int> shifts;
    for (int i = 0; i < read.GetItemCount(); ++i)
        shifts.push_back(read.Style.TextStyles().GetItem(read.GetItem(i)->StyleNo)->VShift);
    // A superscript reads as a raise of 45 %.
    EXPECT_EQ(shifts, (std::vector<int>{0, 45, 45, 0})) << rtf.toStdString();
}

} // namespace
} // namespace dv
