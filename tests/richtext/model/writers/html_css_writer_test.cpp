/*
 * Checks the CSS dialect of the HTML writer by filling small documents, writing them through
 * WriteHTML and comparing the bytes that come out. The part options decide what is compared: the
 * head with its style sheet, the paragraphs of the body, or the whole page. Page settings supply
 * the title, margins, colours and background, while a save context passed from one write to the
 * next keeps the picture counter, the target folder and the current background colour. Where
 * pictures are saved, the order of the writes therefore matters, because file names depend on the
 * counter and on files already in the folder.
 */
#include "html_test_document.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/draw/picture.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

constexpr auto CSS = HTMLDialect::CSS;

// The given options are combined with dvsoMiddleOnly, so what comes back starts at the line break
// before the first paragraph and has no head or closing tags. Page settings and context stay at
// their defaults.
QByteArray CSSBody(HTMLDocument &document, uint16_t options = 0)
{
    return WriteHTML(CSS, document, options | dvsoMiddleOnly);
}

// Produces the style rules with the style's own writer, so the head tests check where the rules
// stand and what surrounds them without fixing the CSS of each style. The flags must match the
// page being compared: 0 for the plain HTML page, cssUtf8 for the UTF-8 one.
QByteArray StyleSheet(const TDVStyle &style, uint8_t flags)
{
    QByteArray css;
    // QBuffer writes straight into css, so the array is complete on return without closing the
    // buffer.
    QBuffer buffer(&css);
    buffer.open(QIODevice::WriteOnly);
    style.WriteStyleSheetCSS(buffer, flags);
    return css;
}

// A table as the view writes it: wrapped in "div", showing the background colour it is handed.
class TableLikeItem : public TCustomDVItemInfo
{
public:
    explicit TableLikeItem(TCustomDVData *document) : TCustomDVItemInfo(document) { StyleNo = dvsTable; }
    bool GetBoolProperty(int code) const override
    {
        // Answering true for this code makes the writer wrap the item in "div" where text gets
        // "p"; all other codes keep the base class's answer.
        return code == dvbpNoHTML_P || TCustomDVItemInfo::GetBoolProperty(code);
    }
    void SaveHTML(QIODevice &stream, TCustomDVData *, int, const QByteArray &,
                  TDVHTMLSaveContext &context) const override
    {
        // The colour is read from the context at the moment of writing, so the output shows what
        // the writer had set for the paragraph around the item.
        WriteToStream(stream, "<table bgcolor=\"" + FormatHTMLColor(context.BackgroundColor) + "\"></table>");
    }
};

TEST(HTMLCSSWriter, HeadOfHTMLAndOfXHTML)
{
    HTMLDocument document;
    document.AddText("a", 0, 0);
    TDVHTMLPageSettings page;
    page.Title = "<T>";
    // Four different margins, so that a swapped side shows: they must come out in the order top,
    // right, bottom, left.
    page.TopMargin = 1;
    page.RightMargin = 2;
    page.BottomMargin = 3;
    page.LeftMargin = 4;
    page.Color = 0x00FF00;
    page.ExtraStyles = "p {}";
    // In HTML the rules sit inside a comment within the style element, with ExtraStyles last; the
    // XHTML head below has no such comment marks.
    EXPECT_EQ(WriteHTML(CSS, document, dvsoFirstOnly, page),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
              "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
              "<html><head><title>&lt;T&gt;</title>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1252\">\r\n"
              "<style type=\"text/css\"><!--\r\n"
              "body {\r\n  margin: 1px 2px 3px 4px;\r\n  background-color: #00ff00;\r\n}\r\n" +
                  StyleSheet(document.Style, 0) + "p {}\r\n--></style>\r\n</head>\r\n<body>\r\n");
    // XHTML on a UTF-8 page declares the encoding twice; without UTF-8 a Western charset declares the code page
    // its bytes are in.
    page.ExtraStyles.clear();
    // The key picks the place: 0 goes just before the closing head tag, 1 inside the body tag as
    // an attribute, 2 right after the body tag.
    document.Extras = {{0, "<!--0-->"}, {1, "id=b"}, {2, "<!--2-->"}};
    EXPECT_EQ(WriteHTML(CSS, document, dvsoFirstOnly | dvsoXHTML | dvsoUTF8, page),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
              "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head><title>&lt;T&gt;</title>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n"
              "<style type=\"text/css\">\r\n"
              "body {\r\n  margin: 1px 2px 3px 4px;\r\n  background-color: #00ff00;\r\n}\r\n" +
                  StyleSheet(document.Style, cssUtf8) + "</style>\r\n<!--0--></head>\r\n<body id=b>\r\n<!--2-->");
    const QByteArray western = WriteHTML(CSS, document, dvsoFirstOnly | dvsoXHTML, page);
    EXPECT_TRUE(western.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n<!DOCTYPE html PUBLIC"));
    EXPECT_TRUE(western.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1252\" />"));
}

TEST(HTMLCSSWriter, ExternalAndInlineStyleSheets)
{
    HTMLDocument document;
    // The added style gets index 1, after the style 0 the document already has, which is why its
    // class is dvts1.
    document.AddTextStyle().Size = 12;
    document.AddText("a", 1, 0);
    TDVHTMLPageSettings page;
    page.ExternalCSS = "my \"sheet\".css";
    // The quotes in the name must become &quot;, or they would end the href attribute early. With
    // an external sheet named, the rule for dvts1 is left out of the head.
    const QByteArray external = WriteHTML(CSS, document, dvsoFirstOnly, page);
    EXPECT_FALSE(external.contains(".dvts1"));
    EXPECT_TRUE(external.contains("</style>\r\n<link type=\"text/css\" href=\"my &quot;sheet&quot;.css\" "
                                  "rel=\"stylesheet\">\r\n</head>"));
    // No part option is given, so head and body are both written. Inline CSS wins over the
    // ExternalCSS still set in page: there is no link and no class, and the properties stand in
    // style attributes.
    const QByteArray inlined = WriteHTML(CSS, document, dvsoInlineCSS, page);
    EXPECT_FALSE(inlined.contains("<link"));
    EXPECT_FALSE(inlined.contains(".dvts1"));
    EXPECT_FALSE(inlined.contains("class="));
    EXPECT_TRUE(inlined.contains("<p style=\" text-align: left;")) << inlined.constData();
    EXPECT_TRUE(inlined.contains("<span style=\" font-size: 12pt;")) << inlined.constData();
}

TEST(HTMLCSSWriter, SpansAreSharedByRunsOfOneStyle)
{
    HTMLDocument document;
    document.AddTextStyle().Style = TFontStyles{fsBold};
    document.AddTextStyle().Jump = true;
    document.HyperlinkTarget = "u";
    document.AddText("a", 0, 0);
    // Paragraph -1 continues the current paragraph, while 0 or more starts a new one in that
    // paragraph style. Here "a" to "d" make one paragraph, and "b" and "c" are neighbours in style
    // 1.
    document.AddText("b", 1, -1);
    document.AddText("c", 1, -1);
    document.AddText("d", 0, -1);
    document.AddText("e", 1, 0);
    document.AddText("l", 2, -1);
    document.AddText("k", 2, -1);
    document.AddText("f", 1, 0);
    document.AddText("g", 1, 0);
    // Item 8 is "g". It has the style of "f" but begins its own paragraph, so the span has to
    // close before the paragraph ends and open again in the next.
    document.GetItem(8)->SetContinuesPara(false);
    // "b" and "c" share one span, but the links "l" and "k" each keep their own anchor although
    // style and target are equal. Text in the plain style 0 gets no span.
    EXPECT_EQ(CSSBody(document), "\r\n<p>a<span class=dvts1>bc</span>d</p>\r\n"
                                 "<p><span class=dvts1>e</span><a class=dvts2 href=\"u\">l</a>"
                                 "<a class=dvts2 href=\"u\">k</a></p>\r\n"
                                 "<p><span class=dvts1>f</span></p>\r\n<p><span class=dvts1>g</span></p>\r\n");
    // Style 0 gets classes too; XHTML quotes them.
    EXPECT_TRUE(CSSBody(document, dvsoDefault0Style | dvsoXHTML)
                    .startsWith("\r\n<p class=\"dvps0\"><span class=\"dvts0\">a</span><span class=\"dvts1\">bc"
                                "</span><span class=\"dvts0\">d</span></p>"));
    // A style 0 with a background colour is not plain: its text is in spans.
    document.Style.TextStyles()[0]->BackColor = 0xFFFF00;
    EXPECT_TRUE(CSSBody(document).startsWith("\r\n<p><span class=dvts0>a</span>"));
}

TEST(HTMLCSSWriter, HintsEmptyLinesAndAnchorsInXHTML)
{
    HTMLDocument document;
    document.AddText("a", 0, 0);
    // Style 0 text normally stands without a span; the hint forces one, since the title attribute
    // needs an element to carry it.
    document.GetItem(0)->SetHint("h");
    // The checkpoint belongs to the next item added and takes no index itself, so the empty text
    // is item 1 and "b" is item 2. Having no name, it is written as the prefix followed by 0.
    document.AddCheckpoint("", false, {});
    document.AddText("", 0, 0);
    document.AddText("b", 0, 0);
    document.GetItem(2)->SetLineBreakBefore(true);
    TDVHTMLPageSettings page;
    page.CheckpointPrefix = "cp";
    EXPECT_EQ(WriteHTML(CSS, document, dvsoMiddleOnly | dvsoXHTML, page),
              "\r\n<p><span title=\"h\">a</span></p>\r\n<p><a name=\"cp0\"></a><br />\r\n<br />b</p>\r\n");
}

TEST(HTMLCSSWriter, ParagraphAttributesPageBreaksAndTables)
{
    HTMLDocument document;
    // Colours hold red in the lowest byte, so 0x0000FF is written as #ff0000. The new paragraph
    // style has index 1, giving the class dvps1.
    document.Style.ParaStyles().Add()->Background.Color = 0x0000FF;
    document.AddText("a", 0, 0);
    document.GetItem(0)->SetPageBreakBefore(true);
    document.AddText("b", 0, 1);
    document.GetItem(1)->SetPageBreakBefore(true);
    document.AddText("c", 0, 0);
    // The line break keeps "c" in the paragraph of "b" although it was added with paragraph 0, so
    // it follows a br and opens no new p.
    document.GetItem(2)->SetLineBreakBefore(true);
    document.AddItem("", std::make_unique<TableLikeItem>(&document));
    document.GetItem(3)->ParaNo = 1;
    document.AddItem("", std::make_unique<TableLikeItem>(&document));
    document.GetItem(4)->ParaNo = 0;
    document.GetItem(4)->SetContinuesPara(false);
    TDVHTMLPageSettings page;
    page.Color = 0x00FF00;
    TDVHTMLSaveContext context;
    // The first table is in paragraph style 1 and is handed that style's background, #ff0000. The
    // second is in style 0, which has no colour of its own here, and is handed the page colour
    // again, #00ff00.
    EXPECT_EQ(WriteHTML(CSS, document, dvsoMiddleOnly, page, &context),
              "\r\n<p style=\"page-break-before: always;\">a</p>\r\n"
              "<p class=dvps1 style=\"page-break-before: always;\">b\r\n<br>c</p>\r\n"
              "<div class=dvps1><table bgcolor=\"#ff0000\"></table></div>\r\n"
              "<div><table bgcolor=\"#00ff00\"></table></div>\r\n");
    // The current colour starts as the page colour whatever part is written.
    context.BackgroundColor = bv::clNone;
    WriteHTML(CSS, document, dvsoLastOnly, page, &context);
    EXPECT_EQ(context.BackgroundColor, bv::TColor(0x00FF00));
}

TEST(HTMLCSSWriter, ListsAroundLinesAndOrdinaryParagraphs)
{
    HTMLDocument document;
    document.AddNumberedList();
    document.AddMarker(0, 0);
    document.AddText("one", 0, -1);
    document.AddItem("", std::make_unique<TDVBreakItemInfo>(&document));
    document.AddMarker(0, 0);
    document.AddText("two", 0, -1);
    // A marker of list -1 ends the list: it writes nothing itself, but the closing ol tag comes
    // before the paragraph it starts.
    document.AddMarker(-1, -1);
    document.AddText("plain", 0, -1);
    // Makes paragraph bounds visible in the output: "[+n]" gives the index of a paragraph's first
    // item and "[-n]" the index after its last. Marker 0 and text 1 give [+0] and [-2]; the break,
    // item 2, gets no marks and leaves the list open.
    document.MarkParagraphs = true;
    const QByteArray html = CSSBody(document);
    const QByteArray open = "<ol style=\"text-indent: 0px; margin-left: 0px; list-style-position: inside;\">";
    // The level's marker font (8 points) differs from the text's (10): the item's text gets its size back.
    const auto item = [](const char *value, const char *text) {
        return "<li value=" + QByteArray(value) + " style=\"font-size: 8pt;\"><span style=\"font-size: 10pt;\">" +
               text + "</span></li>";
    };
    EXPECT_EQ(html, "\r\n" + open + "\r\n[+0]" + item("1", "one") + "\r\n[-2]<hr noshade size=1 >[+3]" +
                        item("2", "two") + "\r\n[-5]</ol>\r\n[+5]<p>plain</p>\r\n[-7]")
        << html.constData();
    // As ordinary paragraphs list paragraphs take the level's indents and show their markers.
    const QByteArray paragraphs = CSSBody(document, dvsoListMarkers);
    EXPECT_TRUE(paragraphs.contains("<p style=\" text-indent: 0px; margin-left: 0px;\"><span style=\""))
        << paragraphs.constData();
}

TEST(HTMLCSSWriter, PictureListLevelSavedOncePerPage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HTMLDocument document;
    TDVListLevel &level = *document.Style.ListStyles().Add()->Levels.Add();
    level.SetListType(dvlstPicture);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(5, 5);
    level.GetPicture().TakeGraphic(std::move(bitmap));
    document.AddMarker(0, 0);
    document.AddText("one", 0, -1);
    document.AddMarker(0, 0);
    document.AddText("two", 0, -1);
    TDVHTMLSaveContext context;
    // The path has no separator at its end, yet the pictures must land inside the folder, as the
    // file check at the end confirms.
    context.Path = folder.path().toLocal8Bit();
    context.ImagePrefix = "m";
    const QByteArray items = WriteHTML(CSS, document, dvsoMiddleOnly, {}, &context);
    EXPECT_TRUE(items.contains("<li style=\"list-style-image: url('m1.jpg');\">one</li>\r\n"
                               "<li style=\"list-style-image: url('m1.jpg');\">two</li>"))
        << items.constData();
    // As ordinary paragraphs the markers show their picture: another page, so another file (m1.jpg exists), saved
    // once for both markers.
    context.ImageNumber = 0;
    const QByteArray paragraphs = WriteHTML(CSS, document, dvsoMiddleOnly | dvsoListMarkers, {}, &context);
    EXPECT_EQ(paragraphs.count("src=\"m2.jpg\""), 2) << paragraphs.constData();
    EXPECT_EQ(context.ImageNumber, 2);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("m2.jpg")));
}

TEST(HTMLCSSWriter, SymbolFontTextBecomesEntities)
{
    HTMLDocument document;
    // The lower-case name must be recognised as the symbol font too.
    document.AddTextStyle().FontName = QStringLiteral("symbol");
    document.AddText("a\xE2\xB0<", 1, 0);
    // The bytes are read as symbol characters: "a" becomes alpha and 0xE2 the registered sign.
    // 0xB0 gets no entity and stays a single byte here, or becomes the two bytes C2 B0 on a UTF-8
    // page; "<" is still escaped.
    EXPECT_TRUE(CSSBody(document).contains(">&alpha;&reg;\xB0&lt;</span>"));
    EXPECT_TRUE(CSSBody(document, dvsoUTF8).contains(">&alpha;&reg;\xC2\xB0&lt;</span>"));
    // The font-tag dialect writes such text as it is.
    EXPECT_TRUE(WriteHTML(HTMLDialect::FontTags, document, dvsoMiddleOnly).contains(">a\xE2\xB0&lt;</font>"));
}

TEST(HTMLCSSWriter, BackgroundPictureLayout)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    HTMLDocument document;
    document.AddText("a", 0, 0);
    TDVBackground background(false);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(2, 2);
    background.SetImage(std::move(bitmap), dvpaDoNothing, nullptr);
    TDVHTMLPageSettings page;
    page.Background = &background;
    TDVHTMLSaveContext context;
    context.Path = folder.path().toLocal8Bit();
    context.ImagePrefix = "bg";
    // The order of the cases matters: they share one context and folder, so the first write saves
    // bg1.jpg and the second bg2.jpg.
    const struct
    {
        TBackgroundStyle Style;
        // The end of the body rule up to its closing brace, so an extra line after the expected
        // ones fails the test. The tiled case, for instance, must have no background-position.
        QByteArray Lines;
    } cases[] = {
        {bsStretched, "  background-image: url(\"bg1.jpg\");\r\n  background-repeat: no-repeat;\r\n"
                      "  background-attachment: fixed;\r\n  background-position: center center;\r\n}"},
        {bsTiled, "  background-image: url(\"bg2.jpg\");\r\n  background-repeat: repeat;\r\n"
                  "  background-attachment: fixed;\r\n}"},
        {bsTiledAndScrolled, "  background-repeat: repeat;\r\n  background-attachment: scroll;\r\n}"},
        {bsBottomRight, "  background-attachment: fixed;\r\n  background-position: bottom right;\r\n}"},
    };
    for (const auto &c : cases) {
        background.Style = c.Style;
        const QByteArray head = WriteHTML(CSS, document, dvsoFirstOnly, page, &context);
        EXPECT_TRUE(head.contains(c.Lines)) << c.Style << head.constData();
    }
    // The host's picture-location hook for item -1 may place the background itself.
    document.HostImageLocation = "never used";
    // The host's text goes into url() as it stands, in place of a numbered file name.
    EXPECT_TRUE(WriteHTML(CSS, document, dvsoFirstOnly, page, &context).contains("url(\"never used\")"));
}

} // namespace
} // namespace dv::testing
