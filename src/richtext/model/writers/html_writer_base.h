#pragma once

#include "richtext/model/items/html_save_context.h"
#include "richtext/model/writers/html_font_tags.h"
#include "richtext/model/writers/save_range.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVCPInfo;
class TDVListLevel;
class TDVMarkerItemInfo;
class TDVStyle;
class TFontInfo;

// Runs the parts of a page that the options select: the head unless they ask for the body or the tail alone,
// the body unless they ask for the head or the tail alone, the tail unless they ask for the head or the body
// alone. False when a part raised; what was written stays.
bool WriteHTMLParts(uint16_t options, const std::function<void()> &head, const std::function<void()> &body,
                    const std::function<void()> &tail);

// What both HTML writers share: the page's text conversions, the host hooks, anchors, hyperlinks, the text of
// text items and the items' own HTML, and the state of open paragraphs, list items and lists.
class THTMLWriterBase
{
protected:
    // rangeKind: the items written (a kind of TCustomDVData::GetSaveRange).
    THTMLWriterBase(TCustomDVData &document, QIODevice &stream, TDVHTMLSaveContext &context, bool cssDialect,
                    int rangeKind);
    ~THTMLWriterBase();
    THTMLWriterBase(const THTMLWriterBase &) = delete;
    THTMLWriterBase &operator=(const THTMLWriterBase &) = delete;

    void Write(const QByteArray &text);
    bool UTF8() const { return (FContext.Options & dvsoUTF8) != 0; }
    // The page is XHTML: well-formed XML throughout.
    bool XHTML() const;
    uint16_t Options() const { return FContext.Options; }
    // Text of the style sheet's default code page, in UTF-8 on a UTF-8 page.
    QByteArray PageText(const QByteArray &text) const;
    // The page title as element text.
    QByteArray TitleText(const QByteArray &title) const;
    // "UTF-8" on a UTF-8 page, else the character set of text style 0 (empty when it declares none).
    QByteArray CharsetName() const;
    QByteArray Extra(int area) const;
    void WriteParaHook(int itemNo, bool opening);
    // An anchor for the checkpoint (nothing without one): its name with the checkpoint-name option, else the
    // prefix and the running counter.
    void WriteCheckpoint(const TDVCPInfo *checkpoint, bool lineBreakFirst, const QByteArray &prefix);

    const TCustomDVItemInfo &Item(int itemNo) const;
    // The item is one the page holds: inside the range, and not an item the range only touches at an edge.
    bool Written(int itemNo) const
    {
        return itemNo >= FRange.StartNo && itemNo <= FRange.EndNo && FRange.Covers(FDoc, itemNo);
    }
    // The item opens a paragraph on the page: the first item written, or one that does not continue its
    // paragraph.
    bool BeginsParagraph(int itemNo) const;
    // The item begins a line inside the paragraph that is open on the page.
    bool BeginsLineOnly(int itemNo) const;
    // A text item whose style is a hyperlink, or a non-text item that says it is one.
    bool IsHypertext(int itemNo) const;
    // "<a href=...>" for a hypertext item (empty when the host gives neither target nor extras).
    QByteArray HyperlinkStart(int itemNo, const QByteArray &extraAttributes) const;
    // title="..." for the item's hint; empty without one.
    QByteArray HintAttribute(int itemNo) const;
    // False for a style whose text is RTF code only.
    bool StyleWrittenToHTML(int styleNo) const;
    const TFontInfo &TextStyle(int styleNo) const;
    // The application's text for the item, or the text of a text item (as much of it as the range holds).
    QByteArray TextItemHTML(int itemNo) const;
    // The application's text for the item, or its own HTML (of the part of it the range holds).
    void WriteItemOwnHTML(int itemNo);

    // The host's code after the opening or the closing tag of the list item of marker itemNo.
    void WriteListItemHook(int itemNo, bool opening);
    bool ListItemOpen() const { return !FOpenListItems.empty(); }
    // Closes the open list items of level fromLevel and deeper before item itemNo, innermost first, each with
    // "</li>", the list-item hook and the paragraph hook.
    void CloseListItems(int fromLevel, int itemNo);
    // Closes the open list item or paragraph before item itemNo. A list item stays open when itemNo starts a
    // deeper level of its list: the deeper list goes inside it.
    void CloseParagraph(int itemNo);
    // Closes the lists the previous marker opened, down to none, each with the list item that holds it.
    void CloseLists(int itemNo);
    // After the items: the open list item, the open lists and the open paragraph are closed.
    void FinishBody();
    // The declarations that put the level's marker font on its list items (escaped for an attribute), and those
    // that give the items' text back its own font; none for a level without a font. Text that is written against
    // base (text style 0 around it) has its font set back; without a base the text states its whole font.
    THTMLListItemFont ListItemFont(const TDVListLevel &level, const TFontInfo *base) const;
    // Moves list nesting to marker and opens its list item ("<li" + attributes + ">"); with contentCSS its
    // content goes into a span of these declarations, closed where the item's paragraph ends.
    void OpenListItem(int itemNo, const TDVMarkerItemInfo &marker, const QByteArray &attributes,
                      const QByteArray &contentCSS);
    // Opens a paragraph: the element name and attributes ("<p" + attributes + ">").
    void OpenParagraph(int itemNo, const QByteArray &element, const QByteArray &attributes);
    // The list marker at itemNo, or nullptr for another item.
    const TDVMarkerItemInfo *MarkerAt(int itemNo) const;
    bool HasListLevel(const TDVMarkerItemInfo &marker) const;

    TCustomDVData &FDoc;
    QIODevice &FStream;
    TDVStyle &FStyle;
    TDVHTMLSaveContext &FContext;
    bool FCSS;
    // The items written.
    const TDVSaveRange FRange;
    int FCheckpointCounter = 0;
    // The open list items, outermost first: the marker item (-1 for an item that only holds the list of a
    // deeper level) and its level.
    struct TOpenListItem
    {
        int ItemNo;
        int Level;
    };
    std::vector<TOpenListItem> FOpenListItems;
    // The span around the open list item's content is open.
    bool FListItemSpanOpen = false;
    bool FParagraphOpen = false;
    // The element of the open paragraph ("p" or "div").
    QByteArray FParagraphElement = "p";
    // The last marker written as a list item; nullptr when no list is open.
    const TDVMarkerItemInfo *FPreviousMarker = nullptr;
    // Declarations that every list element gets.
    QByteArray FListCSS;
    // Where no style sheet sets the lists' margins, the browser's own (a line above and below) would part every
    // list from the paragraphs and the lists around it: the document has no such space.
    static constexpr const char *NoListMargins = "margin-top: 0px; margin-bottom: 0px;";

private:
    // The bullet list the writer made for the call when the caller gave none.
    std::unique_ptr<TDVHTMLBulletList> FOwnBullets;
};

} // namespace dv
