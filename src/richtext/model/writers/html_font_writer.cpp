/*
 * Writes a document as a page formatted with font tags and element attributes, keeping CSS for
 * what these cannot express. The body is normally wrapped in the tags of text style 0, and each
 * item of another style adds only its difference from it. An item closes its own tags before the
 * next begins, so only paragraphs and lists, handled by the base class, stay open between items.
 * The head, body and tail must be written in that order.
 */
#include "richtext/model/writers/html_font_writer.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/html_color.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/html_font_tags.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/model/writers/html_writer_base.h"

#include <algorithm>

namespace dv {

// Read for each ordinary paragraph opened. Browsers set a <p> off with space above and below, a
// <div> without.
bool HTMLFontTagParagraphsAsP = false;

namespace {

// Each value brings its own leading blank, so the result can be added straight to a tag. Left
// alignment falls to the default and writes nothing.
const char *AlignmentAttribute(TDVAlignment alignment)
{
    switch (alignment) {
    case dvaRight:
        return " align=right";
    case dvaCenter:
        return " align=center";
    case dvaJustify:
        return " align=justify";
    default:
        return "";
    }
}

// The alignment and reading-order attributes of a paragraph of style para. A right-to-left paragraph states its
// direction, and then its left alignment too: browsers align such a paragraph to the right unless told.
QByteArray ParagraphAttributes(const TParaInfo &para)
{
    if (para.BiDiMode == dvbdUnspecified)
        return AlignmentAttribute(para.Alignment);
    // Left alignment gives " dir=rtl align=left" from right to left, but just " dir=ltr" from left
    // to right.
    const bool rightToLeft = para.BiDiMode == dvbdRightToLeft;
    return QByteArray(rightToLeft ? " dir=rtl" : " dir=ltr") +
           (rightToLeft && para.Alignment == dvaLeft ? " align=left" : AlignmentAttribute(para.Alignment));
}

class HTMLFontTagWriter : public THTMLWriterBase
{
public:
    HTMLFontTagWriter(TCustomDVData &document, QIODevice &stream, const TDVHTMLPageSettings &page,
                      TDVHTMLSaveContext &context)
        : THTMLWriterBase(document, stream, context, false, page.RangeKind), FPage(page)
    {
        // No generated style sheet sets the margins of lists on this page, so they are always
        // given this CSS.
        FListCSS = NoListMargins;
    }

    void WriteHead();
    void WriteBody();
    void WriteTail();

private:
    void StartParagraph(int itemNo);
    void WriteItem(int itemNo);
    QByteArray PageBreakCSS(int itemNo) const;
    // The base against which other text styles and list markers are described.
    const TFontInfo &Style0() const { return TextStyle(0); }

    // A reference to the caller's settings, which must outlive the writer.
    const TDVHTMLPageSettings &FPage;
};

// Colour, picture and margins become attributes of the body tag. That tag stays open from "<body"
// until the margins are written, so everything between has to be attributes.
void HTMLFontTagWriter::WriteHead()
{
    Write("<html><head><title>" + TitleText(FPage.Title) + "</title>\r\n");
    const QByteArray charset = CharsetName();
    if (!charset.isEmpty())
        Write("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">\r\n");
    Write(Extra(0));
    Write("</head>\r\n<body");
    if (FPage.Color != bv::clNone)
        Write(" bgcolor=" + FormatHTMLColor(FPage.Color, true));
    if (FPage.Background != nullptr) {
        const QByteArray location = SaveHTMLBackgroundImage(FDoc, *FPage.Background, FPage.Color, FContext);
        if (!location.isEmpty()) {
            Write(" background=\"" + location + '"');
            // The background attribute cannot place a picture, so of the background styles only
            // the difference between fixed and scrolling is kept.
            if (FPage.Background->Style != bsTiledAndScrolled)
                Write(" bgproperties=fixed");
        }
    }
    const QByteArray extra = Extra(1);
    if (!extra.isEmpty())
        Write(' ' + extra);
    Write(" leftmargin=" + QByteArray::number(FPage.LeftMargin) + " topmargin=" + QByteArray::number(FPage.TopMargin) +
          " rightmargin=" + QByteArray::number(FPage.RightMargin) +
          " bottommargin=" + QByteArray::number(FPage.BottomMargin) + ">\r\n");
    Write(Extra(2));
}

// No tag can ask for a page break, so it is written only where dvsoUseStyleSheets allows CSS.
QByteArray HTMLFontTagWriter::PageBreakCSS(int itemNo) const
{
    return (Options() & dvsoUseStyleSheets) != 0 && Item(itemNo).GetPageBreakBefore()
               ? QByteArray("page-break-before: always;")
               : QByteArray();
}

void HTMLFontTagWriter::StartParagraph(int itemNo)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    // Only a new line: the paragraph stays open and keeps its attributes.
    if (BeginsLineOnly(itemNo)) {
        Write("<br>\r\n");
        return;
    }
    CloseParagraph(itemNo);
    const TDVMarkerItemInfo *marker = MarkerAt(itemNo);
    // With dvsoListMarkers, or without a list level, a marked item takes the ordinary paragraph
    // path below.
    if (marker != nullptr && (Options() & dvsoListMarkers) == 0 && HasListLevel(*marker)) {
        const TDVListLevel &level = *marker->GetLevelInfo(FStyle);
        // States the marker's own number, so the item does not depend on the browser's counting.
        const QByteArray value = level.HasNumbering() ? " value=" + QByteArray::number(marker->Counter) : QByteArray();
        // Font tags cannot reach the marker a browser draws: its font goes into the list item's style.
        const THTMLListItemFont font = ListItemFont(level, &Style0());
        // The page break and the marker's font share the one style attribute an element may have.
        QByteArray css = PageBreakCSS(itemNo);
        if (!font.ItemCSS.isEmpty())
            AppendAttribute(css, font.ItemCSS);
        OpenListItem(itemNo, *marker, value + HTMLStyleAttribute(css), font.ContentCSS);
    } else if (marker != nullptr || item.StyleNo != dvsBreak) {
        // Lists end before an ordinary paragraph opens, or it would become part of the last list
        // item. A break without a marker reaches neither branch and opens nothing.
        CloseLists(itemNo);
        OpenParagraph(itemNo, HTMLFontTagParagraphsAsP ? "p" : "div",
                      ParagraphAttributes(*FStyle.ParaStyles()[item.ParaNo]) +
                          HTMLStyleAttribute(PageBreakCSS(itemNo)));
    }
}

void HTMLFontTagWriter::WriteItem(int itemNo)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    if (BeginsParagraph(itemNo))
        StartParagraph(itemNo);
    WriteCheckpoint(item.Checkpoint.get(), true, "DocViewCheckpoint");
    QByteArray link;
    QByteArray hint;
    // The hint is fetched only for an item that is no hypertext, so a link never gets a hint span
    // inside it.
    if (IsHypertext(itemNo)) {
        link = HyperlinkStart(itemNo, {});
        Write(link);
    } else
        hint = HintAttribute(itemNo);
    // Text items ask the document for their style; other items may borrow one. A negative result
    // means the item's own HTML goes out without font tags.
    const int styleNo = item.StyleNo >= 0 ? FDoc.GetItemStyle(itemNo) : item.GetAssociatedTextStyleNo();
    if (styleNo < 0) {
        WriteItemOwnHTML(itemNo);
        if (item.StyleNo == dvsBreak)
            Write("\r\n");
    } else if (StyleWrittenToHTML(styleNo)) {
        if (!hint.isEmpty())
            Write("<span " + hint + '>');
        const TFontInfo &font = TextStyle(styleNo);
        // Style 0 is what the surrounding text already has. If style 2 differs from it only by
        // being bold, its text becomes "<b>text</b>".
        if (styleNo != 0)
            Write(HTMLOpenFontTags(font, Style0(), THTMLFontTags::Relative, Options()));
        if (item.StyleNo >= 0)
            Write(TextItemHTML(itemNo));
        else
            WriteItemOwnHTML(itemNo);
        // Takes the same fonts and kind as the opening call, from which the matching end tags are
        // worked out.
        if (styleNo != 0)
            Write(HTMLCloseFontTags(font, Style0(), THTMLFontTags::Relative));
        if (!hint.isEmpty())
            Write("</span>");
    }
    // The link was opened before the hint and font tags, so it closes after them.
    if (!link.isEmpty())
        Write("</a>");
}

void HTMLFontTagWriter::WriteBody()
{
    const bool defaultFont = (Options() & dvsoNoDefaultFont) == 0;
    // An absolute description ignores the base, so passing style 0 twice does no more than name
    // its whole font.
    if (defaultFont)
        Write(HTMLOpenFontTags(Style0(), Style0(), THTMLFontTags::Absolute, Options()) + "\r\n");
    for (int i = std::max(FRange.StartNo, 0); i <= FRange.EndNo; ++i)
        if (Written(i))
            WriteItem(i);
    // Ends open paragraphs and lists while the default font's tags are still open around them,
    // which keeps the nesting right.
    FinishBody();
    if (defaultFont)
        Write(HTMLCloseFontTags(Style0(), Style0(), THTMLFontTags::Absolute) + "\r\n");
    WriteCheckpoint(FDoc.GetPendingCheckpoint(), true, "DocViewCheckpoint");
}

void HTMLFontTagWriter::WriteTail()
{
    Write(Extra(3));
    Write("</body></html>\r\n");
}

} // namespace

bool SaveHTMLToStream(TCustomDVData &document, QIODevice &stream, const TDVHTMLPageSettings &page,
                      TDVHTMLSaveContext &context)
{
    // The writer reads the style sheet all along, so a document without one is refused before
    // anything is written.
    if (document.GetStyle() == nullptr)
        return false;
    HTMLFontTagWriter writer(document, stream, page, context);
    // Uses the context as it comes; unlike SaveHTMLToStreamEx, this function does not set its
    // background colour first.
    return WriteHTMLParts(
        context.Options, [&] { writer.WriteHead(); }, [&] { writer.WriteBody(); }, [&] { writer.WriteTail(); });
}

} // namespace dv
