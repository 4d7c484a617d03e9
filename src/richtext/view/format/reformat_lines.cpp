#include "richtext/view/format/formatted_data.h"

namespace dv {

namespace {

// The item a draw item shows, clamped to the items (a draw item may still name an item an edit removed).
int ShownItem(const TCustomDVFormattedData &document, int dNo)
{
    int itemNo = document.DrawItem(dNo).ItemNo;
    document.ClampItemNo(itemNo);
    return itemNo;
}

// The first draw item of the paragraph that shows draw item dNo: back over draw items of items that continue
// the paragraph or start with a line break, and over earlier draw items of the same item.
int ParagraphFirstDrawItem(const TCustomDVFormattedData &document, int dNo)
{
    while (dNo > 0 && (!document.IsParaStart(ShownItem(document, dNo)) ||
                       document.DrawItem(dNo - 1).ItemNo == document.DrawItem(dNo).ItemNo))
        --dNo;
    return dNo;
}

// From draw item dNo: past the draw items of its item, then past those of items that do not start a
// paragraph; stops at a draw item naming an item that no longer exists. Answers the draw item stopped at.
int SkipParagraphRest(const TCustomDVFormattedData &document, int dNo)
{
    const int count = document.DrawItemCount();
    const int itemNo = document.DrawItem(dNo).ItemNo;
    while (dNo < count && document.DrawItem(dNo).ItemNo == itemNo)
        ++dNo;
    while (dNo < count && document.DrawItem(dNo).ItemNo < document.GetItemCount() &&
           !document.IsParaStart(document.DrawItem(dNo).ItemNo))
        ++dNo;
    return dNo;
}

} // namespace

void TCustomDVFormattedData::GetReformatParaRange(int firstDNo, int lastDNo, int &rangeFirst, int &rangeLast) const
{
    rangeFirst = ParagraphFirstDrawItem(*this, firstDNo);
    if (rangeFirst > 0)
        rangeFirst = ParagraphFirstDrawItem(*this, rangeFirst - 1);
    int stop = SkipParagraphRest(*this, lastDNo);
    if (stop < DrawItemCount())
        stop = SkipParagraphRest(*this, stop);
    rangeLast = stop - 1;
}

void TCustomDVFormattedData::ReformatLines(int firstDNo, int lastDNo, int itemShift)
{
    // Back to the first draw item of the item that begins the line.
    int first = firstDNo;
    while (first > 0 && (GetItem(ShownItem(*this, first))->GetContinuesPara() ||
                         DrawItem(first - 1).ItemNo == DrawItem(first).ItemNo))
        --first;

    // On past the draw items of the last changed item and of the items that (after the change) continue its
    // line.
    const int count = DrawItemCount();
    int last = count - 1;
    int lastItemNo = DrawItem(lastDNo).ItemNo + itemShift;
    ClampItemNo(lastItemNo);
    if (lastItemNo < GetItemCount() - 1) {
        int stop = lastDNo;
        while (stop < count && DrawItem(stop).ItemNo == DrawItem(lastDNo).ItemNo)
            ++stop;
        while (stop < count) {
            const int shownNo = DrawItem(stop).ItemNo + itemShift;
            if (shownNo < 0 || shownNo >= GetItemCount() || !GetItem(shownNo)->GetContinuesPara())
                break;
            ++stop;
        }
        last = stop - 1;
    }
    ReformatDrawItems(first, last, itemShift, false);
}

} // namespace dv
