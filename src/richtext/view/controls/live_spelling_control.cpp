/*
 * Connects a view and its editor with the spelling worker: it starts and stops the worker and
 * turns edits into restart points. Change notifications look up the worker from the edited
 * document's root, so they reach the same worker from a nested document too. A notification merely
 * records what has to be checked again; the walk moves there at the next pause and resume. Marks
 * are cleared in bulk while the worker is paused or gone.
 */
#include "richtext/view/controls/live_spelling_control.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

namespace dv {

namespace {

// Document flag of the control's own, outermost document.
constexpr uint16_t OutermostDocumentFlag = 0x100;

} // namespace

// Being a child of the view is what lets ViewLiveSpelling find the object again and what ends its
// life with the view.
TDVLiveSpelling::TDVLiveSpelling(TCustomDocView &view) : QObject(&view), FView(view) {}

TDVLiveSpelling::~TDVLiveSpelling()
{
    if (WordEnumThread != nullptr)
        WordEnumThread->Finish();
}

void TDVLiveSpelling::StartLiveSpelling()
{
    if ((FView.DocumentFlags & OutermostDocumentFlag) == 0 || !FView.OnSpellingCheck || FView.Style() == nullptr)
        return;
    // A restart drops the old restart point, and the worker has to hold still before the marks are
    // cleared and Init moves its cursor.
    if (WordEnumThread != nullptr)
        WordEnumThread->Pause(true);
    else
        WordEnumThread = std::make_unique<TDVWordEnumThread>();
    ClearLiveSpellingResults();
    WordEnumThread->Init(&FView);
    WordEnumThread->ResumeAfterChange();
}

void TDVLiveSpelling::StopLiveSpelling()
{
    if (WordEnumThread == nullptr)
        return;
    WordEnumThread->Finish();
    // The worker goes before the marks do; otherwise it could add new ones during the clearing.
    WordEnumThread.reset();
    ClearLiveSpellingResults();
    FView.InvalidateChain();
}

// Touches items without any pause of its own, so the worker must be paused or gone, as both
// callers above see to.
void TDVLiveSpelling::ClearLiveSpellingResults()
{
    FView.DVData().EnumItems([](QObject *, TCustomDVData *document, int itemNo, bool &, void *,
                                void *) { document->GetItem(itemNo)->ClearMisspellings(); },
                             nullptr, nullptr, &FView);
}

void TDVLiveSpelling::LiveSpellingPause()
{
    if (WordEnumThread == nullptr)
        return;
    // Keeps the restart point, so one recorded before this call takes effect in the resume.
    // Without one, the item being checked starts over.
    WordEnumThread->Pause(false);
    WordEnumThread->ResumeAfterChange();
}

// Climbs from the document to its root and the control showing it. The result is nullptr for a
// null document, for a control that is not a TCustomDocView and for a view whose spelling is off.
TDVWordEnumThread *TDVLiveSpelling::OutermostWorker(TCustomDVData *dvData)
{
    TCustomDVData *root = dvData != nullptr ? dvData->GetAbsoluteRootData() : nullptr;
    auto *view = dynamic_cast<TCustomDocView *>(root != nullptr ? root->GetParentControl() : nullptr);
    return view != nullptr ? ViewLiveSpelling(*view).WordEnumThread.get() : nullptr;
}

void TDVLiveSpelling::LiveSpellingSetRestart(TCustomDVData *dvData, int itemNo, int offs)
{
    // The worker keeps its cursor in source documents, so the position is translated before the
    // two are compared.
    if (TDVWordEnumThread *worker = OutermostWorker(dvData))
        worker->SetRestartPoint(dvData->GetSourceData(), itemNo, offs);
}

void TDVLiveSpelling::LiveSpellingCellDeleted(TCustomDVData *cell)
{
    // The cell must still be alive here, since its root leads to the worker.
    if (TDVWordEnumThread *worker = OutermostWorker(cell))
        worker->CellDeleted(cell);
}

// Does not pause the worker. With a removed mark the item is queued from its start under
// KeepMarks, so its other marks survive; otherwise PendingChange stays set until
// LiveSpellingRecheckItem or FlushPendingChange deals with it.
void TDVLiveSpelling::ItemChanged(TDVWordEnumThread &worker, TCustomDVData *dvData, int itemNo, bool markRemoved)
{
    if (markRemoved) {
        worker.PendingChange = false;
        worker.KeepMarks = true;
        worker.SetRestartPoint(dvData->GetSourceData(), itemNo, 0);
    } else {
        worker.PendingChange = true;
    }
}

void TDVLiveSpelling::LiveSpellingCharInserted(TCustomDVData *dvData, int itemNo, int offs, char16_t ch)
{
    TDVWordEnumThread *worker = OutermostWorker(dvData);
    // An item the walk has not reached needs no bookkeeping: its new text is read when its turn
    // comes.
    if (worker == nullptr || !worker->IsAtOrBeforeCurrent(dvData, itemNo))
        return;
    TCustomDVItemInfo *item = dvData->GetContentData()->GetItem(itemNo);
    ItemChanged(*worker, dvData, itemNo, item->ShiftWordPaintersOnInsert(offs, ch, dvData));
}

void TDVLiveSpelling::LiveSpellingCharsDeleted(TCustomDVData *dvData, int itemNo, int offs, int count)
{
    TDVWordEnumThread *worker = OutermostWorker(dvData);
    if (worker == nullptr || !worker->IsAtOrBeforeCurrent(dvData->GetSourceData(), itemNo))
        return;
    ItemChanged(*worker, dvData, itemNo, dvData->GetItem(itemNo)->ShiftWordPaintersOnDelete(offs, count));
}

void TDVLiveSpelling::LiveSpellingRecheckItem(TCustomDVData *dvData, int itemNo)
{
    TDVWordEnumThread *worker = OutermostWorker(dvData);
    if (worker == nullptr || !worker->PendingChange)
        return;
    // Has to precede the lines below, because Pause(true) discards the stored restart point.
    worker->Pause(true);
    worker->PendingChange = false;
    worker->KeepMarks = true;
    worker->SetRestartPoint(dvData->GetSourceData(), itemNo, 0);
    worker->ResumeAfterChange();
}

// The new object belongs to the view through the parent link, so callers must not delete it or
// keep the reference beyond the view.
TDVLiveSpelling &ViewLiveSpelling(TCustomDocView &view)
{
    for (QObject *child : view.children())
        if (auto *liveSpelling = dynamic_cast<TDVLiveSpelling *>(child))
            return *liveSpelling;
    return *new TDVLiveSpelling(view);
}

} // namespace dv
