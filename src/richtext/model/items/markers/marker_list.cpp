/*
 * Keeps list markers in order, works out their counters and number texts, and stores them as
 * binary or hexadecimal blocks. Inserting or removing changes only the order, so RenumberMarkers
 * has to run afterwards from the first marker affected. Counters come from earlier markers of the
 * same list, while BuildMarkerText also follows PrevMarkerList to find parent levels. The list
 * holds plain pointers; only markers that come in through AddOwned, as those read from a block do,
 * belong to it.
 */
#include "richtext/model/items/markers/marker_list.h"

#include "base/byte_io.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/markers/list_numbering.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace dv {

TDVMarkerList::TDVMarkerList() = default;
TDVMarkerList::~TDVMarkerList() = default;

TDVMarkerItemInfo *TDVMarkerList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FItems[static_cast<size_t>(index)];
}

void TDVMarkerList::Insert(int index, TDVMarkerItemInfo *marker)
{
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count())
        throw EListError(index);
    FItems.insert(FItems.begin() + index, marker);
}

void TDVMarkerList::Delete(int index)
{
    // Called only for its range check, which throws before the erase could run on a bad index.
    Items(index);
    // Only the order changes: a marker from AddOwned stays alive in FOwned until Clear or the
    // list's end.
    FItems.erase(FItems.begin() + index);
}

int TDVMarkerList::IndexOf(const TDVMarkerItemInfo *marker) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), marker);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TDVMarkerList::Remove(const TDVMarkerItemInfo *marker)
{
    const int index = IndexOf(marker);
    if (index >= 0)
        Delete(index);
    return index;
}

void TDVMarkerList::Clear()
{
    FItems.clear();
    FOwned.clear();
}

void TDVMarkerList::AddOwned(std::unique_ptr<TDVMarkerItemInfo> marker)
{
    // The raw pointer is taken first, as the move below empties the unique_ptr.
    Add(marker.get());
    FOwned.push_back(std::move(marker));
}

int InsertMarkerAfter(TDVMarkerList &list, TDVMarkerItemInfo &marker, TDVMarkerItemInfo *previous)
{
    const int position = previous != nullptr ? previous->GetIndexInList(&list) + 1 : 0;
    list.Insert(position, &marker);
    // Only the new marker's cached position is set; the markers pushed back by one keep their old
    // values.
    marker.ListPosition = position;
    return position;
}

TDVListLevel *GetListLevel(const TDVStyle &style, int listNo, int level)
{
    if (listNo < 0 || level < 0)
        return nullptr;
    const TDVListLevelCollection &levels = style.ListStyles()[listNo]->Levels;
    // A level past the last one uses the last: with three levels, level 5 gives index 2.
    return levels[std::min(level, levels.Count() - 1)];
}

// Goes forward because a counter builds on earlier ones, so the markers before from must already
// be right. Markers of other lists are left alone, and an invalid from or a marker without a list
// changes nothing.
void RenumberMarkers(TDVMarkerList &list, int from, TDVStyle &style)
{
    if (from < 0 || from >= list.Count())
        return;
    const int listNo = list.Items(from)->ListNo;
    if (listNo < 0)
        return;
    for (int i = from; i < list.Count(); ++i) {
        TDVMarkerItemInfo &marker = *list.Items(i);
        if (marker.ListNo != listNo)
            continue;
        if (marker.Reset)
            marker.Counter = marker.StartFrom;
        else if (const TDVListLevel *level = marker.GetLevelInfo(style)) {
            const int startFrom = level->StartFrom();
            int counter = startFrom;
            // The nearest earlier marker of the same level decides. For levels 0, 1, 1, 0, 1
            // starting from 1, the last marker gets 1 if its level has dvloLevelReset, since the
            // search stops at the level 0 before it; otherwise the search goes on and it gets 3.
            for (int j = i - 1; j >= 0; --j) {
                const TDVMarkerItemInfo &before = *list.Items(j);
                if (before.ListNo != listNo)
                    continue;
                if (before.Level == marker.Level) {
                    counter = before.Counter + 1;
                    break;
                }
                if (before.Level < marker.Level) {
                    if (level->Options().Contains(dvloLevelReset)) {
                        counter = startFrom;
                        break;
                    }
                } else
                    counter = startFrom + 1;
            }
            marker.Counter = counter;
        }
        // Must follow the counter, from which number texts are built.
        marker.UpdateMarkerText(style, list, i);
    }
}

// Finds the nearest earlier marker of the same list style with a lower level, which may be several
// levels up. The search continues from the end of each previous list; on false the output
// parameters are untouched.
bool FindParentMarker(TDVMarkerList &list, int position, const TDVMarkerItemInfo &marker, int &parentPosition,
                      TDVMarkerList *&parentList)
{
    TDVMarkerList *current = &list;
    int start = position - 1;
    while (current != nullptr) {
        for (int i = std::min(start, current->Count() - 1); i >= 0; --i) {
            const TDVMarkerItemInfo &candidate = *current->Items(i);
            if (candidate.ListNo == marker.ListNo && candidate.Level < marker.Level) {
                parentPosition = i;
                parentList = current;
                return true;
            }
        }
        current = current->PrevMarkerList;
        start = current != nullptr ? current->Count() - 1 : -1;
    }
    return false;
}

// Fills one argument per level, walking from the marker up through its parents. A level 2 marker
// with counter 3 under a level 0 marker with counter 2 gets 2, 1, 3 when level 1 starts from 1 and
// all are decimal. The walk ends because each parent has a strictly lower level.
QByteArray BuildMarkerText(TDVMarkerItemInfo &marker, TDVMarkerList &list, int position, TDVStyle &style)
{
    TDVMarkerArguments arguments;
    const TDVListLevel *ownLevel = marker.GetLevelInfo(style);
    if (ownLevel == nullptr)
        return {};
    const bool legal = ownLevel->Options().Contains(dvloLegalStyleNumbering);
    const int lastArgument = static_cast<int>(arguments.size()) - 1;
    int k = marker.Level;
    TDVMarkerItemInfo *current = &marker;
    TDVMarkerList *currentList = &list;
    int currentPosition = position;
    for (;;) {
        TDVListType type = current->GetLevelInfo(style)->ListType();
        // Legal style turns letters and Roman numerals of parent levels into decimals; the
        // marker's own number keeps its type. The test relies on the order of the enum values.
        if (k < marker.Level && legal && type >= dvlstLowerAlpha && type <= dvlstUpperRoman)
            type = dvlstDecimal;
        if (k <= lastArgument)
            arguments[static_cast<size_t>(k)] = FormatListNumber(current->Counter, type);
        if (k <= 0)
            break;
        int parentPosition = -1;
        TDVMarkerList *parentList = nullptr;
        const bool found = FindParentMarker(*currentList, currentPosition, *current, parentPosition, parentList);
        const int d = found ? parentList->Items(parentPosition)->Level : -1;
        // Levels skipped between this marker and its parent show their start number; without a
        // parent, d is -1 and this reaches down to level 0.
        for (int j = std::min(k - 1, lastArgument); j > d; --j) {
            const TDVListLevel *missing = GetListLevel(style, marker.ListNo, j);
            arguments[static_cast<size_t>(j)] = FormatListNumber(missing->StartFrom(), missing->ListType());
        }
        if (d < 0)
            break;
        k = d;
        current = parentList->Items(parentPosition);
        currentList = parentList;
        currentPosition = parentPosition;
    }
    return FormatMarkerString(ownLevel->FormatString(), arguments);
}

namespace {

// Four 4-byte integers and the one-byte Reset flag; it must match the fields MarkerListBlock
// writes.
constexpr int MarkerRecordSize = 17;

int32_t ReadInt32(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(data.constData() + offset);
}

QByteArray MarkerListBlock(const TDVMarkerList &list, int count)
{
    // Only the first count markers are stored; a negative count gives an empty block.
    count = std::clamp(count, 0, list.Count());
    bv::ByteWriter block;
    block.WriteInt32(0);
    block.WriteInt32(count);
    for (int i = 0; i < count; ++i) {
        const TDVMarkerItemInfo &marker = *list.Items(i);
        block.WriteInt32(marker.ListNo);
        block.WriteInt32(marker.Level);
        block.WriteUInt8(marker.Reset ? 1 : 0);
        block.WriteInt32(marker.StartFrom);
        block.WriteInt32(marker.Counter);
    }
    return block.Take();
}

} // namespace

void WriteMarkerList(const TDVMarkerList &list, QIODevice &stream, int count, bool withLength)
{
    const QByteArray block = MarkerListBlock(list, count);
    if (withLength) {
        bv::ByteWriter length;
        // The length excludes its own four bytes: two markers give 8 + 2 * 17 = 42.
        length.WriteInt32(static_cast<int32_t>(block.size()));
        stream.write(length.Data());
    }
    stream.write(block);
}

void WriteMarkerListHex(const TDVMarkerList &list, QIODevice &stream, int count)
{
    WriteLineToStream(stream, StringToHex(MarkerListBlock(list, count)));
}

// Replaces the list's content and leaves it empty on failure. withLength must match the writer;
// the length itself is skipped, not compared.
bool ReadMarkerList(TDVMarkerList &list, const QByteArray &data, TCustomDVData *document, bool withLength)
{
    list.Clear();
    const qsizetype start = withLength ? 4 : 0;
    if (data.size() < start + 8)
        return false;
    const int32_t count = ReadInt32(data, start + 4);
    // The stored count is checked against the data before anything is made from it.
    if (count < 0 || (data.size() - start - 8) / MarkerRecordSize < count)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const qsizetype offset = start + 8 + static_cast<qsizetype>(i) * MarkerRecordSize;
        auto marker =
            std::make_unique<TDVMarkerItemInfo>(document, ReadInt32(data, offset), ReadInt32(data, offset + 4),
                                                ReadInt32(data, offset + 9), data[offset + 8] != 0);
        // The constructor starts the counter at 1, so the stored value is set afterwards.
        marker->Counter = ReadInt32(data, offset + 13);
        list.AddOwned(std::move(marker));
    }
    return true;
}

bool ReadMarkerListHex(TDVMarkerList &list, const QByteArray &hexText, TCustomDVData *document)
{
    bool decoded = false;
    const QByteArray data = ReadDVFData(hexText.trimmed(), false, decoded);
    if (!decoded) {
        // Matches ReadMarkerList, which also empties the list when it fails.
        list.Clear();
        return false;
    }
    return ReadMarkerList(list, data, document, false);
}

} // namespace dv
