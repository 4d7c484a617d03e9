/*
 * Writes a document as a page styled by CSS: a head with the page's rules, a body made by walking
 * the items in the range, and a tail. Each item first opens its paragraph or list item if it
 * begins one, then writes its checkpoint, then its text or own HTML inside a link or a span. A
 * span may stay open over several items, so FOpenSpanStyle carries state from one item to the
 * next, and items must be written in order. Paragraph openings also move the context's background
 * colour, which items and markers are given through the context.
 */
#include "richtext/model/writers/html_css_writer.h"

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
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/model/writers/html_writer_base.h"

#include <QBuffer>

#include <algorithm>

namespace dv {

namespace {

// What a function writing to a stream writes.
template <typename Write> QByteArray Captured(Write &&write)
{
    // The buffer writes straight into text, so methods that can only write to a device can supply
    // the value of an attribute.
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return text;
}

// The CSS background values for one background style. The two positions go together: both null or
// both set.
struct BackgroundLayout
{
    const char *Repeat;
    const char *Attachment;
    // Vertical and horizontal position; nullptr for none.
    const char *Vertical;
    const char *Horizontal;
};

// Only bsTiledAndScrolled moves with the page. The null positions of the two tiled styles are
// never read, because WriteBackgroundCSS leaves out background-position for them.
BackgroundLayout LayoutOf(TBackgroundStyle style)
{
    switch (style) {
    case bsTiled:
        return {"repeat", "fixed", nullptr, nullptr};
    case bsTiledAndScrolled:
        return {"repeat", "scroll", nullptr, nullptr};
    case bsTopLeft:
        return {"no-repeat", "fixed", "top", "left"};
    case bsTopRight:
        return {"no-repeat", "fixed", "top", "right"};
    case bsBottomLeft:
        return {"no-repeat", "fixed", "bottom", "left"};
    case bsBottomRight:
        return {"no-repeat", "fixed", "bottom", "right"};
    default: // stretched and centred
        return {"no-repeat", "fixed", "center", "center"};
    }
}

// Serves one save: WriteHead, WriteBody and WriteTail belong in this order. dvsoInlineCSS decides
// throughout whether elements name classes or carry their declarations themselves.
class HTMLCSSWriter : public THTMLWriterBase
{
public:
    HTMLCSSWriter(TCustomDVData &document, QIODevice &stream, const TDVHTMLPageSettings &page,
                  TDVHTMLSaveContext &context)
        : THTMLWriterBase(document, stream, context, true, page.RangeKind), FPage(page),
          FCheckpointPrefix(page.CheckpointPrefix.isEmpty() ? QByteArray("DocViewCheckpoint") : page.CheckpointPrefix)
    {
        const TDVStyle &style = FStyle;
        // Text of style 0 may go without a span when the body's font already says all about it:
        // the style is no hyperlink, has no background colour and is not confined to a class by
        // dvsoDefault0Style. The count is tested first, so an empty style list is never indexed.
        FPlainStyle0 = style.TextStyles().Count() > 0 && !style.TextStyles()[0]->Jump &&
                       style.TextStyles()[0]->BackColor == bv::clNone && (Options() & dvsoDefault0Style) == 0;
        // The style sheet gives lists the margins of paragraph style 0.
        if (Inline())
            FListCSS = NoListMargins;
    }

    void WriteHead();
    void WriteBody();
    void WriteTail();

private:
    bool Inline() const { return (Options() & dvsoInlineCSS) != 0; }
    void WriteBackgroundCSS();
    void StartParagraph(int itemNo);
    void OpenParagraphOf(int itemNo);
    void WriteItem(int itemNo);
    void WriteStyledItem(int itemNo, int styleNo);
    // The text style an item's text is written in; negative for a non-text item without one.
    int ItemTextStyle(int itemNo) const;
    QByteArray TextStyleAttribute(int styleNo) const;
    // With bare, only the declaration is returned, ready to join others in one style attribute;
    // otherwise the whole attribute. Empty if the item asks for no page break.
    QByteArray PageBreak(int itemNo, bool bare, bool leadingBlank) const;
    // indentsElsewhere is true for paragraphs with a list marker, whose indents come from the list
    // level or the list element.
    QByteArray InlineParaCSS(int itemNo, bool indentsElsewhere) const;
    // The class or inline style of the item's paragraph style, the page break, and moreCSS (declarations that go
    // into the same style attribute).
    QByteArray ParagraphAttributes(int itemNo, bool indentsElsewhere, const QByteArray &moreCSS = {}) const;

    // A reference to the caller's settings, which must outlive the writer.
    const TDVHTMLPageSettings &FPage;
    QByteArray FCheckpointPrefix;
    bool FPlainStyle0 = false;
    // The text style of the span left open by the item before, or -1 when no span is open.
    int FOpenSpanStyle = -1;
};

void HTMLCSSWriter::WriteHead()
{
    const QByteArray charset = CharsetName();
    if (XHTML()) {
        // An XML declaration may only stand at the very start, so nothing can be written before
        // it. An empty charset drops both the encoding here and the meta element below.
        Write("<?xml version=\"1.0\"" + (charset.isEmpty() ? QByteArray() : " encoding=\"" + charset + '"') + "?>\r\n");
        Write("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
              "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n");
        Write("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n");
    } else {
        Write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
              "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n");
        Write("<html>");
    }
    Write("<head><title>" + TitleText(FPage.Title) + "</title>\r\n");
    if (!charset.isEmpty())
        Write("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + '"' +
              GetEmptyElementEnd(Options(), true) + ">\r\n");
    // HTML hides the rules in a comment from browsers that know no style element. An XML parser
    // would throw the commented rules away, so XHTML goes without.
    Write(XHTML() ? "<style type=\"text/css\">\r\n" : "<style type=\"text/css\"><!--\r\n");
    // The CSS shorthand runs clockwise from the top: margins of top 1, right 2, bottom 3 and left
    // 4 give "1px 2px 3px 4px".
    Write("body {\r\n  margin: " + QByteArray::number(FPage.TopMargin) + "px " + QByteArray::number(FPage.RightMargin) +
          "px " + QByteArray::number(FPage.BottomMargin) + "px " + QByteArray::number(FPage.LeftMargin) + "px;\r\n");
    if (FPage.Color != bv::clNone)
        Write("  background-color: " + FormatHTMLColor(FPage.Color) + ";\r\n");
    WriteBackgroundCSS();
    Write("}\r\n");
    // The generated classes are embedded only if elements refer to them and no external sheet is
    // named. With dvsoDefault0Style, style 0 is written as a class too, and ParagraphAttributes
    // then names dvps0.
    if (FPage.ExternalCSS.isEmpty() && !Inline())
        FStyle.WriteStyleSheetCSS(FStream,
                                  ((Options() & dvsoDefault0Style) != 0 ? cssClassesOnly : 0) | (UTF8() ? cssUtf8 : 0));
    // Extra rules are written in every mode. They follow the generated ones, so they win where
    // both are equally specific.
    if (!FPage.ExtraStyles.isEmpty())
        Write(PageText(FPage.ExtraStyles) + "\r\n");
    if (!XHTML())
        Write("-->");
    Write("</style>\r\n");
    if (!FPage.ExternalCSS.isEmpty() && !Inline())
        Write("<link type=\"text/css\" href=\"" + HTMLQuotedAttributeText(PageText(FPage.ExternalCSS)) +
              "\" rel=\"stylesheet\"" + GetEmptyElementEnd(Options(), true) + ">\r\n");
    Write(Extra(0));
    Write("</head>\r\n<body");
    // Extra(1) lands inside the body tag, so it has to be attributes and needs the blank; Extra(0)
    // ends the head and Extra(2) starts the body's content.
    const QByteArray extra = Extra(1);
    if (!extra.isEmpty())
        Write(' ' + extra);
    Write(">\r\n");
    Write(Extra(2));
}

// Adds declarations to the body rule that WriteHead has open, so it must run before that rule's
// closing brace.
void HTMLCSSWriter::WriteBackgroundCSS()
{
    if (FPage.Background == nullptr)
        return;
    // The picture is saved before any declaration is written: without a location the rule simply
    // has no background picture.
    const QByteArray location = SaveHTMLBackgroundImage(FDoc, *FPage.Background, FPage.Color, FContext);
    if (location.isEmpty())
        return;
    const TBackgroundStyle style = FPage.Background->Style;
    const BackgroundLayout layout = LayoutOf(style);
    Write("  background-image: url(\"" + HTMLQuotedAttributeText(location) + "\");\r\n");
    Write(QByteArray("  background-repeat: ") + layout.Repeat + ";\r\n");
    Write(QByteArray("  background-attachment: ") + layout.Attachment + ";\r\n");
    if (style != bsTiled && style != bsTiledAndScrolled)
        Write(QByteArray("  background-position: ") + layout.Vertical + ' ' + layout.Horizontal + ";\r\n");
}

// A non-text item can borrow a text style: StyleNo -3 with associated style 2 gives 2, with
// associated style -1 it gives -3. Callers need only the sign to tell whether there is a style to
// write.
int HTMLCSSWriter::ItemTextStyle(int itemNo) const
{
    const TCustomDVItemInfo &item = Item(itemNo);
    if (item.StyleNo >= 0)
        return FDoc.ResolveItemStyle(item);
    const int associated = item.GetAssociatedTextStyleNo();
    return associated >= 0 ? associated : item.StyleNo;
}

// Style 4 becomes the class dvts4, or with inline CSS a style attribute holding all its
// declarations. There is no leading blank; WriteStyledItem puts the result after "<span " or hands
// it to HyperlinkStart.
QByteArray HTMLCSSWriter::TextStyleAttribute(int styleNo) const
{
    if (!Inline())
        return "class=" + FormatHTMLAttrValue("dvts" + QByteArray::number(styleNo), Options(), true);
    return "style=\"" +
           Captured([&](QIODevice &buffer) { TextStyle(styleNo).WriteCSS(buffer, nullptr, false, UTF8()); }) + '"';
}

QByteArray HTMLCSSWriter::PageBreak(int itemNo, bool bare, bool leadingBlank) const
{
    if (!Item(itemNo).GetPageBreakBefore())
        return {};
    const QByteArray text = "page-break-before: always;";
    return (leadingBlank ? " " : "") + (bare ? text : "style=\"" + text + '"');
}

// Without the inline option only the page break is left. The blank before it is added only when
// paragraph declarations precede it.
QByteArray HTMLCSSWriter::InlineParaCSS(int itemNo, bool indentsElsewhere) const
{
    QByteArray css;
    if (Inline())
        css = Captured([&](QIODevice &buffer) {
            FStyle.ParaStyles()[Item(itemNo).ParaNo]->WriteCSS(buffer, nullptr, false, false, indentsElsewhere);
        });
    return css + PageBreak(itemNo, true, !css.isEmpty());
}

QByteArray HTMLCSSWriter::ParagraphAttributes(int itemNo, bool indentsElsewhere, const QByteArray &moreCSS) const
{
    // All declarations gather in css because an element may have just one style attribute. With
    // classes, paragraph style 3, a page break and moreCSS "color: red;" this gives class dvps3
    // and style="page-break-before: always; color: red;".
    QByteArray css = Inline() ? InlineParaCSS(itemNo, indentsElsewhere) : PageBreak(itemNo, true, false);
    if (!moreCSS.isEmpty())
        css += (css.isEmpty() ? "" : " ") + moreCSS;
    const QByteArray style = Inline() || !css.isEmpty() ? "style=\"" + css + '"' : QByteArray();
    const int paraNo = Item(itemNo).ParaNo;
    // Paragraph style 0 names no class unless dvsoDefault0Style is set, the same option that makes
    // WriteHead ask for classes only. Inline mode ends here too, with a style attribute even if
    // css is empty.
    if (Inline() || (paraNo == 0 && (Options() & dvsoDefault0Style) == 0))
        return style;
    const QByteArray classAttribute =
        "class=" + FormatHTMLAttrValue("dvps" + QByteArray::number(paraNo), Options(), true);
    return style.isEmpty() ? classAttribute : classAttribute + ' ' + style;
}

void HTMLCSSWriter::StartParagraph(int itemNo)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    // This line break only lays out the source; the visible one is the <br> below.
    if ((!FParagraphOpen && !ListItemOpen() && FPreviousMarker == nullptr) || BeginsLineOnly(itemNo))
        Write("\r\n");
    // An item that begins only a line stays in the open paragraph, so nothing is closed and the
    // background colour is kept.
    if (BeginsLineOnly(itemNo)) {
        Write("<br" + GetEmptyElementEnd(Options(), true) + '>');
        return;
    }
    CloseParagraph(itemNo);
    // A paragraph without a colour of its own shows the page's. The context is set before the
    // paragraph opens because GetHTMLListItemCSS is given it there.
    const bv::TColor paraColor = FStyle.ParaStyles()[item.ParaNo]->Background.Color;
    FContext.BackgroundColor = paraColor != bv::clNone ? paraColor : FPage.Color;
    OpenParagraphOf(itemNo);
}

// Chooses between three forms: an indented <p> for markers under dvsoListMarkers, a list item for
// other markers with a list level, and an ordinary paragraph for the rest, including markers
// without a level.
void HTMLCSSWriter::OpenParagraphOf(int itemNo)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    // Keeps an empty attribute list empty, so the tag gets no stray blank.
    const auto withBlank = [](const QByteArray &attributes) {
        return attributes.isEmpty() ? attributes : ' ' + attributes;
    };
    const TDVMarkerItemInfo *marker = MarkerAt(itemNo);
    if (marker != nullptr && HasListLevel(*marker)) {
        const TDVListLevel &level = *marker->GetLevelInfo(FStyle);
        if ((Options() & dvsoListMarkers) != 0) {
            QByteArray attributes;
            // Paragraph style 0 has no class to name here. Without inline CSS, InlineParaCSS then
            // yields just the page break, and the level's indents follow it in the same attribute.
            if ((item.ParaNo == 0 && (Options() & dvsoDefault0Style) == 0) || Inline())
                attributes = " style=\"" + InlineParaCSS(itemNo, true) + ' ' + level.GetIndentCSS() + '"';
            else
                // A page break goes into the one style attribute with the indents.
                attributes = ' ' + QByteArray("class=") +
                             FormatHTMLAttrValue("dvps" + QByteArray::number(item.ParaNo), Options(), true) +
                             " style=\"" + PageBreak(itemNo, true, false) + (item.GetPageBreakBefore() ? " " : "") +
                             level.GetIndentCSS() + '"';
            OpenParagraph(itemNo, "p", attributes);
            return;
        }
        // The number is stated, so the item shows the marker's Counter whatever the browser would
        // count: Counter 4 gives a value of 4.
        QByteArray attributes =
            level.HasNumbering() ? " value=" + FormatHTMLAttrNumber(marker->Counter, Options(), true) : QByteArray();
        // One style attribute per element: the list item's declarations and its marker's font join the
        // paragraph's. Text of style 0 and the classes of other styles are written against the body's font
        // (style 0) unless every style states its whole font.
        const THTMLListItemFont font = ListItemFont(level, FPlainStyle0 && !Inline() ? &TextStyle(0) : nullptr);
        QByteArray listCSS = marker->GetHTMLListItemCSS(&FDoc, itemNo, FContext);
        // The semicolon parts the marker's declarations from the font's, or from nothing if the
        // font adds none.
        if (!listCSS.isEmpty())
            listCSS += ';';
        if (!font.ItemCSS.isEmpty())
            AppendAttribute(listCSS, font.ItemCSS);
        attributes += withBlank(ParagraphAttributes(itemNo, true, listCSS));
        // ContentCSS undoes for the item's text what ItemCSS set on the list item for the marker.
        OpenListItem(itemNo, *marker, attributes, font.ContentCSS);
        return;
    }
    // A break without a marker stands outside any paragraph element, and this path leaves the
    // lists alone.
    if (item.StyleNo == dvsBreak && marker == nullptr)
        return;
    CloseLists(itemNo);
    // A <p> may not hold block elements, a <div> may.
    const QByteArray element = item.GetBoolProperty(dvbpNoHTML_P) ? "div" : "p";
    OpenParagraph(itemNo, element, withBlank(ParagraphAttributes(itemNo, false)));
}

void HTMLCSSWriter::WriteItem(int itemNo)
{
    const TCustomDVItemInfo &item = Item(itemNo);
    if (BeginsParagraph(itemNo))
        StartParagraph(itemNo);
    // Comes after the paragraph has been opened, so the checkpoint lies inside it with the item.
    WriteCheckpoint(item.Checkpoint.get(), false, FCheckpointPrefix);
    const int styleNo = ItemTextStyle(itemNo);
    if (styleNo >= 0) {
        WriteStyledItem(itemNo, styleNo);
        return;
    }
    // An item without a text style is linked without a style attribute. No span is open at this
    // point: WriteStyledItem leaves one open only for a next item of the same text style.
    const QByteArray link = item.GetBoolPropertyEx(dvbpJump, &FStyle) ? HyperlinkStart(itemNo, {}) : QByteArray();
    Write(link);
    WriteItemOwnHTML(itemNo);
    if (!link.isEmpty())
        Write("</a>");
}

// Writes an item that has a text style. Items of styles 3, 3 and 5 in one paragraph give one dvts3
// span around the first two and a new span for the third.
void HTMLCSSWriter::WriteStyledItem(int itemNo, int styleNo)
{
    // The item's content is left out whole, link included; its paragraph and checkpoint have been
    // written by then.
    if (!StyleWrittenToHTML(styleNo))
        return;
    const TCustomDVItemInfo &item = Item(itemNo);
    // A link carries the text style on its own tag and so needs no span.
    const QByteArray link = IsHypertext(itemNo) ? HyperlinkStart(itemNo, TextStyleAttribute(styleNo)) : QByteArray();
    Write(link);
    QByteArray hint;
    if (link.isEmpty()) {
        if (styleNo != FOpenSpanStyle) {
            // Plain style 0 text takes its look from the body. Inline mode has no sheet to give
            // the body that look, so there it gets a span as well.
            if (styleNo != 0 || !FPlainStyle0 || Inline()) {
                Write("<span " + TextStyleAttribute(styleNo) + '>');
                FOpenSpanStyle = styleNo;
            } else
                FOpenSpanStyle = -1;
        }
        // The hint has a span of its own inside the style's span, which may cover several items
        // with different hints.
        hint = HintAttribute(itemNo);
        if (!hint.isEmpty())
            Write("<span " + hint + '>');
    }
    if (item.StyleNo >= 0)
        Write(TextItemHTML(itemNo));
    else
        WriteItemOwnHTML(itemNo);
    if (!hint.isEmpty())
        Write("</span>");
    if (!link.isEmpty())
        Write("</a>");
    if (FOpenSpanStyle < 0)
        return;
    // Looks one item ahead, asking Written before touching that item. The span goes on only within
    // the paragraph and the same style, and never for a hyperlink style, whose items may become
    // links.
    const bool spanGoesOn = Written(itemNo + 1) && ItemTextStyle(itemNo + 1) == styleNo && !TextStyle(styleNo).Jump &&
                            Item(itemNo + 1).GetContinuesPara();
    if (!spanGoesOn) {
        Write("</span>");
        FOpenSpanStyle = -1;
    }
}

void HTMLCSSWriter::WriteBody()
{
    // EndNo is included. A negative start is raised to 0, and a range that ends before its start
    // writes no items.
    for (int i = std::max(FRange.StartNo, 0); i <= FRange.EndNo; ++i)
        if (Written(i))
            WriteItem(i);
    // Must precede the pending checkpoint, which belongs after the last paragraph or list.
    FinishBody();
    WriteCheckpoint(FDoc.GetPendingCheckpoint(), false, FCheckpointPrefix);
}

void HTMLCSSWriter::WriteTail()
{
    Write("\r\n");
    Write(Extra(3));
    Write("</body></html>\r\n");
}

} // namespace

bool SaveHTMLToStreamEx(TCustomDVData &document, QIODevice &stream, const TDVHTMLPageSettings &page,
                        TDVHTMLSaveContext &context)
{
    // Tested before the writer is made, since its constructor already reads the style sheet.
    if (document.GetStyle() == nullptr)
        return false;
    context.BackgroundColor = page.Color;
    HTMLCSSWriter writer(document, stream, page, context);
    return WriteHTMLParts(
        context.Options, [&] { writer.WriteHead(); }, [&] { writer.WriteBody(); }, [&] { writer.WriteTail(); });
}

} // namespace dv
