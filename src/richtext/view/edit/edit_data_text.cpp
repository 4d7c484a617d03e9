/*
 * Changes the text, style, tag and integer properties of single items so that they can be undone.
 * Each Do method first returns if nothing would change, then saves the old state in an undo record
 * if NewRecord gives one, and only then alters the item. Text edits work on a local copy that
 * StoreModifiedText writes back at the end. Offsets are 1-based and lengths are counted by the
 * item's options, not by the size of the byte array.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_records_text.h"

namespace dv {

namespace {

// Item texts go through the host's text-modified action, which may change them, before they are stored.
void StoreModifiedText(TCustomDVData &document, int itemNo, QByteArray text)
{
    document.ItemAction(dviaTextModified, document.GetItem(itemNo), text, &document);
    document.SetItemTextRaw(itemNo, text);
}

} // namespace

void TDVEditDVData::DoDeleteSubstring(int itemNo, int index, int count)
{
    const uint8_t options = GetItemOptions(itemNo);
    QByteArray text = GetItemTextRaw(itemNo);
    // A count of -1 means up to the end: with length 10 and index 4 it becomes 7. At index 11 it
    // becomes 0, and nothing is recorded or deleted.
    if (count == -1)
        count = GetItemTextLength(text, options) - index + 1;
    if (count == 0)
        return;
    if (auto *record = NewRecord<TDVUndoDeleteSubstringInfo>()) {
        record->ItemNo = itemNo;
        record->Offset = index;
        record->Text = CopyItemText(text, index, count, options);
    }
    DeleteItemText(text, index, count, options);
    StoreModifiedText(*this, itemNo, std::move(text));
}

// The checks come before the record, so a call that throws leaves neither a record nor a changed
// item. For a text of length 5, index may be 1 to 6, where 6 appends. The new text is measured
// with the item's options and so must already be in the item's encoding.
void TDVEditDVData::DoInsertSubstring(int itemNo, int index, const QByteArray &text)
{
    if (text.isEmpty())
        return;
    if (itemNo < 0 || itemNo >= GetItemCount() || GetItem(itemNo)->StyleNo < 0)
        throw EDocViewError("Undo error");
    const uint8_t options = GetItemOptions(itemNo);
    // A position past the text would put the characters somewhere else than recorded.
    if (index < 1 || index > GetItemTextLength(GetItemTextRaw(itemNo), options) + 1)
        throw EDocViewError("Undo error");
    if (auto *record = NewRecord<TDVUndoInsertSubstringInfo>()) {
        record->ItemNo = itemNo;
        record->StartOffset = index;
        // Undoing an insertion needs only its place and length, whereas a deletion has to keep the
        // removed text.
        record->CharCount = GetItemTextLength(text, options);
    }
    QByteArray itemText = GetItemTextRaw(itemNo);
    InsertItemText(text, itemText, index, options);
    StoreModifiedText(*this, itemNo, std::move(itemText));
}

void TDVEditDVData::DoChangeText(int itemNo, const QByteArray &newText)
{
    if (GetItemTextRaw(itemNo) == newText)
        return;
    if (auto *record = NewRecord<TDVUndoChangeTextInfo>()) {
        record->ItemNo = itemNo;
        record->Text = GetItemTextRaw(itemNo);
    }
    // The text is passed by value, so what the host's action changes is stored in the item but
    // does not reach the caller's newText.
    StoreModifiedText(*this, itemNo, newText);
}

void TDVEditDVData::DoSetStyleNo(int itemNo, int styleNo)
{
    TCustomDVItemInfo &item = *GetItem(itemNo);
    // A negative StyleNo marks a non-text item, which has no text style to change.
    if (item.StyleNo < 0 || item.StyleNo == styleNo)
        return;
    if (auto *record = NewRecord<TDVUndoStyleNoInfo>()) {
        record->ItemNo = itemNo;
        record->OldStyleNo = item.StyleNo;
    }
    SetStyleNoRaw(item, styleNo);
}

void TDVEditDVData::SetStyleNoRaw(TCustomDVItemInfo &item, int styleNo)
{
    // The text itself is converted by the caller; the Unicode bit follows the new style.
    if (const TDVStyleSheetQueries *style = GetStyleSheetQueries()) {
        const bool unicode = style->TextStyleUnicode(ResolveStyleNo(styleNo, item.ParaNo));
        // ResolveItemStyle must still see the old StyleNo here, which is why the number is
        // assigned last; set earlier, old and new style would compare equal and the bit would not
        // follow.
        if (unicode != style->TextStyleUnicode(ResolveItemStyle(item))) {
            if (unicode)
                item.ItemOptions |= dvioUnicode;
            else
                item.ItemOptions &= static_cast<uint8_t>(~dvioUnicode);
        }
    }
    item.StyleNo = styleNo;
}

void TDVEditDVData::DoSetAssociatedTextStyleNo(int itemNo, int styleNo)
{
    TCustomDVItemInfo &item = *GetItem(itemNo);
    if (item.GetAssociatedTextStyleNo() == styleNo)
        return;
    if (auto *record = NewRecord<TDVUndoAssociatedTextStyleNoInfo>()) {
        record->ItemNo = itemNo;
        record->OldStyleNo = item.GetAssociatedTextStyleNo();
    }
    item.SetAssociatedTextStyleNo(styleNo);
}

// With alreadyCopied the item stores the given tag itself, otherwise a copy of it. The record gets
// its own copy of the old tag, together with the string mode it was copied under.
void TDVEditDVData::DoSetTag(int itemNo, const TDVTag &tag, bool alreadyCopied)
{
    TCustomDVItemInfo &item = *GetItem(itemNo);
    const bool tagsAreStrings = TagsAreStrings();
    if (CompareTags(item.Tag(), tag, tagsAreStrings))
        return;
    if (auto *record = NewRecord<TDVUndoTagInfo>()) {
        record->ItemNo = itemNo;
        record->OldTag = CopyTag(item.Tag(), tagsAreStrings);
        record->TagsAreStrings = tagsAreStrings;
    }
    item.SetTag(alreadyCopied ? tag : CopyTag(tag, tagsAreStrings));
}

void TDVEditDVData::DoSetExtraIntProperty(int itemNo, int prop, int value)
{
    TCustomDVItemInfo &item = *GetItem(itemNo);
    int oldValue = 0;
    // GetIntProperty answers false for a property the item does not have; such a request is
    // dropped without a record.
    if (!item.GetIntProperty(prop, oldValue) || oldValue == value)
        return;
    if (auto *record = NewRecord<TDVUndoExtraIntProperty>()) {
        record->ItemNo = itemNo;
        record->OldValue = oldValue;
        record->Prop = prop;
    }
    item.SetIntProperty(prop, value);
    // A picture's frames are cut by its size and played at its interval.
    if (prop == dvepWidth || prop == dvepHeight || prop == dvepAnimationInterval)
        item.UpdateAnimator(this);
}

} // namespace dv
