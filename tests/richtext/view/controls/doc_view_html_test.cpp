#include "doc_view_fixture.h"
#include "marker_font_document.h"
#include "support/temp_dir.h"
#include "support/whole_rich_document.h"

#include "richtext/model/items/html_save_context.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/writers/html_css_writer.h"
#include "richtext/model/writers/html_font_writer.h"
#include "richtext/model/writers/html_page_settings.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/table/table_item_info.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace dv {
namespace {

using dv_test::DocViewFixture;

// The messages the libxml2 parser reported while it read one page, each with its line.
class ParseErrors
{
public:
    static void Collect(void *context, xmlErrorPtr error)
    {
        auto *self = static_cast<ParseErrors *>(context);
        self->Messages.push_back("line " + std::to_string(error->line) + ": " + error->message);
    }
    std::vector<std::string> Messages;
};

enum class PageParser { XML, HTML };

// What libxml2 made of a page: the messages its parser reported, the lists that stand directly inside a list
// (a deeper level belongs inside the list item before it) and the deepest nesting of lists.
struct ParsedListItem
{
    // The list item's style attribute (the font a browser draws its number in).
    std::string Style;
    // The style attribute of a span that holds the whole of the item's own content; empty without one.
    std::string ContentStyle;
    // The paragraphs (p, div) inside the item: their margins would part it from the items around it.
    int Paragraphs = 0;
};

struct ParsedPage
{
    std::vector<std::string> Errors;
    std::vector<std::string> ListsInLists;
    int DeepestList = 0;
    std::vector<ParsedListItem> ListItems;
    // The style attribute of every list.
    std::vector<std::string> ListStyles;
};

bool IsElement(const xmlNode *node, const char *name)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

std::string Attribute(const xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, BAD_CAST name);
    const std::string text = value != nullptr ? reinterpret_cast<const char *>(value) : "";
    xmlFree(value);
    return text;
}

int CountParagraphs(const xmlNode *node)
{
    int count = 0;
    for (; node != nullptr; node = node->next)
        count += (IsElement(node, "p") || IsElement(node, "div") ? 1 : 0) + CountParagraphs(node->children);
    return count;
}

ParsedListItem ParseListItem(const xmlNode *item)
{
    ParsedListItem parsed;
    parsed.Style = Attribute(item, "style");
    // The item's own content ends where a deeper list starts.
    const xmlNode *first = item->children;
    while (first != nullptr && first->type == XML_TEXT_NODE && xmlIsBlankNode(first))
        first = first->next;
    const bool spanHoldsAll = IsElement(first, "span") && (first->next == nullptr || IsElement(first->next, "ol") ||
                                                           IsElement(first->next, "ul") || xmlIsBlankNode(first->next));
    if (spanHoldsAll)
        parsed.ContentStyle = Attribute(first, "style");
    parsed.Paragraphs = CountParagraphs(item->children);
    return parsed;
}

bool IsListElement(const xmlNode *node)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE &&
           (xmlStrcasecmp(node->name, BAD_CAST "ol") == 0 || xmlStrcasecmp(node->name, BAD_CAST "ul") == 0);
}

void CollectListNesting(const xmlNode *node, int depth, ParsedPage &page)
{
    for (; node != nullptr; node = node->next) {
        int inner = depth;
        if (IsListElement(node)) {
            inner = depth + 1;
            page.ListStyles.push_back(Attribute(node, "style"));
            page.DeepestList = std::max(page.DeepestList, inner);
            if (IsListElement(node->parent))
                page.ListsInLists.push_back("line " + std::to_string(xmlGetLineNo(node)) + ": <" +
                                            reinterpret_cast<const char *>(node->name) + "> in <" +
                                            reinterpret_cast<const char *>(node->parent->name) + ">");
        }
        if (IsElement(node, "li"))
            page.ListItems.push_back(ParseListItem(node));
        CollectListNesting(node->children, inner, page);
    }
}

// Reads a page with libxml2's XML parser (no DTD is fetched: the page must be well-formed on its own) or its
// HTML parser.
ParsedPage ParsePage(const QByteArray &page, PageParser parser)
{
    ParseErrors errors;
    xmlSetStructuredErrorFunc(&errors, &ParseErrors::Collect);
    xmlDocPtr document = nullptr;
    if (parser == PageParser::XML) {
        xmlParserCtxtPtr context = xmlNewParserCtxt();
        document = xmlCtxtReadMemory(context, page.constData(), static_cast<int>(page.size()), "page.xhtml", nullptr,
                                     XML_PARSE_NONET);
        xmlFreeParserCtxt(context);
    } else {
        htmlParserCtxtPtr context = htmlNewParserCtxt();
        document = htmlCtxtReadMemory(context, page.constData(), static_cast<int>(page.size()), "page.html", nullptr,
                                      HTML_PARSE_NONET);
        htmlFreeParserCtxt(context);
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    ParsedPage parsed;
    parsed.Errors = std::move(errors.Messages);
    if (document == nullptr && parsed.Errors.empty())
        parsed.Errors.push_back("no document");
    if (document != nullptr)
        CollectListNesting(xmlDocGetRootElement(document), 0, parsed);
    xmlFreeDoc(document);
    return parsed;
}

std::vector<std::string> XMLErrors(const QByteArray &page)
{
    return ParsePage(page, PageParser::XML).Errors;
}

// The forms of page the writers make, each with the libxml2 parser that must read it without a message.
struct HTMLForm
{
    const char *Name;
    bool CSS;
    uint16_t Options;
    PageParser Parser;
};
const HTMLForm EveryHTMLForm[] = {
    {"font tags", false, 0, PageParser::HTML},
    {"font tags, UTF-8 with style sheets", false, dvsoUTF8 | dvsoUseStyleSheets, PageParser::HTML},
    {"CSS", true, 0, PageParser::HTML},
    {"inline CSS", true, dvsoInlineCSS, PageParser::HTML},
    {"XHTML", true, dvsoXHTML, PageParser::XML},
    {"XHTML, inline CSS", true, dvsoXHTML | dvsoInlineCSS, PageParser::XML},
};

// The page of a view's document in the CSS dialect or with font tags; pictures go to folder. A page with an
// external style sheet links to it in place of its own.
QByteArray WritePage(TCustomDVData &data, const bvtest::TempDir &folder, bool css, uint16_t options,
                     const QByteArray &externalCSS = {})
{
    QByteArray page;
    QBuffer buffer(&page);
    buffer.open(QIODevice::WriteOnly);
    TDVHTMLSaveContext context;
    context.Options = options;
    context.Path = folder.path().toLocal8Bit() + '/';
    context.ImagePrefix = "img";
    TDVHTMLPageSettings settings;
    settings.Title = "Notes & <more>";
    settings.Color = 0xFFFFFF;
    settings.ExternalCSS = externalCSS;
    const bool written =
        css ? SaveHTMLToStreamEx(data, buffer, settings, context) : SaveHTMLToStream(data, buffer, settings, context);
    EXPECT_TRUE(written);
    return page;
}

// A view holding the whole document, whose hyperlinks lead to a target with a query ("&" in an attribute).
class DocViewHTMLTest : public DocViewFixture
{
protected:
    DocViewHTMLTest()
    {
        dv_test::SetUpWholeDocumentStyle(Style);
        dv_test::FillWholeDocument(Data());
        View->OnWriteHyperlink = [](TCustomDocView *, int, TCustomDVData *, int, int, QByteArray &target,
                                    QByteArray &) { target = "https://example.org/find?a=1&b=<2>"; };
    }

    QByteArray Page(bool css, uint16_t options, const QByteArray &externalCSS = {})
    {
        return WritePage(Data(), Folder, css, options, externalCSS);
    }

    bvtest::TempDir Folder;
};

TEST_F(DocViewHTMLTest, XHTMLOfTheWholeDocumentIsWellFormedXML)
{
    const struct
    {
        const char *Name;
        uint16_t Options;
        const char *ExternalCSS = "";
    } cases[] = {
        {"style sheet", 0},
        {"inline CSS", dvsoInlineCSS},
        {"UTF-8", dvsoUTF8},
        {"classes for style 0 and checkpoint names", dvsoDefault0Style | dvsoUseCheckpointNames},
        {"list markers as paragraphs, inline", dvsoListMarkers | dvsoInlineCSS},
        {"style sheets and image sizes", dvsoUseStyleSheets | dvsoImageSizes | dvsoUTF8 | dvsoInlineCSS},
        {"external style sheet", 0, "notes & \"more\".css"},
        {"external style sheet, UTF-8, classes for style 0", dvsoUTF8 | dvsoDefault0Style, "notes.css"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray page = Page(true, dvsoXHTML | c.Options, c.ExternalCSS);
        EXPECT_EQ(XMLErrors(page), std::vector<std::string>()) << page.toStdString();
        EXPECT_EQ(page.contains("<link "), *c.ExternalCSS != '\0') << page.toStdString();
        // What the page must show survived the escaping.
        EXPECT_TRUE(page.contains("href=\"https://example.org/find?a=1&amp;b=&lt;2>\"")) << page.toStdString();
        EXPECT_FALSE(page.contains("&nbsp;"));
        EXPECT_FALSE(page.contains("&alpha;"));
    }
}

// Puts a bullet and a hot spot of images (one red picture of images' size) at the document's end, the bullet
// starting a paragraph; answers the list level that draws its markers from images (the last list style's).
TDVListLevel &AddImageListPictures(TCustomDVData &data, TDVStyle &style, TCustomImageList &images)
{
    QImage dot(images.Width(), images.Height(), QImage::Format_ARGB32);
    dot.fill(Qt::red);
    images.Add(dot);
    auto bullet = std::make_unique<TDVBulletItemInfo>(&data);
    bullet->ImageList = &images;
    bullet->ParaNo = 0;
    data.AddItem(QByteArray(), std::move(bullet));
    auto hotspot = std::make_unique<TDVHotspotItemInfo>(&data);
    hotspot->ImageList = &images;
    hotspot->ParaNo = -1;
    data.AddItem(QByteArray(), std::move(hotspot));
    TDVListLevel &level = *style.ListStyles().Add()->Levels.Add();
    level.SetListType(dvlstImageList);
    level.SetImageList(&images);
    return level;
}

// Images of an image list (a bullet, a hot spot, a list level's marker) are written with their sizes on request;
// in XHTML those numbers must be quoted like every other attribute value, or no XML reader takes the page.
TEST_F(DocViewHTMLTest, ImageListPicturesWithTheirSizesKeepXHTMLWellFormed)
{
    TCustomImageList images(16, 12);
    AddImageListPictures(Data(), Style, images);
    const int pictureList = Style.ListStyles().Count() - 1;
    Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), pictureList, 0, 1, false));
    Data().AddMarkerToList(Data().GetItemCount() - 1);
    Data().AddTextItem("an item with a picture marker", 0, -1);

    const struct
    {
        const char *Name;
        uint16_t Options;
        int Images; // image-list pictures written with their sizes
    } cases[] = {
        {"image sizes", dvsoImageSizes, 2},
        {"image sizes, no borders", dvsoImageSizes | dvsoNoBorderAttribute, 2},
        {"list markers as paragraphs", dvsoImageSizes | dvsoNoBorderAttribute | dvsoListMarkers, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray page = Page(true, dvsoXHTML | c.Options);
        EXPECT_EQ(XMLErrors(page), std::vector<std::string>()) << page.toStdString();
        EXPECT_EQ(page.count("width=\"16\" height=\"12\""), c.Images) << page.toStdString();
    }
}

TEST_F(DocViewHTMLTest, EveryHTMLFormParsesWithDeeperListLevelsInsideTheirListItems)
{
    for (const HTMLForm &c : EveryHTMLForm) {
        SCOPED_TRACE(c.Name);
        const QByteArray page = Page(c.CSS, c.Options);
        const ParsedPage parsed = ParsePage(page, c.Parser);
        EXPECT_EQ(parsed.Errors, std::vector<std::string>()) << page.toStdString();
        EXPECT_EQ(parsed.ListsInLists, std::vector<std::string>()) << page.toStdString();
        // Numbers, bullets inside the first number's item, roman numbers inside the bullet's item.
        EXPECT_EQ(parsed.DeepestList, 3) << page.toStdString();
        EXPECT_EQ(page.count("</li>"), 6);
    }
}

// Browsers ignore a second style attribute and one whose value is a rule block in braces: the table's border
// width, the cells' colours and an indented list item's margin must reach them in the one attribute.
TEST_F(DocViewHTMLTest, CSSFormGivesEveryElementOneStyleAttributeOfPlainDeclarations)
{
    TDVTableItemInfo *table = nullptr;
    for (int i = 0; i < Data().GetItemCount() && table == nullptr; ++i)
        table = dynamic_cast<TDVTableItemInfo *>(Data().GetItem(i));
    ASSERT_NE(table, nullptr);
    // Cell borders without a table border: the border width goes into the table's CSS.
    table->BorderWidth = 0;
    table->CellBorderWidth = 1;
    table->CellBorderStyle = dvtbColor;
    table->CellBorderColor = 0x0000FF;
    for (int i = 0; i < Data().GetItemCount(); ++i) {
        TCustomDVItemInfo &item = *Data().GetItem(i);
        // The list item in an indented paragraph style gets a zero margin besides its paragraph's class.
        if (item.StyleNo == dvsListMarker)
            item.ParaNo = dv_test::WholeDocumentStyles::IndentedPara;
        if (auto *line = dynamic_cast<TDVBreakItemInfo *>(&item))
            line->Color = 0x008000;
    }
    const struct
    {
        const char *Name;
        uint16_t Options;
        PageParser Parser;
    } cases[] = {
        {"CSS", 0, PageParser::HTML},
        {"inline CSS", dvsoInlineCSS, PageParser::HTML},
        {"XHTML", dvsoXHTML, PageParser::XML},
        {"XHTML, inline CSS", dvsoXHTML | dvsoInlineCSS, PageParser::XML},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray page = Page(true, c.Options);
        EXPECT_EQ(ParsePage(page, c.Parser).Errors, std::vector<std::string>()) << page.toStdString();
        if (c.Parser == PageParser::XML) { // the HTML parser reads the XHTML page too: no attribute twice
            EXPECT_EQ(ParsePage(page, PageParser::HTML).Errors, std::vector<std::string>());
        }
        EXPECT_FALSE(page.contains("style=\"{")) << page.toStdString();
        EXPECT_TRUE(page.contains("border-width: 0px;")) << page.toStdString();
        EXPECT_TRUE(page.contains("margin-left: 0")) << page.toStdString();
        EXPECT_TRUE(page.contains("style=\"color: #008000;\"")) << page.toStdString();
    }
}

TEST_F(DocViewHTMLTest, ListItemHookWritesAfterEveryListItemTag)
{
    View->OnListItemHTML = [](TCustomDocView *, TCustomDVData *, int itemNo, bool opening, bool flag,
                              QByteArray &code) {
        EXPECT_FALSE(flag);
        code = (opening ? "<!--open " : "<!--close ") + QByteArray::number(itemNo) + "-->";
    };
    for (const bool css : {false, true}) {
        SCOPED_TRACE(css);
        const QByteArray page = Page(css, css ? dvsoXHTML : 0);
        // Six list items: every one opens and closes once, the hook right after its tag.
        EXPECT_EQ(page.count("<!--open "), 6);
        EXPECT_EQ(page.count("</li><!--close "), 6);
        const qsizetype first = page.indexOf("<!--open ");
        EXPECT_EQ(page.at(first - 1), '>');
        EXPECT_EQ(page.lastIndexOf("<li", first), page.lastIndexOf('<', first - 1));
    }
}

TEST_F(DocViewHTMLTest, WesternPageDeclaresTheCharsetItsBytesAreIn)
{
    // Text style 0 of the default charset: its bytes are Windows-1252, and a reader must be told so.
    Data().AddTextItem("caf\xE9", 0, 0);
    const QByteArray fontPage = Page(false, 0);
    EXPECT_TRUE(fontPage.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1252\">"));
    const QByteArray xhtml = Page(true, dvsoXHTML);
    EXPECT_TRUE(xhtml.startsWith("<?xml version=\"1.0\" encoding=\"Windows-1252\"?>"));
    EXPECT_EQ(XMLErrors(xhtml), std::vector<std::string>());
}

using PictureLocationHookTest = DocViewFixture;

// The host's picture-location hook sees the location the writer proposes (the picture's own file, relative to the
// page) and may keep it, give another or give none; only where it leaves the choice to the writer does the writer
// use the file name or save the picture beside the page. No location means no picture on the page and no file.
TEST_F(PictureLocationHookTest, TheHookGetsTheProposedLocationAndMayReplaceKeepOrDropIt)
{
    enum class Answer { Default, Keep, Replace, Drop };
    const struct
    {
        const char *Name;
        bool WithFileName;
        Answer Hook;
        const char *Proposed; // the location the hook is shown
        const char *Src;      // the img element's src, nullptr for no img element
        int SavedFiles;       // pictures saved beside the page
    } cases[] = {
        {"file name, default", true, Answer::Default, "pics/photo.png", "pics/photo.png", 0},
        {"file name, kept", true, Answer::Keep, "pics/photo.png", "pics/photo.png", 0},
        {"file name, replaced", true, Answer::Replace, "pics/photo.png", "https://example.org/p.png", 0},
        {"file name, dropped", true, Answer::Drop, "pics/photo.png", nullptr, 0},
        {"no file name, default", false, Answer::Default, "", "img1.jpg", 1},
        {"no file name, replaced", false, Answer::Replace, "", "https://example.org/p.png", 0},
        {"no file name, dropped", false, Answer::Drop, "", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        bvtest::TempDir folder;
        Data().Clear();
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(4, 3);
        bitmap->Pixels().fill(Qt::blue);
        auto picture = std::make_unique<TDVGraphicItemInfo>(&Data(), std::move(bitmap), 0);
        if (c.WithFileName)
            picture->ImageFileName = folder.path().toLocal8Bit() + "/pics/photo.png";
        Data().AddItem("", std::move(picture));
        QByteArray proposed = "(not asked)";
        View->OnHTMLSaveImage = [&](TCustomDocView *, TCustomDVData *, int itemNo, const QByteArray &, bv::TColor,
                                    QByteArray &location, bool &doDefault) {
            EXPECT_EQ(itemNo, 0);
            proposed = location;
            doDefault = c.Hook == Answer::Default;
            if (c.Hook == Answer::Replace)
                location = "https://example.org/p.png";
            else if (c.Hook == Answer::Drop)
                location.clear();
        };
        const QByteArray page = WritePage(Data(), folder, true, dvsoXHTML | dvsoUseItemImageFileNames);
        EXPECT_EQ(proposed, QByteArray(c.Proposed));
        if (c.Src == nullptr)
            EXPECT_FALSE(page.contains("<img")) << page.toStdString();
        else
            EXPECT_TRUE(page.contains("src=\"" + QByteArray(c.Src) + '"')) << page.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), c.SavedFiles);
        EXPECT_EQ(XMLErrors(page), std::vector<std::string>()) << page.toStdString();
    }
}

// Every picture the writers place, not only picture items, goes through the hook: bullets and hot spots, list
// markers of picture and image-list levels (as <img> and as list-style-image), table and cell backgrounds. Where
// the host gives a location of its own, no file is saved; where it gives none, the page names no picture at all.
TEST_F(PictureLocationHookTest, EveryPictureTheWritersPlaceObeysTheHook)
{
    TCustomImageList images(8, 8);
    AddImageListPictures(Data(), Style, images);
    TDVListLevel &pictureLevel = *Style.ListStyles().Add()->Levels.Add();
    pictureLevel.SetListType(dvlstPicture);
    auto levelPicture = std::make_unique<TBitmap>();
    levelPicture->SetSize(5, 5);
    pictureLevel.GetPicture().TakeGraphic(std::move(levelPicture));
    for (const int list : {Style.ListStyles().Count() - 2, Style.ListStyles().Count() - 1}) {
        Data().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Data(), list, 0, 1, false));
        Data().AddMarkerToList(Data().GetItemCount() - 1);
        Data().AddTextItem("a list item", 0, -1);
    }
    TBitmap backgroundPicture;
    backgroundPicture.SetSize(6, 6);
    backgroundPicture.Pixels().fill(Qt::green);
    auto table = std::make_unique<TDVTableItemInfo>(1, 2, &Data());
    table->SetBackgroundImage(&backgroundPicture);
    table->GetCell(0, 1)->SetBackgroundImage(&backgroundPicture);
    table->ParaNo = 0;
    Data().AddItem(QByteArray(), std::move(table));

    enum class Answer { Default, Replace, Drop };
    const struct
    {
        const char *Name;
        bool CSS;
        uint16_t Options;
    } forms[] = {
        {"CSS, list-style-image markers", true, 0},
        {"CSS, markers as paragraphs", true, dvsoListMarkers},
        {"font tags", false, 0},
    };
    for (const auto &form : forms)
        for (const Answer answer : {Answer::Default, Answer::Replace, Answer::Drop}) {
            SCOPED_TRACE(std::string(form.Name) + ", answer " + std::to_string(static_cast<int>(answer)));
            bvtest::TempDir folder;
            int asked = 0;
            View->OnHTMLSaveImage = [&](TCustomDocView *, TCustomDVData *, int, const QByteArray &, bv::TColor,
                                        QByteArray &location, bool &doDefault) {
                ++asked;
                doDefault = answer == Answer::Default;
                location = answer == Answer::Replace ? QByteArray("host.png") : QByteArray();
            };
            const QByteArray page = WritePage(Data(), folder, form.CSS, form.Options);
            const QStringList saved = QDir(folder.path()).entryList(QDir::Files);
            EXPECT_GE(asked, 4);
            switch (answer) {
            case Answer::Default:
                EXPECT_FALSE(saved.isEmpty());
                EXPECT_FALSE(page.contains("host.png")) << page.toStdString();
                break;
            case Answer::Replace:
                EXPECT_EQ(saved, QStringList()) << page.toStdString();
                EXPECT_FALSE(page.contains(".jpg")) << page.toStdString();
                EXPECT_GE(page.count("host.png"), 4) << page.toStdString();
                break;
            case Answer::Drop:
                EXPECT_EQ(saved, QStringList()) << page.toStdString();
                EXPECT_FALSE(page.contains("<img")) << page.toStdString();
                EXPECT_FALSE(page.contains("url(")) << page.toStdString();
                EXPECT_FALSE(page.contains("background=")) << page.toStdString();
                break;
            }
        }
}

using ListMarkerHTMLTest = DocViewFixture;

// A browser draws a list item's number in the list item's font. The marker's font goes onto the <li> (bold,
// italic, coloured numbers stay so), the item's text gets its own font back on a span around it, and an item
// whose marker has the text's font gets nothing. Where the page states no font around the list (inline styles),
// the <li> states the marker's whole font: the browser's default font would make every number, and so every
// item's line, taller than the text. Lists take no margins where no style sheet gives them some.
TEST_F(ListMarkerHTMLTest, ListItemsCarryTheirMarkerFont)
{
    // For each of MarkerFontCases in turn.
    const struct
    {
        // The <li>'s style against the text's font (style sheet and font tags), and the span around its text.
        const char *ItemStyle;
        const char *ContentStyle;
        // The <li>'s style when every style is inline.
        const char *InlineItemStyle;
    } expected[] = {
        {"font-weight: bold;", "font-weight: normal;",
         "font-weight: bold; font-style: normal; font-size: 10pt; font-family: 'DejaVu Sans'; color: #000000;"},
        {"", "",
         "font-weight: normal; font-style: normal; font-size: 10pt; font-family: 'DejaVu Sans'; color: #000000;"},
        {"font-style: italic;", "font-style: normal;",
         "font-weight: normal; font-style: italic; font-size: 10pt; font-family: 'DejaVu Sans'; color: #000000;"},
        {"color: #ff0000;", "color: #000000;",
         "font-weight: normal; font-style: normal; font-size: 10pt; font-family: 'DejaVu Sans'; color: #ff0000;"},
    };
    static_assert(std::size(expected) == std::size(dv_test::MarkerFontCases));
    const struct
    {
        const char *Name;
        bool CSS;
        uint16_t Options;
        PageParser Parser;
        bool Inline;
        // No style sheet gives the lists margins: the browser's own would part the list from the text around it.
        bool ListMargins;
    } forms[] = {
        {"font tags", false, 0, PageParser::HTML, false, true},
        {"style sheet", true, 0, PageParser::HTML, false, false},
        {"XHTML", true, dvsoXHTML, PageParser::XML, false, false},
        {"inline CSS", true, dvsoInlineCSS, PageParser::HTML, true, true},
        {"XHTML, inline CSS", true, dvsoXHTML | dvsoInlineCSS, PageParser::XML, true, true},
    };
    bvtest::TempDir folder;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto &c = expected[i];
        SCOPED_TRACE(dv_test::MarkerFontCases[i].Name);
        Style.ListStyles().Clear();
        Data().Clear();
        dv_test::FillMarkerFontDocument(Style, Data(), dv_test::MarkerFontCases[i]);
        for (const auto &form : forms) {
            SCOPED_TRACE(form.Name);
            const QByteArray page = WritePage(Data(), folder, form.CSS, form.Options);
            const ParsedPage parsed = ParsePage(page, form.Parser);
            EXPECT_EQ(parsed.Errors, std::vector<std::string>()) << page.toStdString();
            ASSERT_EQ(parsed.ListItems.size(), 2u) << page.toStdString();
            ASSERT_EQ(parsed.ListStyles.size(), 1u);
            EXPECT_EQ(parsed.ListStyles[0].find("margin-top: 0px; margin-bottom: 0px;") != std::string::npos,
                      form.ListMargins)
                << page.toStdString();
            for (const ParsedListItem &item : parsed.ListItems) {
                if (form.Inline) {
                    // After the paragraph's declarations; the text's own span states its whole font itself.
                    const std::string expected = c.InlineItemStyle;
                    EXPECT_EQ(item.Style.substr(item.Style.size() - std::min(item.Style.size(), expected.size())),
                              expected)
                        << page.toStdString();
                    EXPECT_NE(item.ContentStyle.find("font-weight: "), std::string::npos) << page.toStdString();
                } else {
                    EXPECT_EQ(item.Style, c.ItemStyle) << page.toStdString();
                    EXPECT_EQ(item.ContentStyle, c.ContentStyle) << page.toStdString();
                }
                EXPECT_EQ(item.Paragraphs, 0) << page.toStdString();
                // An underline on the <li> would underline the item's text too: no child can take it away.
                EXPECT_EQ(item.Style.find("text-decoration"), std::string::npos);
            }
        }
    }
}

using SkippedListLevelHTMLTest = DocViewFixture;

// Paragraphs of a deeper list level with no paragraph of the level above before them: a list that starts at its
// second level, a third-level item after a first-level one, and such items in table cells. A list holds only
// list items, so the deeper list goes into a list item of the skipped level that shows no marker: every form
// parses without a message, no list stands directly in another, and each level keeps its depth.
TEST_F(SkippedListLevelHTMLTest, DeeperListsGoIntoListItemsOfTheSkippedLevels)
{
    QFile file(QStringLiteral(BV_SOURCE_DIR "/tests/fixtures/rtf/list_levels_skipped.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    View->GetRTFReadProperties().TextStyleMode = dvrsAddIfNeeded;
    View->GetRTFReadProperties().ParaStyleMode = dvrsAddIfNeeded;
    ASSERT_TRUE(View->LoadRTFFromStream(file));
    bvtest::TempDir folder;
    for (const HTMLForm &form : EveryHTMLForm) {
        SCOPED_TRACE(form.Name);
        const QByteArray page = WritePage(Data(), folder, form.CSS, form.Options);
        const ParsedPage parsed = ParsePage(page, form.Parser);
        EXPECT_EQ(parsed.Errors, std::vector<std::string>()) << page.toStdString();
        if (form.Parser == PageParser::XML) {
            EXPECT_EQ(ParsePage(page, PageParser::HTML).Errors, std::vector<std::string>());
        }
        EXPECT_EQ(parsed.ListsInLists, std::vector<std::string>()) << page.toStdString();
        // The third level stays three lists deep.
        EXPECT_EQ(parsed.DeepestList, 3) << page.toStdString();
        // Seven paragraphs of the list, and seven items that hold deeper lists without a marker of their own: one
        // before the first bullet, one before the roman number after a number, two before the roman number
        // that starts a list, and three in the cells.
        EXPECT_EQ(parsed.ListItems.size(), 14u) << page.toStdString();
        EXPECT_EQ(page.count("<li style=\"list-style-type: none;\">"), 7) << page.toStdString();
    }
}

} // namespace
} // namespace dv
