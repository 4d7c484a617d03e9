#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/format/formatted_data.h"

#include <algorithm>
#include <utility>

namespace dv {

namespace {

// The item range the records of a group touch, in the numbering before they are performed, and what they
// ask of the formatting.
struct AffectedRange
{
    int First = 0;
    int Last = 0;
    int Delta = 0;
    bool NeedsFormat = false;
    bool RootFormat = false;
};

AffectedRange CollectAffectedRange(const TDVUndoInfos &group, TDVUndoEditData &editData, int itemCount)
{
    AffectedRange range;
    range.First = itemCount - 1;
    // What a record does not say keeps the answer of the record performed before it.
    int first = range.First;
    int last = range.Last;
    for (int i = group.Count() - 1; i >= 0; --i) {
        const TDVUndoInfo &record = *group[i];
        if (!range.NeedsFormat)
            range.NeedsFormat = record.NeedsFormat();
        range.RootFormat = range.RootFormat || record.NeedsRootFormat();
        record.GetAffectedItems(first, last, editData);
        // Items added by the records performed before this one push its range down.
        if (range.Delta > 0)
            last += range.Delta;
        const int delta = record.ItemCountDelta();
        if (delta > 0)
            last += delta;
        range.Delta += delta;
        range.First = std::min(range.First, first);
        range.Last = std::max(range.Last, last);
    }
    if (range.Last < range.First)
        std::swap(range.First, range.Last);
    range.First = std::max(range.First, 0);
    range.Last = std::max(range.Last, range.First);
    if (range.Last + range.Delta < range.First)
        range.Last = range.First - range.Delta;
    if (range.Last >= itemCount)
        range.Last = itemCount - 1;
    return range;
}

// The draw item that shows offset 1 of item itemNo; -1 when there is none.
int DrawItemOf(const TCustomDVFormattedData &document, int itemNo)
{
    if (itemNo < 0 || itemNo >= document.GetItemCount() || document.DrawItemCount() == 0)
        return -1;
    int drawNo = -1;
    int drawOffset = 0;
    document.Item2DrawItem(itemNo, 1, drawNo, drawOffset);
    return drawNo;
}

// Performs the records from last to first and answers whether the whole document needs formatting. Only
// the records outside brackets are asked; the outermost bracket pair measures its item around everything
// between them.
bool PerformRecords(TDVUndoInfos &group, TDVUndoEditData &editData, bool needsFormat)
{
    int depth = 0;
    int savedWidth = 0;
    bool fullFormat = false;
    for (int i = group.Count() - 1; i >= 0; --i) {
        TDVUndoInfo &record = *group[i];
        if (depth == 0)
            fullFormat = needsFormat && (fullFormat || record.NeedsFullFormatBefore(editData));
        if (TDVUndoBracket *bracket = record.AsBracket()) {
            if (!bracket->IsOpening()) {
                if (depth == 0)
                    savedWidth = bracket->StoredOldWidth();
                ++depth;
            } else if (--depth == 0) {
                bracket->SetStoredOldWidth(savedWidth);
            }
        }
        record.Perform(editData);
        if (depth == 0)
            fullFormat = needsFormat && (fullFormat || record.NeedsFullFormatAfter(editData));
    }
    return fullFormat;
}

// Misspellings of the touched lines are dropped and live spelling starts again at their first item.
void RestartSpelling(TCustomDVFormattedData &document, TDVUndoEditData &editData, int first, int last)
{
    if (document.GetItemCount() == 0)
        return;
    document.ClampItemNo(first);
    document.ClampItemNo(last);
    document.ExpandToLines(first, last, first, last);
    for (int i = first; i <= last; ++i)
        document.GetItem(i)->ClearMisspellings();
    editData.ItemTextChanged(first);
}

} // namespace

void TDVUndoInfos::Perform(TDVUndoEditData &editData, bool reformat)
{
    if (IsEmpty())
        return;
    TCustomDVFormattedData &document = editData.FormattedData();
    document.Deselect(nullptr, true);
    const AffectedRange range = CollectAffectedRange(*this, editData, document.GetItemCount());

    int drawFirst = DrawItemOf(document, range.First);
    int drawLast = DrawItemOf(document, range.Last);
    if (drawFirst < 0)
        drawFirst = 0;
    if (drawLast < 0)
        drawLast = document.DrawItemCount() - 1;
    editData.GetReformatParaRange(drawFirst, drawLast, drawFirst, drawLast);

    const bool fullFormat = PerformRecords(*this, editData, range.NeedsFormat);
    RestartSpelling(document, editData, range.First, range.Last);

    if (reformat && range.NeedsFormat) {
        if (fullFormat && editData.GetMinDocumentWidth() != document.DocumentWidth)
            editData.FormatForced();
        else
            editData.ReformatLines(drawFirst, drawLast, range.Delta);
    }
    // The caret is placed through the layout: not over one the records changed and nobody laid out again (a
    // caller that performs without reformatting lays the document out and places the caret itself).
    const bool laidOut = reformat || !range.NeedsFormat;
    if (laidOut && !editData.IsCellEditorActive())
        editData.SetCaretAndNotify(CaretItem, CaretOffset);
    document.InvalidateDocView();
    if (range.RootFormat)
        editData.FormatRootDocument();
}

} // namespace dv
