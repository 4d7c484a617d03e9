/*
 * Handles a typed character: it goes into an existing text item where style and protection allow
 * it, and otherwise becomes a new item at the caret. InsertKeyChar encodes it for the current
 * style, and InsertTypedChar picks the place by looking at the item at the caret, then at the next
 * one, then at the end of the previous one. TypeIntoItem changes the text, records the typing for
 * undo, lays out and moves the caret. CaretStop may be moved during the search and is put back
 * when the next item isn't used.
 */
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

void TDVEditDVData::InsertKeyChar(char ch)
{
    if (GetStyle() == nullptr || SelectionHolder != nullptr || !CanDeleteSelection()) {
        Beep();
        return;
    }
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    if (!style->TextStyleUnicode(GetActualCurTextStyleNo())) {
        InsertTypedChar(QByteArray(1, ch), ch);
        return;
    }
    // A character that converts to nothing is dropped without a beep.
    const QByteArray text = ConvertKeyboardAnsiToUnicode(QByteArray(1, ch));
    if (!text.isEmpty())
        InsertTypedChar(text, ch);
}

void TDVEditDVData::InsertTypedChar(const QByteArray &text, char ansiChar)
{
    const TDVCharPos *stop = CaretStopInfo();
    if (GetStyle() == nullptr || SelectionHolder != nullptr || stop == nullptr || !CanDeleteSelection()) {
        Beep();
        return;
    }
    int drawNo = stop->StopDrawIndex;
    CaretDrawIndex = drawNo;
    int itemNo = DrawItem(drawNo).ItemNo;
    bool startsNext = false;
    // Stop offsets in text count from 1, so a draw item at Offs 11 with stop offset 3 gives item
    // offset 13. Items with a negative style use the stop offset as it is.
    const int inDraw = stop->StopOffset - 1;
    if (IsParaOptionSet(GetItemPara(itemNo), dvpaoReadOnly)) {
        Beep();
        return;
    }
    // Kept because the look at the next item may advance CaretStop before protection rules that
    // item out.
    const int caretStop = CaretStop;
    bool intoItem = GetItem(itemNo)->StyleNo == CurTextStyleNo;
    const int offset = GetItem(itemNo)->StyleNo < 0 ? stop->StopOffset : DrawItem(drawNo).Offs + inDraw;
    if (!intoItem && drawNo + 1 < DrawItemCount()) {
        if (offset >= GetItemEndOffset(itemNo)) {
            // At the end of an item: the character may start the next item of the line instead.
            ++drawNo;
            itemNo = DrawItem(drawNo).ItemNo;
            startsNext = true;
            const TCustomDVItemInfo &next = *GetItem(itemNo);
            intoItem = next.GetContinuesPara() && next.StyleNo == CurTextStyleNo;
            if (intoItem && CaretStop + 1 < CaretStops.Count())
                ++CaretStop;
        }
    }
    // The character goes to the caret's offset; after the end of an item, to the start of the next one (whose
    // first draw item may begin after a space a wrap hides).
    const int index = startsNext ? GetItemStartOffset(itemNo) : offset;
    // An item protected against joining takes no typed text, even in its middle; the character
    // then needs an item of its own.
    if (intoItem && IsItemProtected(itemNo, dvprConcateProtect))
        intoItem = false;
    if (intoItem && IsItemProtected(itemNo, dvprModifyProtect)) {
        // Strictly inside a protected item the character is refused. At either edge it can still
        // go beside the item.
        if (index > GetItemStartOffset(itemNo) && index < GetItemEndOffset(itemNo)) {
            CaretStop = caretStop;
            Beep();
            return;
        }
        intoItem = false;
    }
    if (intoItem) {
        TypeIntoItem(text, ansiChar, itemNo, index);
        return;
    }
    CaretStop = caretStop;
    if (!startsNext && offset <= GetItemStartOffset(itemNo) && CanTypeAtEndOf(itemNo - 1, itemNo)) {
        // At the start of an item that follows a text of the current style (after a wrap, say): the character
        // ends that text, so that a letter and its marks are never parted into two items.
        TypeIntoItem(text, ansiChar, itemNo - 1, GetItemEndOffset(itemNo - 1));
        return;
    }
    if (!EditorAllowsChange())
        return;
    OpenUndoGroup(dvugInsertion, QString(), true);
    InsertTextItemAtCaret(text, CurTextStyleNo, false);
    InvalidateDocView();
    NotifyHostChanged();
}

// The following item must continue the paragraph, or the character would land at the end of the
// paragraph before. The test for a negative prevNo comes first because itemNo may be 0.
bool TDVEditDVData::CanTypeAtEndOf(int prevNo, int itemNo) const
{
    if (prevNo < 0 || !GetItem(itemNo)->GetContinuesPara() || GetItem(prevNo)->StyleNo != CurTextStyleNo)
        return false;
    return !IsItemProtected(prevNo, dvprConcateProtect) && !IsItemProtected(prevNo, dvprModifyProtect);
}

void TDVEditDVData::TypeIntoItem(const QByteArray &text, char ansiChar, int itemNo, int index)
{
    TCustomDVItemInfo *item = GetItem(itemNo);
    // Recorded before the text changes, with the position and the encoding of the item.
    UndoList().AddTyping(itemNo, index, IsUnicodeItem(item->ItemOptions));
    QByteArray itemText = GetItemTextRaw(itemNo);
    // An empty item has no text that fixes its paragraph style, so it takes the current one.
    if (itemText.isEmpty())
        item->ParaNo = CurParaStyleNo;
    InsertItemText(text, itemText, index, item->ItemOptions);
    // The cast through uint8_t keeps characters above 127 from being sign-extended: 0xE9 arrives
    // as 0x00E9, not 0xFFE9.
    ViewLiveSpelling(DocView).LiveSpellingCharInserted(this, itemNo, index,
                                                       static_cast<char16_t>(static_cast<uint8_t>(ansiChar)));
    ItemAction(dviaTextModified, item, itemText, this);
    SetItemTextRaw(itemNo, itemText);
    // A line that can't get narrower than the document needs a complete layout. Otherwise the draw
    // items from the first to the last caret stop are enough, and the 0 says that no item was
    // added.
    if (GetLineMinWidthOnCanvas(itemNo) > DocumentWidth) {
        FormatForced();
        InvalidateDocView();
    } else {
        ReformatAfterEdit(false, CaretStops.GetItem(0)->StopDrawIndex,
                          CaretStops.GetItem(CaretStops.Count() - 1)->StopDrawIndex, 0);
    }
    // One key adds one character, in either encoding, so the caret goes one position on.
    PutCaretAtItem(itemNo, index + 1, false);
    NotifyHostChanged();
}

// The new item starts with an empty tag; the tag kept in CurrentTag isn't used here.
bool TDVEditDVData::InsertTextItemAtCaret(const QByteArray &text, int styleNo, bool caretBefore)
{
    std::unique_ptr<TCustomDVItemInfo> item = CreateTextItem(TDVTag{}, CurParaStyleNo, false, false, styleNo);
    QByteArray itemText = text;
    return InsertItemAtCaret(item, itemText, true, caretBefore);
}

void TDVEditDVData::NotifyHostChanged()
{
    if (CaretHost != nullptr)
        CaretHost->Changed();
}

} // namespace dv
