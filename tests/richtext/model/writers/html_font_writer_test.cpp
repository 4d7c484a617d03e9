/*
 * Builds small documents in memory and compares the bytes written by the font tag dialect of the
 * HTML writer with literal HTML. A test fills an HTMLDocument and hands it to WriteHTML, which
 * stores the options in a save context and expects success; FontTagBody is the shorter path for
 * checks on body content, and failure cases call the save functions directly. Items refer to text
 * and paragraph styles by index, so the order of the Add calls decides the output. Tests that save
 * pictures pass their own context, because its running number carries over from one write to the
 * next.
 */
#include "html_test_document.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/styles/para_infos.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

constexpr auto FontTags = HTMLDialect::FontTags;
// Text style 0 (Arial, 10 points, window text) around the body.
const QByteArray Style0Open = "<font size=2 color=\"#000000\" face=\"Arial\">\r\n";
// Closing half of the wrapper; dvsoNoDefaultFont drops both halves.
const QByteArray Style0Close = "</font>\r\n";

// The two options added here strip the head, the tail and the wrapper of text style 0, so an
// expected string holds only the paragraphs and lists. No context is passed, so WriteHTML makes a
// fresh one and nothing carries over between calls.
QByteArray FontTagBody(HTMLDocument &document, uint16_t options = 0)
{
    return WriteHTML(FontTags, document, options | dvsoMiddleOnly | dvsoNoDefaultFont);
}

// Makes a picture of 4 by 3 pixels whose size and colour can be recognised after it has been saved
// and loaded again. SetSize comes first because the fill colours the pixels that exist at that
// moment. The caller owns the result.
std::unique_ptr<TGraphic> RedBitmap()
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(4, 3);
    bitmap->Pixels().fill(Qt::red);
    return bitmap;
}

TEST(HTMLFontTagWriter, WholePageOfOneParagraph)
{
    HTMLDocument document;
    document.AddText("Hi", 0, 0);
    // Only two margins are set, yet the body tag lists all four, with the others as 0.
    TDVHTMLPageSettings page;
    page.Title = "T";
    page.LeftMargin = 5;
    page.BottomMargin = 7;
    EXPECT_EQ(WriteHTML(FontTags, document, 0, page),
              "<html><head><title>T</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
              "charset=Windows-1252\">\r\n</head>\r\n"
              "<body leftmargin=5 topmargin=0 rightmargin=0 bottommargin=7>\r\n" +
                  Style0Open + "<div>Hi</div>\r\n" + Style0Close + "</body></html>\r\n");
}

TEST(HTMLFontTagWriter, OptionsSelectHeadBodyOrTail)
{
    HTMLDocument document;
    document.AddText("Hi", 0, 0);
    const QByteArray head = "<html><head><title></title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                            "charset=Windows-1252\">\r\n</head>\r\n"
                            "<body leftmargin=0 topmargin=0 rightmargin=0 bottommargin=0>\r\n";
    const QByteArray body = Style0Open + "<div>Hi</div>\r\n" + Style0Close;
    const QByteArray tail = "</body></html>\r\n";
    // The three part options cut one page at fixed places: the head ends after the opening body
    // tag and the tail starts at the closing one, so the parts joined in order give the whole
    // page. The last row shows that dvsoNoDefaultFont removes just the wrapper around the div.
    const struct
    {
        uint16_t Options;
        QByteArray Expected;
    } cases[] = {
        {dvsoFirstOnly, head},
        {dvsoMiddleOnly, body},
        {dvsoLastOnly, tail},
        {dvsoMiddleOnly | dvsoNoDefaultFont, "<div>Hi</div>\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WriteHTML(FontTags, document, c.Options), c.Expected) << c.Options;
}

TEST(HTMLFontTagWriter, TextIsEscapedAndStylesBecomeRelativeFontTags)
{
    // Styles added here get the indexes 1 to 4, after the style 0 that the document starts with,
    // and AddText takes such an index as its second argument. Tags state differences from style 0:
    // big differs in size, face and weight, but small only in colour and shift, since its 10
    // points equal those of style 0.
    HTMLDocument document;
    TFontInfo &big = document.AddTextStyle();
    big.FontName = QStringLiteral("Courier New");
    big.Size = 12;
    big.Style = TFontStyles{fsBold};
    TFontInfo &small = document.AddTextStyle();
    small.Size = 10;
    // The low byte is red, so 0x0000FF comes out as #ff0000.
    small.Color = 0x0000FF;
    // A negative shift gives a sub element; the amount itself does not appear in the output.
    small.VShift = -30;
    TFontInfo &html = document.AddTextStyle();
    html.Options = TDVTextOptions{dvteoHTMLCode};
    TFontInfo &rtfOnly = document.AddTextStyle();
    rtfOnly.Options = TDVTextOptions{dvteoRTFCode};
    // Of three blanks the first two become no-break entities and the last stays plain. Paragraph
    // number 0 starts a paragraph and the -1 of the later items continues it, so all five items
    // share one div.
    document.AddText("a<b & c   d", 0, 0);
    document.AddText("x\"y", 1, -1);
    document.AddText("lo", 2, -1);
    document.AddText("<i>&lt;</i>", 3, -1);
    // Text in a style marked as RTF code leaves no trace in the page, whereas the HTML code before
    // it passes through without escaping.
    document.AddText("{\\b rtf}", 4, -1);
    EXPECT_EQ(FontTagBody(document), "<div>a&lt;b &amp; c&nbsp;&nbsp; d"
                                     "<font size=3 face=\"Courier New\"><b>x\"y</b></font>"
                                     "<font color=\"#ff0000\"><sub>lo</sub></font>"
                                     "<i>&lt;</i></div>\r\n");
}

TEST(HTMLFontTagWriter, ParagraphsLineBreaksAndEmptyLastParagraph)
{
    HTMLDocument document;
    document.Style.ParaStyles().Add()->Alignment = dvaCenter;
    document.Style.ParaStyles().Add()->Alignment = dvaJustify;
    // Item 1 names paragraph style 0 but comes after a line break, so it stays in the paragraph of
    // item 0 and is centred with it. Item 3 is empty and its div gets a br, without which browsers
    // would give the line no height.
    document.AddText("one", 0, 1);
    document.AddText("two", 0, 0);
    document.GetItem(1)->SetLineBreakBefore(true);
    document.AddText("three", 0, 2);
    document.GetItem(2)->SetPageBreakBefore(true);
    document.AddText("", 0, 0);
    EXPECT_EQ(FontTagBody(document), "<div align=center>one<br>\r\ntwo</div>\r\n"
                                     "<div align=justify>three</div>\r\n"
                                     "<div><br></div>\r\n");
    // With the page-break option a paragraph after a page break says so; the switch makes paragraphs "p".
    HTMLFontTagParagraphsAsP = true;
    const QByteArray withBreaks = FontTagBody(document, dvsoUseStyleSheets);
    // The switch keeps its value between writes, so it is put back as soon as the page has been
    // made.
    HTMLFontTagParagraphsAsP = false;
    EXPECT_EQ(withBreaks, "<p align=center>one<br>\r\ntwo</p>\r\n"
                          "<p align=justify style=\"page-break-before: always;\">three</p>\r\n"
                          "<p><br></p>\r\n");
}

// Paragraphs in a stated reading order say so; a right-to-left one states its left alignment as well, or
// browsers align it to the right.
TEST(HTMLFontTagWriter, ParagraphsStateTheirReadingOrder)
{
    HTMLDocument document;
    const struct
    {
        TDVBiDiMode BiDiMode;
        TDVAlignment Alignment;
        const char *Text;
        QByteArray Expected;
    } cases[] = {
        {dvbdRightToLeft, dvaLeft, "left", "<div dir=rtl align=left>left</div>\r\n"},
        {dvbdRightToLeft, dvaRight, "right", "<div dir=rtl align=right>right</div>\r\n"},
        {dvbdLeftToRight, dvaLeft, "stated", "<div dir=ltr>stated</div>\r\n"},
        {dvbdUnspecified, dvaCenter, "plain", "<div align=center>plain</div>\r\n"},
    };
    QByteArray expected;
    // Each row gets a paragraph style of its own, and Count() - 1 is the index of the one just
    // added. The rows share one document and one write, so the expected text grows in the order of
    // the items.
    for (const auto &c : cases) {
        TParaInfo &para = *document.Style.ParaStyles().Add();
        para.BiDiMode = c.BiDiMode;
        para.Alignment = c.Alignment;
        document.AddText(c.Text, 0, document.Style.ParaStyles().Count() - 1);
        expected += c.Expected;
    }
    EXPECT_EQ(FontTagBody(document), expected);
}

TEST(HTMLFontTagWriter, ListParagraphsBecomeListItems)
{
    HTMLDocument document;
    document.AddNumberedList();
    document.AddMarker(0, 0);
    document.AddText("first", 0, -1);
    document.AddMarker(0, 1);
    document.AddText("inner", 0, -1);
    document.AddMarker(0, 0);
    document.AddText("second", 0, -1);
    // The break stands between two markers of the same list without ending it: the ol stays open
    // around the hr, and the next item goes on with value=3.
    document.AddItem("", std::make_unique<TDVBreakItemInfo>(&document));
    document.AddMarker(0, 0);
    document.AddText("third", 0, -1);
    document.AddText("after", 0, 0);
    // The marks show when the paragraph hook is called. A start carries the index of the
    // paragraph's first item, an end the index of the next item not yet written: "first" opens at
    // 0 but closes with [-4], because the nested list with items 2 and 3 is written inside it. The
    // break, item 6, gets no marks, and the final [-10] equals the item count.
    document.MarkParagraphs = true;
    const QByteArray html = FontTagBody(document);
    // The deeper level's list goes inside the list item before it, after the span that gives the item's text its
    // own size back from the marker's (8 points against 10).
    const QByteArray marker = " style=\"font-size: 8pt;\"><span style=\"font-size: 10pt;\">";
    // Lists take no margins of their own: the browser's would part them from the paragraphs around them.
    const QByteArray margins = " style=\"margin-top: 0px; margin-bottom: 0px;\">";
    EXPECT_EQ(html, "<ol" + margins + "\r\n[+0]<li value=1" + marker + "first</span><ul" + margins + "\r\n[+2]<li" +
                        marker + "inner</span></li>\r\n[-4]</ul>\r\n</li>\r\n[-4][+4]<li value=2" + marker +
                        "second</span></li>\r\n[-6]<hr noshade size=1 >\r\n[+7]<li value=3" + marker +
                        "third</span></li>\r\n[-9]</ol>\r\n[+9]<div>after</div>\r\n[-10]")
        << html.constData();
    // As ordinary paragraphs the markers write their own text.
    const QByteArray paragraphs = FontTagBody(document, dvsoListMarkers);
    // The marker needs a font tag because its 8 points map to size 1, while the 10 points of style
    // 0 map to size 2.
    EXPECT_TRUE(paragraphs.startsWith("[+0]<div><font size=1>1.</font>\r\nfirst</div>")) << paragraphs.constData();
}

TEST(HTMLFontTagWriter, HyperlinksHintsAndCheckpoints)
{
    HTMLDocument document;
    // The jump style makes an item a link; the address and the extra attributes come from the
    // document.
    document.AddTextStyle().Jump = true;
    document.HyperlinkTarget = "http://x/?a=1&b=\"2\"";
    document.HyperlinkExtras = "target=_blank";
    document.AddText("go", 1, 0);
    document.AddText("tip", 0, -1);
    // Double quotes in a hint turn into apostrophes, while those in a link target become entities.
    document.GetItem(1)->SetHint("say \"so\"");
    document.AddCheckpoint("", false, {});
    document.AddText("marked", 0, -1);
    document.AddCheckpoint("Named \"one\"", false, {});
    document.AddText("named", 0, -1);
    // No item follows this checkpoint, so its anchor lands after the closing div. Unless names are
    // asked for, anchors are numbered from 0 in document order and a given name is ignored.
    document.AddCheckpoint("end", false, {});
    const QByteArray html = FontTagBody(document);
    EXPECT_EQ(html, "<div><a href=\"http://x/?a=1&amp;b=&quot;2&quot;\" target=_blank>go</a>"
                    "<span title=\"say 'so'\">tip</span>\r\n<a name=DocViewCheckpoint0></a>marked"
                    "\r\n<a name=DocViewCheckpoint1></a>named</div>\r\n\r\n<a name=DocViewCheckpoint2></a>");
    EXPECT_TRUE(FontTagBody(document, dvsoUseCheckpointNames).contains("<a name=\"Named &quot;one&quot;\"></a>named"));
    // Without target and extras there is no link.
    document.HyperlinkTarget.clear();
    // The item still has its jump style, but with both texts empty it is written as plain text.
    document.HyperlinkExtras.clear();
    EXPECT_TRUE(FontTagBody(document).startsWith("<div>go<span"));
}

TEST(HTMLFontTagWriter, HostHooksAndSuppliedTexts)
{
    HTMLDocument document;
    document.AddText("a", 0, 0);
    document.AddText("b", 0, 0);
    // The keys are places in the page: 0 is the end of the head, 1 the attributes of the body tag,
    // 2 the point right after that tag and 3 the point before it is closed. The code goes in as it
    // stands, without escaping.
    document.Extras = {{0, "<meta name=x>"}, {1, "class=page"}, {2, "<!--2-->"}, {3, "<!--3-->"}};
    document.MarkParagraphs = true;
    // A supplied text replaces that of item 1 and keeps its tags, unlike ordinary item text.
    document.SuppliedTexts[1] = "<b>B</b>";
    TDVHTMLPageSettings page;
    page.Color = 0xFFFFFF;
    EXPECT_EQ(WriteHTML(FontTags, document, dvsoNoDefaultFont, page),
              "<html><head><title></title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
              "charset=Windows-1252\">\r\n<meta name=x></head>\r\n"
              "<body bgcolor=\"#ffffff\" class=page leftmargin=0 topmargin=0 rightmargin=0 bottommargin=0>\r\n"
              "<!--2-->[+0]<div>a</div>\r\n[-1][+1]<div><b>B</b></div>\r\n[-2]<!--3--></body></html>\r\n");
}

TEST(HTMLFontTagWriter, UnicodeTextAndUTF8Pages)
{
    HTMLDocument document;
    document.AddTextStyle().Unicode = true;
    // Charset 204 makes the head name Windows-1251.
    document.Style.TextStyles()[0]->Charset = 204;
    document.AddText(Utf16(QStringLiteral(u"caf\u00E9 <\u4E2D>")), 1, 0);
    // Byte E9 enters the 8-bit page unchanged. In the UTF-8 page it is read as code page 1251 and
    // becomes U+0439, bytes D0 B9, while the same byte in the title becomes U+00E9, bytes C3 A9.
    document.AddText("\xE9", 0, -1);
    TDVHTMLPageSettings page;
    page.Title = "Caf\xE9 <1>";
    EXPECT_TRUE(WriteHTML(FontTags, document, dvsoFirstOnly, page)
                    .startsWith("<html><head><title>Caf\xE9 &lt;1&gt;</title>\r\n"
                                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1251\">\r\n"));
    // Unicode characters beyond ASCII become decimal entities here: hexadecimal E9 is 233 and 4E2D
    // is 20013.
    EXPECT_EQ(FontTagBody(document), "<div>caf&#233; &lt;&#20013;&gt;\xE9</div>\r\n");
    const QByteArray utf8 = WriteHTML(FontTags, document, dvsoNoDefaultFont | dvsoUTF8, page);
    EXPECT_TRUE(utf8.startsWith("<html><head><title>Caf\xC3\xA9 &lt;1&gt;</title>\r\n"
                                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"));
    // 8-bit text is converted from its text style's code page (1251 for style 0 here).
    EXPECT_TRUE(utf8.contains("<div>caf\xC3\xA9 &lt;\xE4\xB8\xAD&gt;\xD0\xB9</div>")) << utf8.constData();
    // Unicode text of odd byte length cannot be written.
    document.SetItemTextRaw(0, "abc");
    // The writer is called directly because WriteHTML would report the expected failure as an
    // error.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TDVHTMLSaveContext context;
    EXPECT_FALSE(SaveHTMLToStream(document, buffer, {}, context));
}

TEST(HTMLFontTagWriter, FailuresAreReported)
{
    TestDocument noSheet;
    // Both writers must turn this document down without putting a single byte in the buffer.
    noSheet.AddTextItem("a", 0, 0);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The four failing calls share this context, so the last check sees what remains after all of
    // them.
    TDVHTMLSaveContext context;
    EXPECT_FALSE(SaveHTMLToStream(noSheet, buffer, {}, context));
    EXPECT_FALSE(SaveHTMLToStreamEx(noSheet, buffer, {}, context));
    EXPECT_TRUE(data.isEmpty());
    // A stream that refuses writing ends the write with false.
    HTMLDocument document;
    document.AddText("a", 0, 0);
    QBuffer readOnly(&data);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(SaveHTMLToStream(document, readOnly, {}, context));
    EXPECT_FALSE(SaveHTMLToStreamEx(document, readOnly, {}, context));
    // The bullet list made for the call is not left behind in the caller's context.
    EXPECT_EQ(context.Bullets, nullptr);
}

TEST(HTMLFontTagWriter, PicturesAreSavedBesideThePageUnderUniqueNames)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file takes the first name in advance, so the writer has to move on to img2.jpg.
    // Being empty matters again later, when a size above zero proves that the file was
    // overwritten.
    QFile existing(folder.filePath("img1.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    HTMLDocument document;
    document.AddItem("", std::make_unique<TDVGraphicItemInfo>(&document, RedBitmap(), 0));
    document.AddItem("", std::make_unique<TDVGraphicItemInfo>(&document, RedBitmap(), 0));
    TDVHTMLSaveContext context;
    // The path has no final separator here, while PageBackgroundPicture adds one; both forms have
    // to work.
    context.Path = folder.path().toLocal8Bit();
    context.ImagePrefix = "img";
    EXPECT_EQ(WriteHTML(FontTags, document, dvsoMiddleOnly | dvsoNoDefaultFont, {}, &context),
              "<div><img src=\"img2.jpg\"></div>\r\n<div><img src=\"img3.jpg\"></div>\r\n");
    // The context holds the last number used: 1 was skipped, then 2 and 3 were taken.
    EXPECT_EQ(context.ImageNumber, 3);
    QImage saved(folder.filePath("img2.jpg"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(4, 3));
    // JPEG is lossy, so the red channel only has to come close to 255.
    EXPECT_GT(qRed(saved.pixel(1, 1)), 200);
    // Overwriting allowed: the numbering starts again at the existing file.
    context.ImageNumber = 0;
    EXPECT_TRUE(WriteHTML(FontTags, document, dvsoMiddleOnly | dvsoOverrideImages, {}, &context)
                    .contains("<img src=\"img1.jpg\">"));
    EXPECT_GT(QFileInfo(folder.filePath("img1.jpg")).size(), 0);
    // A prefix with a folder keeps the folder in the location; the host may save the picture itself.
    ASSERT_TRUE(QDir(folder.path()).mkdir("pics"));
    context.ImagePrefix = "pics/p";
    // A write leaves the counter where it ended, so it is set back to get p1.
    context.ImageNumber = 0;
    EXPECT_TRUE(WriteHTML(FontTags, document, dvsoMiddleOnly, {}, &context).contains("<img src=\"pics/p1.jpg\">"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("pics/p1.jpg")));
    // The host's location is used in place of a saved file, with its backslash turned into the
    // slash that URLs need.
    document.HostImageLocation = "host\\x.png";
    EXPECT_TRUE(WriteHTML(FontTags, document, dvsoMiddleOnly, {}, &context).contains("<img src=\"host/x.png\">"));
}

TEST(HTMLFontTagWriter, PageBackgroundPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HTMLDocument document;
    document.AddText("a", 0, 0);
    TDVBackground background(false);
    background.SetImage(RedBitmap(), dvpaDoNothing, nullptr);
    TDVHTMLPageSettings page;
    // The page holds a pointer, so the background must outlive the writes, and each change of
    // Style in the loop reaches the next one.
    page.Background = &background;
    TDVHTMLSaveContext context;
    context.Path = folder.path().toLocal8Bit() + '/';
    context.ImagePrefix = "bg";
    // The order of the rows matters because they share a context and a folder. The first saves no
    // picture and uses up no number, so bsTiled gets bg1.jpg and bsTiledAndScrolled bg2.jpg. Only
    // the style that does not scroll adds bgproperties=fixed.
    const struct
    {
        TBackgroundStyle Style;
        QByteArray Attributes;
    } cases[] = {
        {bsNoBitmap, "<body leftmargin"},
        {bsTiled, "<body background=\"bg1.jpg\" bgproperties=fixed leftmargin"},
        {bsTiledAndScrolled, "<body background=\"bg2.jpg\" leftmargin"},
    };
    for (const auto &c : cases) {
        background.Style = c.Style;
        EXPECT_TRUE(WriteHTML(FontTags, document, dvsoFirstOnly, page, &context).contains(c.Attributes)) << c.Style;
    }
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("bg2.jpg")));
}

} // namespace
} // namespace dv::testing
