/*
 * Turns a range the document reports into item-by-item answers for a writer: whether an item is in
 * the range, whether it is wholly inside, and which part of its text to save. Get must fill the
 * range first, since the other methods compare item numbers and offsets with its ends.
 */
#include "richtext/model/writers/save_range.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/text/item_text.h"

#include <memory>
#include <utility>

namespace dv {

TDVSaveRange TDVSaveRange::Get(TCustomDVData &document, int kind)
{
    TDVSaveRange range;
    std::unique_ptr<TDVStoreSubDVData> startStore, endStore;
    document.GetSaveRange(kind, range.StartNo, range.EndNo, range.StartOffs, range.EndOffs, startStore, endStore);
    range.StartStore = std::move(startStore);
    range.EndStore = std::move(endStore);
    return range;
}

bool TDVSaveRange::Covers(const TCustomDVData &document, int itemNo) const
{
    const bool text = document.GetItem(itemNo)->StyleNo >= 0;
    if (text && (StartNo == EndNo || document.GetItemTextRaw(itemNo).isEmpty()))
        return true;
    // An edge that only touches the item leaves it out: a first item ending at offset 6 is not
    // covered when StartOffs is 6.
    return !((itemNo == StartNo && document.GetItemEndOffset(itemNo) <= StartOffs) ||
             (itemNo == EndNo && document.GetItemStartOffset(itemNo) >= EndOffs));
}

bool TDVSaveRange::CoversWhole(const TCustomDVData &document, int itemNo) const
{
    return !((itemNo == StartNo && StartOffs > document.GetItemStartOffset(itemNo)) ||
             (itemNo == EndNo && EndOffs < document.GetItemEndOffset(itemNo)));
}

QByteArray TDVSaveRange::ItemText(const TCustomDVData &document, int itemNo) const
{
    const QByteArray &text = document.GetItemTextRaw(itemNo);
    const int unit = (document.GetItem(itemNo)->ItemOptions & dvioUnicode) ? 2 : 1;
    // Caret offsets count from 1. Offsets 3 and 5 in "abcdef" give from 2 and to 4, so "cd"; with
    // two-byte units that is 4 bytes from byte 4.
    const int from = itemNo == StartNo ? StartOffs - 1 : 0;
    const int to = itemNo == EndNo ? EndOffs - 1 : static_cast<int>(text.size()) / unit;
    return text.mid(static_cast<qsizetype>(from) * unit, static_cast<qsizetype>(to - from) * unit);
}

} // namespace dv
