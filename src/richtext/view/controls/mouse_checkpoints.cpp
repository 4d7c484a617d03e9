/*
 * Decides after a vertical scroll which checkpoint the view now shows, and tells the document when
 * that differs from the last one reported. It goes through the flagged checkpoints in list order,
 * comparing the top of each one's draw item with the visible range, and stops at the first that is
 * not above it.
 */
#include "richtext/view/controls/mouse_checkpoints.h"

#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/format/formatted_data.h"

namespace dv {

namespace {

// The top of the checkpoint's first draw item; false when its item has none.
bool CheckpointTop(const TCustomDVFormattedData &document, const TDVCPInfo &checkpoint, int &y)
{
    if (checkpoint.ItemInfo == nullptr)
        return false;
    document.SettleFirstDrawItems();
    const int dNo = checkpoint.ItemInfo->DrawItemNo;
    if (dNo < 0 || dNo >= document.DrawItemCount())
        return false;
    y = document.DrawItem(dNo).Top;
    return true;
}

} // namespace

void CheckVisibleCheckpoints(TCustomDVFormattedData &document)
{
    if (!document.IsCheckpointVisibleAssigned())
        return;
    const TCPEventKind kind = document.GetCPEventKind();
    if (kind == cpeNone)
        return;
    const int top = document.GetVOffs();
    const int bottom = top + document.GetHeight();
    auto report = [&document](TDVCPInfo *checkpoint) {
        if (checkpoint == document.Interaction().VisibleCheckpoint)
            return;
        // Stored before the handler runs, so a nested call that finds the same checkpoint does not
        // report it twice.
        document.Interaction().VisibleCheckpoint = checkpoint;
        document.DoCheckpointVisible(checkpoint);
    };
    TDVCPInfo *above = nullptr; // the last counted checkpoint above the visible top
    for (TDVCPInfo *checkpoint = document.GetFirstCheckpoint(); checkpoint != nullptr; checkpoint = checkpoint->Next) {
        if (!checkpoint->RaiseEvent)
            continue;
        int y = 0;
        // Without a draw item the position is unknown, so the last report stands.
        if (!CheckpointTop(document, *checkpoint, y))
            return;
        // With 100 to 300 visible and checkpoints at 50 and 400, the first is remembered and the
        // second ends the search: cpeWhenVisible reports none, the other kind the one at 50.
        if (y < top) {
            above = checkpoint;
            continue;
        }
        if (y <= bottom)
            report(checkpoint);
        else if (kind == cpeWhenVisible)
            report(nullptr);
        else if (above != nullptr)
            report(above);
        return;
    }
    // Reached when no flagged checkpoint lies at or below the visible top.
    TDVCPInfo *end = document.GetPendingCheckpoint();
    if (end != nullptr && end->RaiseEvent && document.DocumentHeight < bottom)
        report(end);
    else if (kind == cpeWhenVisible)
        report(nullptr);
    else if (above != nullptr)
        report(above);
}

} // namespace dv
