#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"

#include <QIODevice>

#include <algorithm>
#include <exception>
#include <utility>

namespace dv {

namespace {

// The item that stays of two joined read items keeps its checkpoint, or else takes the other one's.
void TakeCheckpoint(TCustomDVItemInfo &survivor, TCustomDVItemInfo &dropped)
{
    if (survivor.Checkpoint || !dropped.Checkpoint)
        return;
    survivor.Checkpoint = std::move(dropped.Checkpoint);
    survivor.Checkpoint->ItemInfo = &survivor;
}

} // namespace

bool TDVEditDVData::InsertDVFAtCaret(QIODevice &stream)
{
    int paraFirstDNo = -1;
    int paraLastDNo = -1;
    GetCaretParaDrawRange(paraFirstDNo, paraLastDNo);
    const int insertPos = GetStreamInsertPos();
    OpenUndoGroup(dvugInsertion, QString(), true);
    const int oldCount = GetItemCount();
    bv::TColor color = DocView.Color();
    ItemsInserted = false;
    TDVFReadResult result;
    bool read = false;
    try {
        read = ReadDVF(*this, stream, insertPos, nullptr, &DocView.Background(), color, true, false, result, false);
    } catch (const std::exception &) {
        read = false;
    }
    if (!ItemsInserted)
        return read;
    if (!read) {
        FormatForced();
        InvalidateDocView();
        Beep();
        return false;
    }
    DocView.SetColor(color);
    CompleteStreamInsertion(result.InsertPos, result.ItemCount, result.FirstItemFlag, oldCount, paraFirstDNo,
                            paraLastDNo);
    return true;
}

bool TDVEditDVData::InsertRTFAtCaret(QIODevice &stream)
{
    if (stream.atEnd())
        return true;
    TDVRTFReaderProperties *properties = GetRTFReadProperties();
    if (properties == nullptr)
        return false;
    int paraFirstDNo = -1;
    int paraLastDNo = -1;
    GetCaretParaDrawRange(paraFirstDNo, paraLastDNo);
    int position = GetStreamInsertPos();
    OpenUndoGroup(dvugInsertion, QString(), true);
    const int oldCount = GetItemCount();
    const uint8_t code = properties->ReadRTF(stream, *this, position);
    // What was read before an error (input that ends inside its groups is common) stays and is completed as a
    // whole read is: one undo step takes all of it away, and the caret stands after its last item. The
    // failure is reported.
    const bool completed = !properties->Aborted && position >= 0;
    if (completed)
        CompleteStreamInsertion(position, properties->InsertedCount, properties->FullReformat, oldCount, paraFirstDNo,
                                paraLastDNo);
    if (code == 0)
        return true;
    if (!completed) {
        // What was read before a failure that cannot be completed as an insertion is laid out at least.
        FormatForced();
        InvalidateDocView();
    }
    Beep();
    return false;
}

int TDVEditDVData::GetStreamInsertPos()
{
    const TDVCharPos *stop = CaretStopInfo();
    if (stop == nullptr || stop->StopDrawIndex < 0 || stop->StopDrawIndex >= DrawItemCount())
        return GetItemCount();
    const TDVDrawLineInfo &drawItem = DrawItem(stop->StopDrawIndex);
    const int itemNo = drawItem.ItemNo;
    const int offset = GetItem(itemNo)->StyleNo < 0 ? stop->StopOffset : drawItem.Offs + stop->StopOffset - 1;
    return offset >= GetItemEndOffset(itemNo) ? itemNo + 1 : itemNo;
}

void TDVEditDVData::CompleteStreamInsertion(int insertPos, int readCount, bool fullFormat, int oldCount,
                                            int paraFirstDNo, int paraLastDNo)
{
    int added = GetItemCount() - oldCount;
    int last = insertPos + readCount;
    if (last < 0 || last >= GetItemCount()) {
        // The read items are not where the reader said: only a complete layout fits the document again.
        FormatForced();
        InvalidateDocView();
        return;
    }
    int caretOffset = GetItemEndOffset(last);
    insertPos = std::max(insertPos, 0);
    // The read items join each other before they are recorded, so that the record of the insertion takes what
    // is left of them as one.
    bool joinFailed = false;
    const int joined = JoinReadItems(insertPos + 1, last, caretOffset, joinFailed);
    readCount -= joined;
    last -= joined;
    added -= joined;
    bool insertedFull = false;
    TDVUndoInsertItemsInfo *record = BeginInsertItems(insertPos + 1, readCount);
    EndInsertItems(insertPos + 1, readCount, insertedFull, record);
    const bool wholeDocument =
        fullFormat || insertedFull || GetMinWidthOfChange(insertPos, last) > DocumentWidth || paraFirstDNo < 0;
    JoinInsertedItems(insertPos, last, caretOffset, added, joinFailed);
    if (wholeDocument) {
        FormatForced();
        InvalidateDocView();
    } else {
        ReformatAfterEdit(false, paraFirstDNo, paraLastDNo, added);
    }
    PutCaretAtItem(last, caretOffset, false);
    if (!wholeDocument)
        RefreshListsAfter(insertPos, last);
}

int TDVEditDVData::JoinReadItems(int first, int last, int &caretOffset, bool &joinFailed)
{
    int joined = 0;
    for (int i = last; i > first; --i) {
        if (!CanMergeTextItems(i - 1, GetItem(i - 1), false, GetItem(i))) {
            joinFailed = true;
            continue;
        }
        if (!joinFailed)
            caretOffset += GetItemLength(i - 1);
        JoinReadItemPair(i - 1);
        ++joined;
    }
    return joined;
}

void TDVEditDVData::JoinReadItemPair(int itemNo)
{
    TCustomDVItemInfo &first = *GetItem(itemNo);
    TCustomDVItemInfo &second = *GetItem(itemNo + 1);
    if (IsUnicodeItem(first.ItemOptions) != IsUnicodeItem(second.ItemOptions) &&
        !GetItemTextRaw(itemNo + 1).isEmpty()) {
        // The empty first item gives way: the second one takes its paragraph start, line break and checkpoint.
        if (!first.GetContinuesPara() && second.GetContinuesPara()) {
            bool ignored = false;
            SetParaRangeRaw(itemNo + 1, GetParaEnd(itemNo + 1), first.ParaNo, ignored);
            second.SetContinuesPara(false);
        }
        if (first.GetLineBreakBefore() && !second.GetContinuesPara() && !second.GetLineBreakBefore())
            second.SetLineBreakBefore(true);
        TakeCheckpoint(second, first);
        DeleteItems(itemNo, 1);
        return;
    }
    if (GetItemTextRaw(itemNo).isEmpty()) {
        if (!CompareTags(first.Tag(), second.Tag(), TagsAreStrings()))
            first.SetTag(CopyTag(second.Tag(), TagsAreStrings()));
        if (first.StyleNo != second.StyleNo)
            SetStyleNoRaw(first, second.StyleNo);
    }
    // The joined text grows at its front, one predecessor at a time: the list lets go of it first, so that
    // it is not copied each time.
    QByteArray text = GetItemTextRaw(itemNo + 1);
    SetItemTextRaw(itemNo + 1, QByteArray());
    text.prepend(GetItemTextRaw(itemNo));
    ItemAction(dviaTextModified, &first, text, this);
    SetItemTextRaw(itemNo, text);
    TakeCheckpoint(first, second);
    DeleteItems(itemNo + 1, 1);
}

void TDVEditDVData::JoinInsertedItems(int first, int &last, int &caretOffset, int &added, bool joinFailed)
{
    bool fullFormat = false;
    if (last + 1 < GetItemCount()) {
        if (CanMergeTextItems(last, GetItem(last), false, GetItem(last + 1))) {
            DoJoinItems(last);
            GetItem(last)->ClearWordPaintersAfter(0);
            --added;
        } else if (GetItem(last)->GetBoolProperty(dvbpFullWidth) && GetItem(last + 1)->GetContinuesPara()) {
            DoSetParaStart(last + 1, false, fullFormat, -1);
        }
    }
    for (int i = last; i > first; --i) {
        NormalizeSubDocuments(i);
        if (!CanMergeTextItems(i - 1, GetItem(i - 1), false, GetItem(i))) {
            joinFailed = true;
            continue;
        }
        if (!joinFailed)
            caretOffset += GetItemLength(i - 1);
        DoJoinItems(i - 1);
        --last;
        --added;
    }
    NormalizeSubDocuments(first);
    if (first == 0)
        return;
    const int previous = first - 1;
    if (CanMergeTextItems(previous, GetItem(previous), false, GetItem(first))) {
        const int oldLength = GetItemLength(previous);
        if (!joinFailed)
            caretOffset += oldLength;
        DoJoinItems(previous);
        ItemTextChanged(previous, oldLength + 1, true);
        --last;
        --added;
        return;
    }
    const TCustomDVItemInfo &item = *GetItem(first);
    if (item.StyleNo >= 0 && item.GetContinuesPara() && GetItemTextRaw(first).isEmpty() &&
        GetItem(previous)->StyleNo != dvsListMarker) {
        // An empty text that continues a paragraph shows nothing and only holds the caret back.
        DoDeleteItem(first, fullFormat);
        --added;
        if (last == first) {
            last = previous;
            caretOffset = GetItemEndOffset(last);
        } else {
            --last;
        }
        first = std::min(first, GetItemCount() - 1);
    }
    ItemTextChanged(first, 0, true);
}

} // namespace dv
