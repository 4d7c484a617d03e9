// Enter (a new paragraph) and Shift+Enter (a new line inside the paragraph) at the caret.
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/full_format_flags.h"
#include "richtext/view/edit/undo_list.h"

#include <algorithm>

namespace dv {

// Carries out Enter, or Shift+Enter when lineBreak is true. At a hard line start or end an empty
// text item is inserted; elsewhere the paragraph breaks before or after the caret's item, or that
// item's text is cut in two. Both routes run in the same order: protection checks, edits of the
// items, reformatting with the number of items added, caret placement, list refresh. In a list,
// Enter also copies the marker, which moves later item numbers up by one more. False means that
// nothing was inserted.
bool TDVEditDVData::InsertLineBreak(bool lineBreak, bool again)
{
    int itemNo = 0;
    int offs = 0;
    if (!CaretOnItem(itemNo, offs))
        return false;
    if (IsParaOptionSet(GetItemPara(itemNo), dvpaoDoNotWantReturns)) {
        Beep();
        return false;
    }
    OpenUndoGroup(dvugLineBreak, QString(), true);
    if (IsCaretAtHardLineStart() || IsCaretAtHardLineEnd())
        return InsertEmptyParagraph(itemNo, lineBreak, again);
    if (IsItemParaReadOnly(itemNo)) {
        Beep();
        return false;
    }
    return BreakInsideParagraph(itemNo, offs, lineBreak);
}

// Returns the number of items added: 1 when a copied marker opens the new paragraph, 0 when only
// the item's own start flags change.
int TDVEditDVData::BreakBeforeItem(int itemNo, bool lineBreak, TDVFullFormatFlags &fullFormat)
{
    // Enter in a list paragraph starts a new list item: a copy of the marker goes before the item.
    if (!lineBreak && CopyListMarker(itemNo, itemNo, true, fullFormat.Next()))
        return 1;
    DoSetParaStart(itemNo, false, fullFormat.Next(), -1);
    if (lineBreak)
        DoSetLineBreak(itemNo, true, fullFormat.Next());
    return 0;
}

bool TDVEditDVData::BreakInsideParagraph(int itemNo, int offs, bool lineBreak)
{
    // Measured before the edit: if this unwrapped paragraph sets the document's width, cutting it
    // can make the document narrower, so its own lines are not enough to reformat.
    const bool wideNoWrap =
        IsParaOptionSet(GetItemPara(itemNo), dvpaoNoWrap) && GetLineMinWidthDefault(itemNo) >= DocumentWidth;
    int firstDNo = 0;
    int lastDNo = 0;
    CaretParaRange(firstDNo, lastDNo);
    TDVFullFormatFlags fullFormat;
    int added = 0;
    int caretNo = itemNo;
    if (offs <= GetItemStartOffset(itemNo) || offs >= GetItemEndOffset(itemNo)) {
        // A break before the item at the caret, or after it before the next one.
        caretNo = offs <= GetItemStartOffset(itemNo) ? itemNo : itemNo + 1;
        if (IsItemProtected(caretNo, dvprParaStartProtect)) {
            Beep();
            return false;
        }
        added = BreakBeforeItem(caretNo, lineBreak, fullFormat);
    } else {
        if (IsItemProtected(itemNo, dvprParaStartProtect) || IsItemProtected(itemNo, dvprModifyProtect)) {
            Beep();
            return false;
        }
        const TCustomDVItemInfo &item = *GetItem(itemNo);
        // The tail has to be copied before the cut removes it. With "abcdef" and offs 3 the end
        // offset is 7, so the four characters "cdef" move and "ab" stays.
        const QByteArray tail =
            CopyItemText(GetItemTextRaw(itemNo), offs, GetItemEndOffset(itemNo) - offs, item.ItemOptions);
        DoDeleteSubstring(itemNo, offs, -1);
        std::unique_ptr<TCustomDVItemInfo> second = CreateTextItemLike(item);
        second->SetContinuesPara(false);
        second->SetLineBreakBefore(lineBreak);
        added = 1;
        caretNo = itemNo + 1;
        // The copied marker opens the paragraph, so the tail must continue on the marker's line.
        // Splitting item 4 puts the marker at 5 and the tail at 6; without a list the tail is 5.
        if (!lineBreak && CopyListMarker(itemNo, caretNo, true, fullFormat.Next())) {
            second->SetContinuesPara(true);
            ++added;
            ++caretNo;
        }
        DoInsertItem(caretNo, tail, std::move(second), false, fullFormat.Next());
        ItemTextChanged(caretNo);
    }
    ReformatAfterEdit(wideNoWrap || fullFormat.Value(), firstDNo, lastDNo, added);
    CaretAfterKey(caretNo, GetItemStartOffset(caretNo), false);
    RefreshListsAfter(itemNo, caretNo);
    return true;
}

bool TDVEditDVData::InsertEmptyParagraph(int itemNo, bool lineBreak, bool again)
{
    if (IsItemProtected(itemNo, dvprParaStartProtect)) {
        Beep();
        return false;
    }
    // If protection keeps the marker in place, again stops the nested call from entering this
    // branch without end.
    if (!lineBreak && !again && IsEmptyTextAt(itemNo) && IsListMarkerAt(itemNo - 1)) {
        // Enter in an empty list item ends the list: the marker goes, then an empty paragraph follows.
        BackspaceChar(false, false, false);
        InsertLineBreak(false, true);
        return true;
    }
    // A line with a single stop (an empty paragraph) counts as the end.
    const bool atEnd = IsCaretAtLastStop();
    TDVFullFormatFlags fullFormat;
    std::unique_ptr<TCustomDVItemInfo> empty = CreateEnterItem(itemNo, lineBreak, atEnd, fullFormat);
    int lineFirst = 0;
    int lineLast = 0;
    GetLineBounds(CaretDrawIndex, lineFirst, lineLast);
    int at = itemNo;
    int added = 1;
    int caretNo = itemNo;
    if (atEnd) {
        // A new item whose paragraph style differs from the list paragraph's gets no marker.
        // Otherwise, after item 3, the marker becomes 4 and the empty item 5.
        at = itemNo + 1;
        // A new item of a list paragraph gets a copy of the list's marker.
        if (!lineBreak && empty->ParaNo == GetItemPara(itemNo) && CopyListMarker(itemNo, at, true, fullFormat.Next())) {
            empty->SetContinuesPara(true);
            ++at;
            ++added;
        }
        caretNo = at;
    } else if (IsListMarkerAt(itemNo - 1)) {
        // The empty item stays on the marker's line; the text moves down to a new line, or with Enter to a new
        // list item of its own.
        empty->SetContinuesPara(true);
        // With the marker at 2 and the text at 3, Shift+Enter gives empty 3 and text 4; Enter
        // gives empty 3, marker 4 and text 5. The caret stays with the text.
        if (lineBreak) {
            DoSetParaStart(itemNo, false, fullFormat.Next(), -1);
            DoSetLineBreak(itemNo, true, fullFormat.Next());
        } else if (CopyListMarker(itemNo, itemNo, true, fullFormat.Next())) {
            ++added;
        }
        caretNo = itemNo + added;
    } else {
        caretNo = itemNo + 1;
    }
    DoInsertItem(at, QByteArray(), std::move(empty), false, fullFormat.Next());
    // The text was pushed down, so its checkpoint goes to the empty item that now stands in its
    // old place.
    if (!atEnd)
        DoMoveCheckpoint(caretNo, at);
    ItemTextChanged(at);
    ReformatLines(lineFirst, lineLast, added);
    CaretAfterKey(caretNo, GetItemStartOffset(caretNo), false);
    RefreshListsAfter(std::min(at, caretNo), std::max(at, caretNo));
    return true;
}

std::unique_ptr<TCustomDVItemInfo> TDVEditDVData::CreateEnterItem(int itemNo, bool lineBreak, bool atEnd,
                                                                  TDVFullFormatFlags &fullFormat)
{
    const TDVStyle &style = *GetStyle();
    if (atEnd && GetItemStyle(itemNo) == CurTextStyleNo) {
        const int nextStyleNo = style.TextStyles().GetItem(GetActualCurTextStyleNo())->NextStyleNo;
        if (nextStyleNo != -1)
            CurTextStyleNo = nextStyleNo;
    }
    const bool nextHasLineBreak = itemNo + 1 < GetItemCount() && GetItem(itemNo + 1)->GetLineBreakBefore();
    if (!lineBreak && !nextHasLineBreak) {
        const int nextParaNo = style.ParaStyles()[GetItemPara(itemNo)]->NextParaNo;
        // A read-only paragraph hands over to its next style even at its start, or to style 0 if
        // that is -1. A writable one changes style only at its end, and -1 leaves it as it is.
        if (IsItemParaReadOnly(itemNo) || (atEnd && nextParaNo != -1))
            CurParaStyleNo = nextParaNo < 0 ? 0 : nextParaNo;
    }
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    const bool modifyProtected =
        style.TextStyles().GetItem(GetActualCurTextStyleNo())->Protection.Contains(dvprModifyProtect);
    std::unique_ptr<TCustomDVItemInfo> empty =
        CreateTextItem(TDVTag{}, CurParaStyleNo, false, false, modifyProtected ? 0 : CurTextStyleNo);
    if (lineBreak) {
        empty->ParaNo = GetItemPara(itemNo);
        if (!IsCaretAtFirstStop() || CaretStops.Count() == 1) {
            empty->SetLineBreakBefore(true);
        } else {
            // The item's old flag must be read before the next call sets it. For text that opens a
            // paragraph, the empty line opens it instead and the text becomes the second line.
            empty->SetLineBreakBefore(item.GetLineBreakBefore());
            DoSetLineBreak(itemNo, true, fullFormat.Next());
        }
    }
    if (item.StyleNo == empty->StyleNo) {
        empty->SetTag(CopyTag(item.Tag(), TagsAreStrings()));
        empty->SetHint(item.Hint());
    }
    return empty;
}

} // namespace dv
