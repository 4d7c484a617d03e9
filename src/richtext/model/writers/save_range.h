#pragma once

#include <QByteArray>

namespace dv {

class TCustomDVData;

// The items a writer saves: the whole document, its selection or one printed page, with caret offsets in the
// first and last item.
struct TDVSaveRange
{
    // The kind of range that gives the items of one printed page (after the whole document, 0, and the
    // selection, 1).
    static constexpr int PageKind = 2;

    int StartNo = -1;
    int EndNo = -1;
    int StartOffs = 0;
    int EndOffs = 0;

    // The range of that kind the document gives (TCustomDVData::GetSaveRange).
    static TDVSaveRange Get(TCustomDVData &document, int kind);
    bool IsEmpty() const { return StartNo < 0 || StartNo > EndNo; }
    // False for the first item when the range starts at its end and for the last when it ends at its start,
    // unless the range is a single text item or the item's text is empty (items without text are never left out).
    bool Covers(const TCustomDVData &document, int itemNo) const;
    // True when the range holds all of the item (a non-text item counts only when it is wholly inside).
    bool CoversWhole(const TCustomDVData &document, int itemNo) const;
    // The item's text (raw: UTF-16 units for a Unicode item) cut to the range.
    QByteArray ItemText(const TCustomDVData &document, int itemNo) const;
};

} // namespace dv
