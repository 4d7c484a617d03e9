// Keeping the caret across formatting.
#include "richtext/view/edit/edit_data.h"

#include "richtext/view/edit/caret_stops.h"
#include "richtext/view/format/formatted_types.h"

#include <QByteArray>

namespace dv {

void TDVEditDVData::Format(bool onlyResized, bool forceFormat, bool noScroll, int depth, bv::platform::Canvas *canvas,
                           bool onlyTail, bool layoutFlag1, bool layoutFlag2)
{
    // A locked document leaves before EnsureNotEmpty and before SkipNextFormat is read, so a
    // pending skip stays pending.
    if (IsFormattingLocked())
        return;
    EnsureNotEmpty();
    if (SkipNextFormat) {
        SkipNextFormat = false;
        return;
    }
    const bool keep = depth == 0 && GetStyle() != nullptr;
    // A pass for a new width or for appended items keeps the caret at its item position.
    const bool keepPosition = keep && (onlyResized || onlyTail);
    int itemNo = -1;
    int offs = 0;
    if (keepPosition && HasCaretStops()) {
        // The position is saved as item and offset because the layout below rebuilds the draw
        // items, which makes draw item numbers useless afterwards.
        CaretItemPosition(CurrentCaretStop(), itemNo, offs);
        AnchorEmptySelectionAtCaret();
    }
    TDocViewDVData::Format(onlyResized, forceFormat, noScroll, depth, canvas, onlyTail, layoutFlag1, layoutFlag2);
    if (keep) {
        if (itemNo >= 0 && itemNo < GetItemCount()) {
            int dNo = 0;
            int dOffs = 0;
            Item2DrawItem(itemNo, offs, dNo, dOffs);
            PlaceCaretAt(dNo, dOffs);
        } else {
            // This branch also takes a kept position whose item number is out of range; only a
            // full pass drops the selection here.
            if (!keepPosition)
                Deselect(nullptr, false);
            PlaceCaretAtDocumentStart();
        }
        UpdateResizer();
        // Current styles follow the caret only just after a clear, so the flag must stay set until
        // this call has read it.
        UpdateCaret(false, (State & dvstJustCleared) == 0, false);
    }
    if (depth == 0)
        State &= ~dvstJustCleared;
}

void TDVEditDVData::EnsureNotEmpty()
{
    if (GetItemCount() > 0 || GetStyle() == nullptr)
        return;
    AddTextItem(QByteArray(), CurTextStyleNo, CurParaStyleNo);
    TCustomDVFormattedData::FormatForced(false);
    if (DrawItemCount() > 0) {
        CaretDrawIndex = 0;
        // An empty text has no separate start stop, only its end stop, so the caret's stop is
        // index 0.
        BuildCaretStops(-1);
        CaretStop = 0;
    }
}

void TDVEditDVData::PlaceCaretAtDocumentStart()
{
    if (DrawItemCount() == 0) {
        CaretStops.Clear();
        CaretDrawIndex = -1;
        CaretStop = -1;
        return;
    }
    // When a list marker opens the document, the build moves the caret to draw item 1, and stop 0
    // is still the line's first stop.
    PlaceCaretAt(0, GetItemStartOffset(0));
    CaretStop = 0;
}

} // namespace dv
