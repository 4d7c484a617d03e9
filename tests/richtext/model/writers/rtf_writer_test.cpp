/*
 * Builds small documents in code, writes them as RTF and compares the bytes, sometimes the whole
 * output and sometimes only telling fragments. Styles and options are set before the write,
 * because fonts and colours become numbered entries in the header tables and the body refers to
 * them only by number. In AddText the second argument picks the text style; the third starts a
 * paragraph with that paragraph style, or continues the current one when it is -1. The last tests
 * write a cell body with tables supplied by the caller, and check that failed writes are reported.
 */
#include "writer_test_document.h"

#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/kinds/break_item_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dv::testing {
namespace {

using RTFWriter = WriterTest;

// The colour table of a sheet that adds no colours: the automatic colour and the 16 highlight colours.
const QByteArray FixedColorTable =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;"
    "\\red255\\green255\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue128;"
    "\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
    "\\red192\\green192\\blue192;}";

TEST_F(RTFWriter, OneParagraphDocument)
{
    WriterDocument document;
    document.AddText("Hi", 0, 0);
    const QByteArray expected = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1033"
                                "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}" +
                                FixedColorTable +
                                "\r\n\r\n\\uc0"
                                "\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 Hi}";
    EXPECT_EQ(RTF(document), expected);
}

TEST_F(RTFWriter, HeaderNamesTheCodePageAndCharacterSetsReallyUsed)
{
    // Code page 0 is the ANSI code page; the default character set is that code page's.
    WriterDocument document;
    document.Style.DefCodePage = 0;
    document.Style.TextStyles()[0]->Charset = DEFAULT_CHARSET;
    document.AddText("Hi", 0, 0);
    const QByteArray data = RTF(document);
    EXPECT_TRUE(data.startsWith("{\\rtf1\\ansi\\ansicpg1252\\uc1")) << data.toStdString();
    EXPECT_TRUE(data.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}")) << data.toStdString();
    // The style still has DEFAULT_CHARSET; only the code page of the sheet changes. Both places
    // must follow it in the next write: \ansicpg1251 in the header and character set 204 in the
    // font table.
    document.Style.DefCodePage = 1251;
    EXPECT_TRUE(RTF(document).contains("\\ansicpg1251\\uc1"));
    EXPECT_TRUE(RTF(document).contains("{\\f0\\fnil\\fcharset204 Arial;}"));
}

TEST_F(RTFWriter, EmptyParagraphsAndParagraphBreaks)
{
    WriterDocument document;
    document.AddText("", 0, 0);
    document.AddText("", 0, 0);
    const QByteArray pard = "\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 ";
    // The second paragraph has the same text style, so it states no character format again. The
    // final \par is there because the last paragraph is empty; a document that ends in text closes
    // without one.
    EXPECT_EQ(Body(document), "\r\n" + pard + "\\plain \\f0\\fs20 \r\n\\par " + pard + "\\par}");
}

TEST_F(RTFWriter, CharacterFormatting)
{
    WriterDocument document;
    TFontInfo &super = document.AddTextStyle();
    super.VShift = 50;
    // In half-points 8 would be 16, but a shifted style is written at double size, so the check
    // below expects \fs32.
    super.Size = 8;
    TFontInfo &styled = document.AddTextStyle();
    styled.FontName = QStringLiteral("Courier New");
    styled.Style = TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut};
    styled.Color = 0x0000FF;     // red: entry 6
    styled.BackColor = 0x123456; // a colour of its own after the fixed ones
    styled.CharScale = 80;
    // Lengths become twips at 15 to the unit, so a spacing of 2 is \expndtw30.
    styled.CharSpacing = 2;
    styled.StyleEx = TDVFontStyles{dvfsAllCaps};
    styled.BiDiMode = dvbdRightToLeft;
    TFontInfo &russian = document.AddTextStyle();
    russian.Charset = 204;
    document.AddText("a", 1, 0);
    document.AddText("b", 2, -1);
    document.AddText("c", 3, -1);
    document.AddText("d", 3, -1);

    const QByteArray data = RTF(document);
    // A font entry stands for a name together with a character set. Arial is therefore listed
    // twice, as \f0 with set 0 and as \f2 with set 204, while the superscript style shares \f0
    // with the default style.
    EXPECT_TRUE(data.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}"
                              "{\\f2\\fnil\\fcharset204 Arial;}}"));
    // Colours hold red in the low byte: 0x123456 is red 0x56 = 86, green 0x34 = 52 and blue 0x12 =
    // 18. The fixed colours end at entry 16, so this one becomes entry 17, the number used by
    // \chcbpat17 below.
    EXPECT_TRUE(data.contains("\\red192\\green192\\blue192;\\red86\\green52\\blue18;}"));
    EXPECT_TRUE(data.contains("\\plain \\f0\\super\\fs32 a"));
    EXPECT_TRUE(data.contains("\\plain \\f1\\b\\i\\ul\\strike\\charscalex80\\expndtw30\\caps\\rtlch\\fs20"
                              "\\chcbpat17\\cf6 b"));
    // The same style twice in a row is formatted once.
    EXPECT_TRUE(data.contains("\\plain \\f2\\lang1049\\fs20 cd}"));
}

TEST_F(RTFWriter, ParagraphFormatting)
{
    WriterDocument document;
    TParaInfo &para = *document.Style.ParaStyles()[0];
    // Indents, spacing and tab positions are all multiplied by 15 to give twips: 10 becomes
    // \fi150, 20 becomes \li300, 4 becomes \ri60 and the tab at 100 becomes \tx1500.
    para.FirstIndent = 10;
    para.LeftIndent = 20;
    para.RightIndent = 4;
    para.SpaceBefore = 2;
    para.SpaceAfter = 6;
    para.Alignment = dvaJustify;
    // A percentage of a single line, which is 240 twips: 240 * 150 / 100 gives \sl360, and
    // \slmult1 tells the reader to take it as a multiple.
    para.LineSpacing = 150;
    para.Options = TDVParaOptions{dvpaoKeepLinesTogether, dvpaoKeepWithNext};
    para.BiDiMode = dvbdLeftToRight;
    para.Background.Color = 0x00FFFF; // yellow: entry 7
    // This double line is not symmetric, so opposite sides need mirrored keywords: the left side
    // is \brdrthtnmg and the bottom \brdrtnthmg. Width 1 comes out as \brdrw30, twice the usual 15
    // twips.
    para.Border.Style = dvbThickInside;
    para.Border.Color = 0xFF0000; // blue: entry 2
    para.Border.Width = 1;
    // Only visible sides are written, here left and bottom. Each has its own offset: 2 gives
    // \brsp30 on the left, and the bottom keeps \brsp0.
    para.Border.VisibleBorders.SetValues(true, false, false, true);
    para.Border.BorderOffsets.Left = 2;
    TDVTabInfo *right = para.Tabs.Add();
    right->SetPosition(100);
    // In RTF the alignment and leader keywords apply to the \tx that follows them, so \tqr\tlhyph
    // has to come before \tx1500.
    right->SetAlign(dvtaRight);
    right->SetLeader(QStringLiteral("-"));
    TDVTabInfo *center = para.Tabs.Add();
    center->SetPosition(200);
    center->SetAlign(dvtaCenter);
    center->SetLeader(QString(QChar(0xB7)));
    document.AddText("x", 0, 0);

    EXPECT_EQ(Body(document), "\r\n\\pard\\sl360\\slmult1\\keep\\keepn\\fi150\\li300\\tqr\\tlhyph\\tx1500"
                              "\\tqc\\tlmdot\\tx3000\\qj\\ri60\\sb30\\sa90\\ltrpar\\cbpat7"
                              "\\brdrbtw\\brdrl\\brsp30\\brdrthtnmg\\brdrcf2\\brdrw30"
                              "\\brdrb\\brsp0\\brdrtnthmg\\brdrcf2\\brdrw30\\itap0 \\plain \\f0\\fs20 x}");
}

TEST_F(RTFWriter, HostileTextIsEscaped)
{
    WriterDocument document;
    TFontInfo &code = document.AddTextStyle();
    code.Options = TDVTextOptions{dvteoRTFCode};
    TFontInfo &html = document.AddTextStyle();
    html.Options = TDVTextOptions{dvteoHTMLCode};
    document.AddText("}{\\rtf1 \xE9\x95", 0, 0);
    // Text in the RTF code style goes out unchanged, while the braces and backslashes of the item
    // before it are escaped. The HTML item after it leaves nothing in the expected body, not even
    // a \plain.
    document.AddText("\\b bold\\b0 ", 1, -1);
    document.AddText("<b>html</b>", 2, -1);
    EXPECT_EQ(Body(document), "\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 "
                              "\\}\\{\\\\rtf1 \\'e9\\bullet "
                              "\\plain \\f0\\fs20 \\b bold\\b0 }");
}

TEST_F(RTFWriter, UnicodeItemsWithDuplicates)
{
    WriterDocument document;
    document.RTFOptions = dvrtfDuplicateUnicode;
    // Set before the text is added, since the item must carry the Unicode flag for its bytes to be
    // read as 16-bit units; the assertion below guards that.
    document.Style.TextStyles()[0]->Unicode = true;
    document.AddText(Utf16(QStringLiteral(u"\u00E9\u2014{")), 0, 0);
    ASSERT_TRUE(document.GetItem(0)->ItemOptions & dvioUnicode);
    EXPECT_TRUE(Body(document).endsWith("\\plain \\f0\\fs20 \\u233 \\'e9\\emdash \\{}"));
}

TEST_F(RTFWriter, HyperlinksBecomeFields)
{
    WriterDocument document;
    document.AddTextStyle().Jump = true;
    document.AddText("see ", 0, 0);
    document.AddText("here", 1, -1);
    // The backslash is doubled twice, once for the field string and once for RTF, so the file has
    // four; the braces are escaped once. The extras are field code already, so their backslash is
    // doubled only for RTF.
    document.HyperlinkTarget = "C:\\x{1}";
    document.HyperlinkExtras = "\\o \"tip\"";
    // The instruction and the result each in a group of their own, as other readers expect them.
    EXPECT_TRUE(Body(document).endsWith("see {\\field{\\*\\fldinst{HYPERLINK \"C:\\\\\\\\x\\{1\\}\" \\\\o \"tip\"}}"
                                        "{\\fldrslt{\\plain \\f0\\fs20 here}}}}"));
    // Without a target nor extras the text stays plain.
    document.HyperlinkTarget.clear();
    document.HyperlinkExtras.clear();
    EXPECT_TRUE(Body(document).endsWith("see \\plain \\f0\\fs20 here}"));
}

TEST_F(RTFWriter, CheckpointsBecomeBookmarks)
{
    WriterDocument document;
    document.AddCheckpoint("my mark", false, {});
    document.AddText("a", 0, 0);
    // Without a name a checkpoint gets a generated, numbered one, so bookmarks stay distinct. It
    // stands directly before "b", with no \plain between them, because the text style has not
    // changed.
    document.AddCheckpoint("", false, {});
    document.AddText("b", 0, 0);
    // No item follows this checkpoint, so its bookmark must be written after the last text and
    // before the closing brace.
    document.AddCheckpoint("", false, {});
    const QByteArray body = Body(document);
    EXPECT_TRUE(body.contains("\\itap0 {\\*\\bkmkstart my_mark}{\\*\\bkmkend my_mark}\\plain"));
    EXPECT_TRUE(body.contains("\\itap0 {\\*\\bkmkstart DocViewCheckpoint1}{\\*\\bkmkend DocViewCheckpoint1}b"));
    EXPECT_TRUE(body.endsWith("b{\\*\\bkmkstart DocViewCheckpoint2}{\\*\\bkmkend DocViewCheckpoint2}}"));
}

TEST_F(RTFWriter, SelectionIsCutToItsRange)
{
    WriterDocument document;
    document.AddText("first", 0, 0);
    document.AddText("second", 0, 0);
    document.AddText("third", 0, 0);
    // From after "first" (its end: not written) to the middle of "third".
    document.Select(0, 6, 2, 3);
    // Every paragraph start that is no list marker opens with \pard.
    const QByteArray pard = "\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 ";
    EXPECT_EQ(Body(document, true), "\r\n" + pard + "\\plain \\f0\\fs20 second\r\n\\par " + pard + "th}");
    // Offsets count from 1 and stand before a character: 2 to 5 in "second" covers characters 2, 3
    // and 4, which is "eco".
    document.Select(1, 2, 1, 5);
    EXPECT_TRUE(Body(document, true).endsWith("\\fs20 eco}"));
    // An empty selection still gives a complete RTF file: the header and the closing brace, with
    // no paragraph between them.
    document.Select(-1, 0, -1, 0);
    EXPECT_TRUE(RTF(document, true).endsWith("\\uc0}"));
}

TEST_F(RTFWriter, StyleSheetAndHostText)
{
    WriterDocument document;
    document.RTFOptions = dvrtfSaveStyleSheet;
    document.HeadExtra = "{\\*\\generator test}";
    document.Style.TextStyles()[0]->StyleName = QStringLiteral("Body {x}");
    document.Style.ParaStyles()[0]->StyleName = QStringLiteral("Para\\1");
    // A style that is not standard is left out of the style sheet, so the run that uses it has
    // \f0\fs20 but no \cs number.
    document.AddTextStyle().Standard = false;
    document.AddText("a", 0, 0);
    document.AddText("b", 1, -1);
    // Takes the place of the text of item 1 and is not escaped: "b" never appears, and the braces
    // of {\host} reach the file as they are.
    document.SuppliedTexts[1] = "{\\host}";
    const QByteArray data = RTF(document);
    EXPECT_TRUE(data.contains("}{\\stylesheet{\\s0\\fi0\\li0\\ql\\ri0\\sb0\\sa0 Para_1;}"
                              "{\\*\\cs1\\f0\\fs20 Body _x_;}}\r\n{\\*\\generator test}\r\n\\uc0"));
    EXPECT_TRUE(data.endsWith("\\pard\\s0\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\cs1\\f0\\fs20 a"
                              "\\plain \\f0\\fs20 {\\host}}"));
}

TEST_F(RTFWriter, StyleNamesInADoubleByteCodePageKeepTheirCharacters)
{
    WriterDocument document;
    document.RTFOptions = dvrtfSaveStyleSheet;
    // The name is written in this code page, which also decides where its characters begin and
    // end. Only the two one-byte braces become underscores; the bytes 0x5C and 0x7D inside
    // characters become hex escapes.
    document.Style.DefCodePage = 932;
    // Shift-JIS 0x95 0x5C and 0x93 0x7D: second bytes that are a backslash and a brace on their own.
    document.Style.ParaStyles()[0]->StyleName = QString::fromUtf8("\u8868{\u515A}");
    document.AddText("a", 0, 0);
    const QByteArray data = RTF(document);
    EXPECT_TRUE(data.contains("\\sa0 \\'95\\'5c_\\'93\\'7d_;}")) << data.toStdString();
}

// Small documents whose RTF other readers misread in the forms the writer once used; each case names the
// fragments that must be in the written file and those that must not.
TEST_F(RTFWriter, FormsOtherReadersTake)
{
    struct Case
    {
        const char *Name;
        // Fills a new document made for this case alone, so no style or option carries over to the
        // next case.
        std::function<void(WriterDocument &)> Build;
        // Looked for in the whole file, so a case can also check the code page and the font table.
        std::vector<QByteArray> Present;
        std::vector<QByteArray> Absent;
    };
    // Appends a text style and returns its index, the value AddText expects. The size stays at the
    // default 10, so a shifted style shows as \fs40.
    const auto addStyle = [](WriterDocument &document, uint8_t charset, int vShift = 0) {
        TFontInfo &font = document.AddTextStyle();
        font.Charset = charset;
        font.VShift = vShift;
        return document.Style.TextStyles().Count() - 1;
    };
    const Case cases[] = {
        {"Shift-JIS text keeps both bytes of each character, after its \\uN",
         [&](WriterDocument &document) {
             // 表 能 ソ 予 申 (second byte 0x5C), 倍 (0x7B), 党 (0x7D), 兜 (0x95), 丐 (0xA0), 文 (first byte 0x95).
             document.AddText("\x95\x5c\x94\x5c\x83\x5c\x97\x5c\x90\x5c\x94\x7b\x93\x7d\x8a\x95\x98\xa0\x95\xb6",
                              addStyle(document, 128), 0);
         },
         {"\\ansicpg932\\", "{\\f1\\fnil\\fcharset128 Arial;}",
          "\\uc2\\u-30616 \\'95\\'5c\\u-32515 \\'94\\'5c\\u12477 \\'83\\'5c\\u20104 \\'97\\'5c\\u30003 \\'90\\'5c"
          "\\u20493 \\'94\\'7b\\u20826 \\'93\\'7d\\u20828 \\'8a\\'95\\u19984 \\'98\\'a0\\u25991 \\'95\\'b6\\uc0 }"},
         {"\\\\", "\\{", "\\}", "\\bullet", "\\~"}},
        {"A Unicode item in a double-byte code page duplicates both bytes as hex",
         [&](WriterDocument &document) {
             document.RTFOptions = dvrtfDuplicateUnicode;
             const int style = addStyle(document, 128);
             document.Style.TextStyles()[style]->Unicode = true;
             document.AddText(Utf16(QStringLiteral(u"\u8868")), style, 0);
         },
         {"\\uc2\\u-30616 \\'95\\'5c\\uc1 "},
         {"\\\\"}},
        {"Cyrillic text names its code page and is Unicode for readers that ignore it",
         [&](WriterDocument &document) { document.AddText("\xCC\xE8\xF0", addStyle(document, 204), 0); },
         {"{\\rtf1\\ansi\\ansicpg1251\\uc1", "\\uc1\\u1052 \\'cc\\u1080 \\'e8\\u1088 \\'f0\\uc0 }"},
         {"\\ansicpg1252"}},
        {"Windows-1252 text under \\ansicpg1252 stays hex escapes",
         [&](WriterDocument &document) { document.AddText("caf\xE9", 0, 0); },
         {"\\ansicpg1252\\", "caf\\'e9}"},
         {"\\u233"}},
        {"Windows-1252 text beside more Cyrillic text is Unicode too",
         [&](WriterDocument &document) {
             const int cyrillic = addStyle(document, 204);
             document.AddText("\xC0", cyrillic, 0);
             document.AddText("\xC1", cyrillic, 0);
             document.AddText("caf\xE9", 0, 0);
         },
         {"\\ansicpg1251\\", "caf\\uc1\\u233 \\'e9\\uc0 }"},
         {}},
        {"A superscript ends with \\nosupersub before \\plain",
         [&](WriterDocument &document) {
             document.AddText("E = mc", 0, 0);
             document.AddText("2", addStyle(document, 0, 50), -1);
             document.AddText(".", 0, -1);
             document.AddText("Lists", 0, 0);
         },
         {"\\super\\fs40 2\\nosupersub\\plain \\f0\\fs20 .\r\n\\par "},
         {"2\\plain"}},
        {"A superscript that ends its paragraph ends before the paragraph mark, and the next one states it again",
         [&](WriterDocument &document) {
             // "a" and "b" share a style, yet the second paragraph states it in full: \nosupersub
             // before the paragraph mark has ended the superscript, so the format can't be taken
             // as still in force.
             const int super = addStyle(document, 0, 50);
             document.AddText("Title", 0, 0);
             document.AddText("a", super, -1);
             document.AddText("b", super, 0);
             document.AddText("", super, 0);
         },
         {"\\super\\fs40 a\r\n\\nosupersub\\par \\pard", "\\plain \\f0\\super\\fs40 b\r\n\\nosupersub\\par \\pard",
          "\\plain \\f0\\super\\fs40 \\nosupersub\\par}"},
         {"a\r\n\\par", "b\r\n\\par"}},
        {"A subscript before a hyperlink and after it",
         [&](WriterDocument &document) {
             // The subscript is still on when the field opens, so \nosupersub comes inside the
             // result group. Closing that group brings the outer subscript back, and "!" therefore
             // needs a \nosupersub of its own.
             const int sub = addStyle(document, 0, -50);
             TFontInfo &link = document.AddTextStyle();
             link.Jump = true;
             link.VShift = -50;
             document.HyperlinkTarget = "http://x/";
             document.AddText("H", 0, 0);
             document.AddText("2", sub, -1);
             document.AddText("O", document.Style.TextStyles().Count() - 1, -1);
             document.AddText("!", 0, -1);
         },
         {"\\sub\\fs40 2{\\field{\\*\\fldinst{HYPERLINK \"http://x/\"}}{\\fldrslt{\\nosupersub\\plain \\f0\\sub\\fs40 "
          "O}}}"
          "\\nosupersub\\plain \\f0\\fs20 !}"},
         {}},
        {"A line after a break line starts a paragraph of its own, not with an empty line",
         [&](WriterDocument &document) {
             document.AddText("a", 0, 0);
             document.AddItem("", std::make_unique<TDVBreakItemInfo>(&document));
             document.AddText("b", 0, 0);
             // Item 2 is "b". The break line has already closed its paragraph with \par\pard, so
             // the line break before "b" becomes a full paragraph start and no \line.
             document.GetItem(2)->SetLineBreakBefore(true);
         },
         {"\\par\\pard\r\n\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap0 \\plain \\f0\\fs20 b}"},
         {"\\line"}},
    };
    for (const Case &c : cases) {
        WriterDocument document;
        c.Build(document);
        const QByteArray data = RTF(document);
        for (const QByteArray &part : c.Present)
            EXPECT_TRUE(data.contains(part)) << c.Name << ": " << part.toStdString() << "\n" << data.toStdString();
        const QByteArray body = Body(document);
        for (const QByteArray &part : c.Absent)
            EXPECT_FALSE(body.contains(part)) << c.Name << ": " << part.toStdString() << "\n" << body.toStdString();
    }
}

// A table cell's body at nesting level 1 with the outer write's tables: marked as inside a table, no closing
// brace, no final \par.
TEST_F(RTFWriter, NestedBodyOfATableCell)
{
    WriterDocument cell;
    cell.AddText("cell", 0, 0);
    cell.AddText("", 0, 0);
    TDVRTFTables tables;
    // The caller fills the tables first, because the body only refers to fonts and colours by
    // number and writes no tables itself. A cell thus shares the numbering of the document around
    // it.
    BuildRTFFontTable(cell.Style, tables.Fonts, tables.StyleFonts);
    BuildRTFColorTable(cell, tables.Colors, tables.ListOverrides, true);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(SaveRTFBodyToStream(cell, buffer, {}, tables, 1, false));
    const QByteArray pard = "\\pard\\fi0\\li0\\ql\\ri0\\sb0\\sa0\\itap1\\intbl ";
    EXPECT_EQ(data, "\r\n" + pard + "\\plain \\f0\\fs20 cell\r\n\\par " + pard);
}

// Still has the Style member, so items can be added as usual, but gives no sheet to code that asks
// through GetStyle().
class NoSheetDocument : public WriterDocument
{
public:
    TDVStyle *GetStyle() const override { return nullptr; }
};

// A stream that refuses writes, and a document without a style sheet: both writers report the failure.
TEST_F(RTFWriter, FailuresAreReported)
{
    WriterDocument document;
    document.AddText("Hi", 0, 0);
    QByteArray data;
    QBuffer readOnly(&data);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(SaveRTFToStream(document, readOnly, {}, false, bv::clWindow));
    EXPECT_FALSE(SaveTextToStream(document, {}, readOnly, 80, false, false, false, false));

    NoSheetDocument bare;
    bare.AddText("Hi", 0, 0);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(SaveRTFToStream(bare, buffer, {}, false, bv::clWindow));
    EXPECT_FALSE(SaveTextToStream(bare, {}, buffer, 80, false, false, false, false));
    // The document without a sheet must fail before the first byte, so that no half-written header
    // is left in the buffer.
    EXPECT_TRUE(data.isEmpty());
}

} // namespace
} // namespace dv::testing
