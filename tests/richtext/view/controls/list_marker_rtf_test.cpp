#include "doc_view_fixture.h"
#include "marker_font_document.h"

#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QBuffer>

#include <iterator>

#include <gtest/gtest.h>

namespace dv {
namespace {

using ListMarkerRTFTest = dv_test::DocViewFixture;

QByteArray WrittenRTF(TDocView &view)
{
    QByteArray rtf;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(view.SaveRTFToStream(buffer, false));
    return rtf;
}

// Reads rtf into reader with a style sheet of one DejaVu Sans text style and one paragraph style, adding the
// styles the file needs (its list styles among them).
bool ReadRTF(TDocView &reader, TDVStyle &style, QByteArray rtf)
{
    style.TextStyles().Add()->FontName = QStringLiteral("DejaVu Sans");
    style.ParaStyles().Add();
    reader.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    reader.SetStyle(&style);
    reader.GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
    reader.GetRTFReadProperties().ParaStyleMode = dvrsAddIfNeeded;
    QBuffer buffer(&rtf);
    buffer.open(QIODevice::ReadOnly);
    return reader.LoadRTFFromStream(buffer);
}

// Other readers draw a number in its list level's character properties over those of the item's text: the level
// states the marker's styles, the ones it lacks switched off, and the marker's own text in the \listtext group
// (for readers without list tables) has them too. The library's own import reads the same marker font back.
TEST_F(ListMarkerRTFTest, NumbersKeepTheirMarkerFont)
{
    // For each of MarkerFontCases in turn.
    const struct
    {
        // The marker's character properties after its font and size, in the level and after "\listtext\pard\plain".
        const char *Level;
        const char *ListText;
    } expected[] = {
        {"\\b\\fs20\\i0\\ulnone\\strike0}", "\\b\\fs20 1."},
        // The item's bold stays off the number.
        {"\\fs20\\b0\\i0\\ulnone\\strike0}", "\\fs20 1."},
        {"\\i\\ul\\fs20\\b0\\strike0}", "\\i\\ul\\fs20 1."},
        // Red is entry 6 of the colour table.
        {"\\fs20\\cf6\\b0\\i0\\ulnone\\strike0}", "\\fs20\\cf6 1."},
    };
    static_assert(std::size(expected) == std::size(dv_test::MarkerFontCases));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto &c = expected[i];
        const dv_test::MarkerFontCase &document = dv_test::MarkerFontCases[i];
        SCOPED_TRACE(document.Name);
        Style.ListStyles().Clear();
        Data().Clear();
        dv_test::FillMarkerFontDocument(Style, Data(), document);
        const QByteArray rtf = WrittenRTF(*View);
        const qsizetype level = rtf.indexOf("{\\listlevel");
        ASSERT_GE(level, 0) << rtf.toStdString();
        // The level group ends its line.
        const QByteArray levelGroup = rtf.mid(level, rtf.indexOf("}\r\n", level) + 1 - level);
        EXPECT_TRUE(levelGroup.endsWith(c.Level)) << levelGroup.toStdString();
        EXPECT_EQ(rtf.count("{\\listtext\\pard\\plain\\f0" + QByteArray(c.ListText)), 1) << rtf.toStdString();
        EXPECT_EQ(rtf.count("{\\listtext\\pard\\plain\\f0" + QByteArray(c.ListText).replace("1.", "2.")), 1);

        TDVStyle readStyle;
        TDocView reader;
        ASSERT_TRUE(ReadRTF(reader, readStyle, rtf));
        ASSERT_EQ(readStyle.ListStyles().Count(), 1);
        const TDVMarkerFont &read = readStyle.ListStyles()[0]->Levels.GetItem(0)->GetFont();
        EXPECT_EQ(read.Style, document.MarkerStyles);
        EXPECT_EQ(read.Color, document.MarkerColor);
        EXPECT_EQ(read.Size(), 10);
        EXPECT_EQ(read.Name, QStringLiteral("DejaVu Sans"));
    }
}

// A one-level numbered list as word processors write it: the number each paragraph shows is written before it in
// a \listtext group. level holds the level's character keywords, body the paragraphs.
QByteArray WordProcessorList(const char *level, const char *body)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}"
                      "{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
                      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
                      "{\\levelnumbers\\'01;}\\f0") +
           level + "\\fi-360\\li720}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}" + body + "}";
}

// A level that does not state a style, colour or size of its number draws it as the writing program did: the
// first paragraph's \listtext decides. What the level states stays. The written RTF keeps the number's font in
// its level, so that other programs draw it so too.
TEST_F(ListMarkerRTFTest, NumbersTakeWhatTheirLevelLeavesOpenFromTheDrawnNumber)
{
    const QByteArray boldItems = "{\\listtext\\pard\\plain\\f0\\b\\fs20 1.\\tab}\\pard\\ls1\\b\\fs20 one\\par"
                                 "{\\listtext\\pard\\plain\\f0\\b\\fs20 2.\\tab}\\pard\\ls1\\b\\fs20 two\\par";
    const struct
    {
        const char *Name;
        const char *Level;
        QByteArray Body;
        int Styles; // bv::platform::fs* bits of the imported marker font
        bv::TColor Color;
        int Size;
        // The written level group ends with this.
        const char *WrittenLevel;
    } cases[] = {
        {"bold items, level silent", "", boldItems, bv::platform::fsBold, bv::clWindowText, 10,
         "\\b\\fs20\\i0\\ulnone\\strike0}"},
        {"bold items, level plain", "\\b0\\i0\\ulnone\\strike0\\fs20", boldItems, 0, bv::clWindowText, 10,
         "\\fs20\\b0\\i0\\ulnone\\strike0}"},
        {"bold level, plain number", "\\b\\fs20",
         "{\\listtext\\pard\\plain\\f0\\fs20 1.\\tab}\\pard\\ls1\\fs20 one\\par", bv::platform::fsBold,
         bv::clWindowText, 10, "\\b\\fs20\\i0\\ulnone\\strike0}"},
        {"plain number before bold text", "",
         "{\\listtext\\pard\\plain\\f0\\fs20 1.\\tab}\\pard\\ls1\\b\\fs20 one\\par", 0, bv::clWindowText, 10,
         "\\fs20\\b0\\i0\\ulnone\\strike0}"},
        {"italic underlined number", "\\b0",
         "{\\listtext\\pard\\plain\\f0\\i\\ul\\fs24 1.\\tab}\\pard\\ls1\\i\\ul\\fs24 one\\par",
         bv::platform::fsItalic | bv::platform::fsUnderline, bv::clWindowText, 12, "\\i\\ul\\fs24\\b0\\strike0}"},
        {"red number, level silent", "",
         "{\\listtext\\pard\\plain\\f0\\cf2\\fs20 1.\\tab}\\pard\\ls1\\cf2\\fs20 one\\par", 0, 0x0000FF, 10,
         "\\fs20\\cf6\\b0\\i0\\ulnone\\strike0}"},
        {"blue level, red number", "\\cf1",
         "{\\listtext\\pard\\plain\\f0\\cf2\\fs20 1.\\tab}\\pard\\ls1\\cf2\\fs20 one\\par", 0, 0xFF0000, 10,
         "\\fs20\\cf2\\b0\\i0\\ulnone\\strike0}"},
        {"larger number than the text", "", "{\\listtext\\pard\\plain\\f0\\fs28 1.\\tab}\\pard\\ls1\\fs20 one\\par", 0,
         bv::clWindowText, 14, "\\fs28\\b0\\i0\\ulnone\\strike0}"},
        {"level size stays", "\\fs20", "{\\listtext\\pard\\plain\\f0\\fs28 1.\\tab}\\pard\\ls1\\fs28 one\\par", 0,
         bv::clWindowText, 10, "\\fs20\\b0\\i0\\ulnone\\strike0}"},
        {"the first number decides", "",
         "{\\listtext\\pard\\plain\\f0\\fs20 1.\\tab}\\pard\\ls1\\fs20 one\\par"
         "{\\listtext\\pard\\plain\\f0\\b\\fs20 2.\\tab}\\pard\\ls1\\b\\fs20 two\\par",
         0, bv::clWindowText, 10, "\\fs20\\b0\\i0\\ulnone\\strike0}"},
        // Without a drawn number the level and the first text decide, as before.
        {"no drawn number", "", "\\pard\\ls1\\b\\fs20 one\\par", 0, bv::clWindowText, 10,
         "\\fs20\\b0\\i0\\ulnone\\strike0}"},
        // A drawn number in front of a paragraph outside the list is not the list's.
        {"number before a plain paragraph", "",
         "{\\listtext\\pard\\plain\\f0\\b\\fs20 1.\\tab}\\pard\\fs20 plain\\par\\pard\\ls1\\fs20 one\\par", 0,
         bv::clWindowText, 10, "\\fs20\\b0\\i0\\ulnone\\strike0}"},
        // A drawn number holding a destination (a picture bullet) is passed over whole.
        {"number with a picture", "",
         "{\\listtext\\pard\\plain\\f0\\b\\fs20{\\*\\shppict{\\pict\\pngblip 00}}\\tab}\\pard\\ls1\\b\\fs20 "
         "one\\par",
         0, bv::clWindowText, 10, "\\fs20\\b0\\i0\\ulnone\\strike0}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TDVStyle readStyle;
        TDocView reader;
        const QByteArray rtf = WordProcessorList(c.Level, c.Body);
        ASSERT_TRUE(ReadRTF(reader, readStyle, rtf)) << rtf.toStdString();
        ASSERT_EQ(readStyle.ListStyles().Count(), 1);
        const TDVMarkerFont &font = readStyle.ListStyles()[0]->Levels.GetItem(0)->GetFont();
        EXPECT_EQ(font.Style, c.Styles);
        EXPECT_EQ(font.Color, c.Color);
        EXPECT_EQ(font.Size(), c.Size);
        EXPECT_EQ(font.Name, QStringLiteral("DejaVu Sans"));
        // The drawn number is no text of the document.
        QByteArray text;
        for (int i = 0; i < reader.ItemCount(); ++i)
            text += reader.DVData().GetItemTextRaw(i) + '|';
        EXPECT_FALSE(text.contains('\t') || text.contains("1.")) << text.toStdString();

        const QByteArray written = WrittenRTF(reader);
        const qsizetype level = written.indexOf("{\\listlevel");
        ASSERT_GE(level, 0) << written.toStdString();
        const QByteArray levelGroup = written.mid(level, written.indexOf("}\r\n", level) + 1 - level);
        EXPECT_TRUE(levelGroup.endsWith(c.WrittenLevel)) << levelGroup.toStdString();
    }
}

// The text of a numbered level may hold any character around its numbers: braces and backslashes are written as
// text, not as RTF, and the library's own import reads every such level back to the same marker text.
TEST_F(ListMarkerRTFTest, LevelTextsWithRTFCharactersReadBackIntact)
{
    for (const char *format : {"{%0:s}", "\\%0:s\\", "%0:s}.", "{{%0:s", "a;b %0:s", "\xA7%0:s\xBB"}) {
        SCOPED_TRACE(format);
        Style.ListStyles().Clear();
        Data().Clear();
        TDVListLevel &level = *Style.ListStyles().Add()->Levels.Add();
        level.SetListType(dvlstDecimal);
        level.SetFormatString(format);
        Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), 0, 0, 1, false));
        Data().AddMarkerToList(0);
        Data().AddTextItem("item", 0, -1);
        const QByteArray rtf = WrittenRTF(*View);

        TDVStyle readStyle;
        TDocView reader;
        ASSERT_TRUE(ReadRTF(reader, readStyle, rtf));
        ASSERT_EQ(readStyle.ListStyles().Count(), 1) << rtf.toStdString();
        ASSERT_GE(reader.ItemCount(), 2);
        const auto *written = dynamic_cast<const TDVMarkerItemInfo *>(Data().GetItem(0));
        const auto *read = dynamic_cast<const TDVMarkerItemInfo *>(reader.DVData().GetItem(0));
        ASSERT_NE(read, nullptr) << rtf.toStdString();
        EXPECT_EQ(read->MarkerText, written->MarkerText) << rtf.toStdString();
        EXPECT_EQ(reader.DVData().GetItemTextRaw(1), "item");
    }
}

} // namespace
} // namespace dv
