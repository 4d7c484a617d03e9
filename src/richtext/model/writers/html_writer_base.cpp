/*
 * Supplies the steps for writing a range of document items as HTML to one stream: item text,
 * links, checkpoints, list items and paragraphs. Tags that stay open between calls are kept as
 * state: the paragraph element, the span inside a list item, the stack of open list items and the
 * previous marker. CloseParagraph therefore has to run before the next paragraph or list item is
 * opened, and FinishBody after the last item. The document's hooks are asked along the way and can
 * add code or replace an item's text.
 */
#include "richtext/model/writers/html_writer_base.h"

#include "base/code_page.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/list_level.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_symbol.h"
#include "richtext/model/writers/html_text.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QIODevice>

#include <exception>

namespace dv {

THTMLWriterBase::THTMLWriterBase(TCustomDVData &document, QIODevice &stream, TDVHTMLSaveContext &context,
                                 bool cssDialect, int rangeKind)
    : FDoc(document), FStream(stream), FStyle(RequireStyleSheet(document)), FContext(context), FCSS(cssDialect),
      FRange(TDVSaveRange::Get(document, rangeKind))
{
    // The context is handed on to the items that write their own HTML, so it has to carry the
    // dialect too.
    FContext.CSS = cssDialect;
    // A list already in the context is kept, so that bullet pictures saved earlier with it are
    // found again; only without one does the writer lend its own.
    if (FContext.Bullets == nullptr) {
        FOwnBullets = std::make_unique<TDVHTMLBulletList>();
        FContext.Bullets = FOwnBullets.get();
    }
}

THTMLWriterBase::~THTMLWriterBase()
{
    // The writer's own list dies with it, so the context must not keep pointing to it. A list that
    // came with the context is left in place.
    if (FOwnBullets)
        FContext.Bullets = nullptr;
}

bool WriteHTMLParts(uint16_t options, const std::function<void()> &head, const std::function<void()> &body,
                    const std::function<void()> &tail)
{
    // Each part is skipped when a flag of another part is set. No flag writes all three;
    // dvsoFirstOnly alone writes just the head; two flags together exclude every part, and the
    // result is still true.
    const uint16_t parts = options & (dvsoFirstOnly | dvsoMiddleOnly | dvsoLastOnly);
    try {
        if ((parts & (dvsoMiddleOnly | dvsoLastOnly)) == 0)
            head();
        if ((parts & (dvsoFirstOnly | dvsoLastOnly)) == 0)
            body();
        if ((parts & (dvsoFirstOnly | dvsoMiddleOnly)) == 0)
            tail();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void THTMLWriterBase::Write(const QByteArray &text)
{
    WriteToStream(FStream, text);
}

bool THTMLWriterBase::XHTML() const
{
    return IsXHTMLOutput(FContext.Options, FCSS);
}

QByteArray THTMLWriterBase::PageText(const QByteArray &text) const
{
    return HTMLAttributeText(text, FContext.Options, static_cast<int>(FStyle.DefCodePage));
}

QByteArray THTMLWriterBase::TitleText(const QByteArray &title) const
{
    return PageText(HTMLEscapeMarkup(title));
}

QByteArray THTMLWriterBase::CharsetName() const
{
    if (UTF8())
        return "UTF-8";
    // The first text style speaks for the whole page; without any style no character set is
    // declared.
    if (FStyle.TextStyles().Count() == 0)
        return {};
    const QByteArray name = HTMLCharsetName(FStyle.TextStyles()[0]->Charset);
    if (!name.isEmpty())
        return name;
    // Text of a Western style is written in its code page as it stands: say so, or a reader guesses (an XML
    // reader takes UTF-8 and fails on the first accented letter).
    const int codePage = EffectiveCodePage(FDoc.GetStyleSheetQueries()->TextStyleCodePage(0));
    return codePage == bv::CP_ACP || codePage == bv::CP_WINDOWS_1252 ? QByteArray("Windows-1252") : QByteArray();
}

QByteArray THTMLWriterBase::Extra(int area) const
{
    QByteArray code;
    FDoc.GetHTMLExtra(area, FCSS ? 1 : 0, code);
    return code;
}

void THTMLWriterBase::WriteParaHook(int itemNo, bool opening)
{
    QByteArray code;
    FDoc.GetParaHTML(&FDoc, itemNo, code, FCSS, opening);
    Write(code);
}

void THTMLWriterBase::WriteCheckpoint(const TDVCPInfo *checkpoint, bool lineBreakFirst, const QByteArray &prefix)
{
    if (checkpoint == nullptr)
        return;
    if (lineBreakFirst)
        Write("\r\n");
    // A named checkpoint also advances the counter below, so generated names follow the position
    // among all checkpoints written: an unnamed one after a named one skips a number. A null
    // checkpoint does not count.
    if ((FContext.Options & dvsoUseCheckpointNames) != 0 && !checkpoint->Name.isEmpty())
        Write("<a name=\"" + HTMLQuotedAttributeText(PageText(checkpoint->Name)) + "\"></a>");
    else
        Write("<a name=" + FormatHTMLAttrValue(prefix + QByteArray::number(FCheckpointCounter), Options(), FCSS) +
              "></a>");
    ++FCheckpointCounter;
}

const TCustomDVItemInfo &THTMLWriterBase::Item(int itemNo) const
{
    return *FDoc.GetItem(itemNo);
}

bool THTMLWriterBase::BeginsParagraph(int itemNo) const
{
    // The first item of the range opens a paragraph even when it continues one in the document, as
    // can happen when the range starts in the middle of a paragraph; otherwise its text would
    // stand outside any element. BeginsLineOnly excludes that item for the same reason.
    return itemNo == FRange.StartNo || !Item(itemNo).GetContinuesPara();
}

bool THTMLWriterBase::BeginsLineOnly(int itemNo) const
{
    return itemNo != FRange.StartNo && Item(itemNo).GetLineBreakBefore();
}

bool THTMLWriterBase::IsHypertext(int itemNo) const
{
    const TCustomDVItemInfo &item = Item(itemNo);
    // Text items have a style number from 0 up and take the answer from their text style; other
    // items are asked for the property itself.
    return item.StyleNo >= 0 ? TextStyle(FDoc.GetItemStyle(itemNo)).Jump : item.GetBoolPropertyEx(dvbpJump, &FStyle);
}

QByteArray THTMLWriterBase::HyperlinkStart(int itemNo, const QByteArray &extraAttributes) const
{
    QByteArray target;
    QByteArray extras;
    FDoc.WriteHyperlink(Item(itemNo).JumpId + FDoc.FirstJumpNo, &FDoc, itemNo, 1, target, extras);
    // An empty result means that no anchor was opened, so no "</a>" may follow. Extras alone are
    // enough for an anchor, which then has an empty href.
    if (target.isEmpty() && extras.isEmpty())
        return {};
    // The target is escaped to fit between the quotes. The extras are attribute code with quotes
    // of their own, so they go in without that escaping.
    return "<a" + (extraAttributes.isEmpty() ? QByteArray() : ' ' + extraAttributes) + " href=\"" +
           HTMLQuotedAttributeText(PageText(target)) + '"' +
           (extras.isEmpty() ? QByteArray() : ' ' + PageText(extras)) + '>';
}

QByteArray THTMLWriterBase::HintAttribute(int itemNo) const
{
    return FormatHTMLHintAttribute(PageText(Item(itemNo).Hint()));
}

bool THTMLWriterBase::StyleWrittenToHTML(int styleNo) const
{
    const TFontInfo &font = TextStyle(styleNo);
    // Text marked as RTF code is left out unless it is marked as HTML code as well; text with
    // neither mark is written.
    return !font.Options.Contains(dvteoRTFCode) || font.Options.Contains(dvteoHTMLCode);
}

const TFontInfo &THTMLWriterBase::TextStyle(int styleNo) const
{
    return *FStyle.TextStyles()[styleNo];
}

QByteArray THTMLWriterBase::TextItemHTML(int itemNo) const
{
    QByteArray supplied;
    // Text supplied by the hook is final: it is returned without escaping or conversion.
    if (FDoc.SaveItemToFile(FContext.Path, &FDoc, itemNo, 1, false, supplied))
        return supplied;
    // A cut item's text is cut in whole characters; a whole item's stays as stored (and is checked as such).
    const QByteArray text =
        FRange.CoversWhole(FDoc, itemNo) ? FDoc.GetItemTextRaw(itemNo) : FRange.ItemText(FDoc, itemNo);
    // An empty item that has its line to itself becomes a line break, since browsers give an
    // element without content no height. An empty item that shares its line with others needs
    // none.
    if (text.isEmpty() && FDoc.IsLineStart(itemNo) &&
        (itemNo + 1 == FDoc.GetItemCount() || FDoc.IsLineStart(itemNo + 1)))
        return "<br" + GetEmptyElementEnd(FContext.Options, FCSS) + '>';
    const int styleNo = FDoc.GetItemStyle(itemNo);
    const TFontInfo &font = TextStyle(styleNo);
    const bool raw = font.Options.Contains(dvteoHTMLCode);
    // Only the CSS dialect translates Symbol text. The test comes before the raw flag is used, so
    // Symbol text is translated even in a style marked as HTML code.
    const bool symbol = FCSS && font.FontName.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    const bool xml = XHTML();
    if (IsUnicodeItem(Item(itemNo).ItemOptions)) {
        // The byte length is checked first, because the conversions below read the text in pairs
        // of bytes.
        CheckUnicodeByteLength(text.size());
        if (symbol)
            return HTMLSymbolFontText(text, true, UTF8(), xml);
        return UTF8() ? HTMLUnicodeUTF8(text, raw, xml) : HTMLUnicodeEntities(text, raw, xml);
    }
    if (symbol)
        return HTMLSymbolFontText(text, false, UTF8(), xml);
    // Escaping comes before the conversion: the entities it adds are ASCII and pass through
    // unchanged. The code page is that of the item's own style.
    const QByteArray escaped = HTMLEscapeText(text, raw, xml);
    return UTF8() ? ConvertAnsiToUTF8(FDoc.GetStyleSheetQueries()->TextStyleCodePage(styleNo), escaped) : escaped;
}

void THTMLWriterBase::WriteItemOwnHTML(int itemNo)
{
    QByteArray supplied;
    if (FDoc.SaveItemToFile(FContext.Path, &FDoc, itemNo, 1, false, supplied))
        Write(supplied);
    else
        Item(itemNo).SaveHTMLPart(FStream, &FDoc, itemNo, FDoc.GetItemTextRaw(itemNo), FContext,
                                  FRange.NestedRange(itemNo));
}

void THTMLWriterBase::WriteListItemHook(int itemNo, bool opening)
{
    QByteArray code;
    FDoc.GetListItemHTMLCode(&FDoc, itemNo, opening, false, code);
    Write(code);
}

void THTMLWriterBase::CloseListItems(int fromLevel, int itemNo)
{
    // Works from the innermost list item outwards and stops at the first one above fromLevel: with
    // levels 0, 1 and 2 open, fromLevel 1 closes 2, then 1, and leaves 0.
    while (!FOpenListItems.empty() && FOpenListItems.back().Level >= fromLevel) {
        const int markerNo = FOpenListItems.back().ItemNo;
        FOpenListItems.pop_back();
        Write("</li>");
        if (markerNo < 0) { // a holder of a deeper list: no paragraph of the document, no hooks
            Write("\r\n");
            continue;
        }
        // The two hooks get different items: the list hook the marker whose list item ends, the
        // paragraph hook the item at which it is being closed.
        WriteListItemHook(markerNo, false);
        Write("\r\n");
        WriteParaHook(itemNo, false);
    }
}

void THTMLWriterBase::CloseParagraph(int itemNo)
{
    // The span lies inside the list item, so it has to end before "</li>" is written.
    if (FListItemSpanOpen) {
        Write("</span>");
        FListItemSpanOpen = false;
    }
    if (ListItemOpen()) {
        // At the end of the body itemNo equals the item count and there is no item to look at,
        // which counts as no marker.
        const TDVMarkerItemInfo *marker = itemNo < FDoc.GetItemCount() ? MarkerAt(itemNo) : nullptr;
        // HTML nests a deeper list inside the list item above it, so that list item stays open
        // when the next marker belongs to the same list at a deeper level. Going from level 0 to
        // level 1 keeps it open; the same level, another list or a paragraph without a marker
        // closes it.
        const bool opensDeeperLevel = marker != nullptr && FPreviousMarker != nullptr && HasListLevel(*marker) &&
                                      marker->ListNo == FPreviousMarker->ListNo &&
                                      marker->Level > FPreviousMarker->Level;
        if (!opensDeeperLevel)
            CloseListItems(FOpenListItems.back().Level, itemNo);
    }
    if (FParagraphOpen) {
        Write("</" + FParagraphElement + ">\r\n");
        WriteParaHook(itemNo, false);
        FParagraphOpen = false;
    }
}

void THTMLWriterBase::CloseLists(int itemNo)
{
    if (FPreviousMarker == nullptr)
        return;
    // The list item that holds a list is one level above it, hence level - 1: when a list of level
    // 2 ends, the list items from level 1 down end with it.
    FPreviousMarker->WriteHTMLListTags(FStream, FPreviousMarker->Level, FCSS, FStyle, -1,
                                       [this, itemNo](int level) { CloseListItems(level - 1, itemNo); });
    // With no previous marker left, a second call does nothing, and the next marker starts a new
    // list.
    FPreviousMarker = nullptr;
}

void THTMLWriterBase::FinishBody()
{
    const int count = FDoc.GetItemCount();
    // The paragraph goes first because it still reads the previous marker, which CloseLists
    // clears. The item count stands for the position after the last item.
    CloseParagraph(count);
    CloseLists(count);
}

THTMLListItemFont THTMLWriterBase::ListItemFont(const TDVListLevel &level, const TFontInfo *base) const
{
    if (!level.UsesFont())
        return {};
    // A level that uses a font but stores none is treated as having a default marker font.
    const TDVMarkerFont fallback;
    const TDVMarkerFont *marker = level.FontOrNull();
    const THTMLListItemFont font = HTMLListItemFont(marker != nullptr ? *marker : fallback, base, UTF8());
    // Both texts end up between the double quotes of a style attribute, so quotes, as around a
    // font name, must be entities by now.
    return {HTMLQuotedAttributeText(font.ItemCSS), HTMLQuotedAttributeText(font.ContentCSS)};
}

void THTMLWriterBase::OpenListItem(int itemNo, const TDVMarkerItemInfo &marker, const QByteArray &attributes,
                                   const QByteArray &contentCSS)
{
    // A closed list ends the list item that holds it; the list item of the same level before this one ends too.
    // A level that the marker's level skips gets a list item without a marker to hold the deeper list.
    marker.WriteHTMLListChange(
        FStream, FPreviousMarker, FCSS, FStyle, [this, itemNo](int level) { CloseListItems(level - 1, itemNo); },
        FListCSS,
        [this](int level) {
            Write("<li style=\"list-style-type: none;\">");
            // The number -1 tells CloseListItems that no document item stands behind this list
            // item, so no hooks are called for it.
            FOpenListItems.push_back({-1, level});
        });
    CloseListItems(marker.Level, itemNo);
    WriteParaHook(itemNo, true);
    // Changed only after WriteHTMLListChange, which needs the earlier marker to tell which lists
    // to end and which to begin.
    FPreviousMarker = &marker;
    Write("<li" + attributes + '>');
    FOpenListItems.push_back({itemNo, marker.Level});
    WriteListItemHook(itemNo, true);
    if (!contentCSS.isEmpty()) {
        Write("<span style=\"" + contentCSS + "\">");
        // CloseParagraph reads this flag and ends the span before the list item.
        FListItemSpanOpen = true;
    }
}

void THTMLWriterBase::OpenParagraph(int itemNo, const QByteArray &element, const QByteArray &attributes)
{
    WriteParaHook(itemNo, true);
    Write('<' + element + attributes + '>');
    // Kept for the closing tag, so that CloseParagraph ends the same element whatever kind was
    // opened.
    FParagraphElement = element;
    FParagraphOpen = true;
}

const TDVMarkerItemInfo *THTMLWriterBase::MarkerAt(int itemNo) const
{
    return Item(itemNo).StyleNo == dvsListMarker ? dynamic_cast<const TDVMarkerItemInfo *>(&Item(itemNo)) : nullptr;
}

bool THTMLWriterBase::HasListLevel(const TDVMarkerItemInfo &marker) const
{
    // CloseParagraph needs this test: a marker whose level the style sheet does not have cannot
    // open a deeper list, so it does not keep the list item open.
    return marker.GetLevelInfo(FStyle) != nullptr;
}

} // namespace dv
