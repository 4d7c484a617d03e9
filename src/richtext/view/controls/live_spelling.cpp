/*
 * Walks a document's items on a background thread, splits their text into words and gets
 * misspelled ones marked. The loop in run looks at State and does one small turn per pass through
 * Step: enter or leave a nested document, skip an item, or check one word. The cursor (CurDVData,
 * CurItemNo, CurPos) is shared with the GUI thread, which moves it while the worker holds still.
 * Pause comes first, then ResumeAfterChange, which takes the cursor back to a stored restart point
 * through ApplyRestart and begins a quiet period.
 */
#include "richtext/view/controls/live_spelling.h"

#include "base/code_page.h"
#include "platform/symbol_font.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/text_helpers.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <memory>

namespace dv {

namespace {

// The character set of symbol fonts: their texts are not words.
// The quiet period after a change before the walk goes on.
constexpr int QuietPeriodMs = 50;

} // namespace

TDVWordEnumThread::TDVWordEnumThread() = default;

TDVWordEnumThread::~TDVWordEnumThread()
{
    // A QThread must not be destroyed while it still runs, so the join comes before the members
    // go.
    Finish();
}

TCustomDVData *TDVWordEnumThread::RootData() const
{
    return DocView != nullptr ? &DocView->DVData() : nullptr;
}

// Call it while the worker holds still: the cursor and DocView are plain fields that Step reads.
// With nullptr the old cursor stays behind, but run goes idle as soon as it finds no view.
void TDVWordEnumThread::Init(TCustomDocView *docView)
{
    DocView = docView;
    if (docView == nullptr)
        return;
    CurDVData = RootData();
    CurItemNo = 0;
    ItemInProgress = false;
    ResetFromRoot = false;
    KeepMarks = false;
    PendingChange = false;
    RestartDVData = nullptr;
    RestartItemNo = -1;
    // A copy, so that IsDelimiter on the worker thread does not reach into the view.
    FDelimiters = docView->Delimiters;
}

// A requested pause does not count as holding yet, because the worker may still be in the middle
// of a Step until it acknowledges.
bool TDVWordEnumThread::IsHolding() const
{
    const int state = State.load();
    return !FStarted || state == wsPaused || state == wsIdle || state == wsFinished;
}

void TDVWordEnumThread::CheckSynchronize()
{
    // The worker object belongs to the thread that created it, so its blocking calls arrive there
    // as MetaCall events. Restricting delivery to this object and this event type keeps input and
    // paint events from running in the middle of a pause.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TDVWordEnumThread::Synchronize(const std::function<void()> &fn)
{
    // For the worker thread alone: a blocking queued call made from the thread that owns the
    // object would wait for itself.
    QMetaObject::invokeMethod(this, fn, Qt::BlockingQueuedConnection);
}

void TDVWordEnumThread::Hold(int state)
{
    // Returns at once when State has already moved on, so a change made just before the wait is
    // not missed.
    State.wait(state);
}

void TDVWordEnumThread::Pause(bool forgetRestart)
{
    if (State.load() == wsFinished)
        return;
    if (forgetRestart) {
        RestartDVData = nullptr;
        RestartItemNo = -1;
        RestartOffs = -1;
    }
    if (IsHolding())
        return;
    // If the worker went idle by itself in the meantime, the exchange fails with wsIdle in
    // expected and no waiting is needed.
    int expected = wsRunning;
    if (State.compare_exchange_strong(expected, wsPauseRequested) || expected == wsPauseRequested) {
        // A worker at the lowest priority could take long to reach its next turn, so it is raised
        // until it has acknowledged.
        setPriority(QThread::NormalPriority);
        while (State.load() == wsPauseRequested) {
            // The worker may be blocked in Synchronize, waiting for this very thread; without
            // delivering its calls here both would wait forever.
            CheckSynchronize();
            QThread::yieldCurrentThread();
        }
    }
    if (forgetRestart)
        ClearCurrentItemMarks();
    // The text loaded before the pause may be outdated after it. With the flag off, Step runs
    // StartItem again and scans the item from its first character.
    ItemInProgress = false;
    setPriority(QThread::LowestPriority);
}

void TDVWordEnumThread::ResumeAfterChange()
{
    if (RestartItemNo >= 0)
        ApplyRestart();
    // Both flags are set before State changes, so the worker finds the delay already in force on
    // its first turn.
    DelayFlag = true;
    DelayFlag2 = true;
    State = wsRunning;
    if (!FStarted) {
        FStarted = true;
        start(QThread::LowestPriority);
    } else {
        State.notify_all();
    }
}

void TDVWordEnumThread::Finish()
{
    if (!FStarted) {
        State = wsFinished;
        return;
    }
    if (State.load() == wsFinished && isFinished())
        return;
    // Brings a running worker to a standstill first; when it is paused or idle already, the
    // exchange fails and the loop below ends at once.
    int expected = wsRunning;
    State.compare_exchange_strong(expected, wsPauseRequested);
    while (State.load() == wsPauseRequested) {
        CheckSynchronize();
        QThread::yieldCurrentThread();
    }
    // Set before the worker is woken, so that run leaves its loop instead of taking another Step.
    FTerminated = true;
    if (State.load() != wsFinished) {
        State = wsRunning;
        State.notify_all();
    }
    // Joins in slices of 10 ms and delivers blocking calls in between, since a plain wait would
    // hang on a worker that is waiting for this thread.
    while (!wait(QDeadlineTimer(10)))
        CheckSynchronize();
}

void TDVWordEnumThread::SetRestartPoint(TCustomDVData *dvData, int itemNo, int offs)
{
    // Within one document the earlier position wins: with item 5, offset 3 stored, item 5, offset
    // 1 replaces it and item 6 is ignored. A position in another document replaces the stored one
    // without a comparison.
    if (dvData != RestartDVData || RestartItemNo < 0 || itemNo < RestartItemNo ||
        (itemNo == RestartItemNo && offs < RestartOffs)) {
        RestartDVData = dvData;
        RestartItemNo = itemNo;
        RestartOffs = offs;
    }
}

bool TDVWordEnumThread::IsAtOrBeforeCurrent(TCustomDVData *dvData, int itemNo)
{
    return CurDVData != nullptr && CompareDocumentPositions(CurDVData, CurItemNo, dvData, itemNo) >= 0;
}

void TDVWordEnumThread::CellDeleted(TCustomDVData *cell)
{
    // CurDVData is about to dangle. The flag makes ApplyRestart skip the comparison that would
    // read through it.
    if (cell == CurDVData)
        ResetFromRoot = true;
}

void TDVWordEnumThread::FlushPendingChange(TCustomDVData *dvData, int itemNo)
{
    if (!PendingChange)
        return;
    // The change counts as handled even when it lies ahead of the cursor, because the walk will
    // read the new text when it gets there.
    PendingChange = false;
    const int rel = CompareDocumentPositions(CurDVData, CurItemNo, dvData, itemNo);
    if (rel < 0)
        return;
    // For an item already passed the marks are removed here; for the current item ApplyRestart
    // does it, as KeepMarks is off.
    if (rel > 0)
        dvData->GetContentData()->GetItem(itemNo)->ClearMisspellings();
    RestartDVData = dvData;
    RestartItemNo = itemNo;
    RestartOffs = 0;
    KeepMarks = false;
    ApplyRestart();
}

void TDVWordEnumThread::ApplyRestart()
{
    if (RestartItemNo < 0) {
        if (ResetFromRoot)
            Init(DocView);
        return;
    }
    TCustomDVData *dvData = RestartDVData;
    const int itemNo = RestartItemNo;
    const int offs = RestartOffs;
    // The stored point is used up before it is applied, so a later resume does not go back to it
    // again.
    RestartItemNo = -1;
    RestartOffs = -1;
    RestartDVData = nullptr;
    // After the current document was deleted there is nothing to compare with, so the restart
    // point counts as lying behind and the cursor moves there in any case.
    const int rel = ResetFromRoot ? 1 : CompareDocumentPositions(CurDVData, CurItemNo, dvData, itemNo);
    // A point ahead of the cursor is dropped: the walk has yet to come past it.
    if (rel >= 0) {
        CurDVData = dvData;
        CurItemNo = itemNo;
        if (rel > 0) {
            // Offsets 0 and 1 mean the item's start, which is left to StartItem; a later offset
            // resumes inside the item with its text loaded here.
            ItemInProgress = offs > 1;
            if (ItemInProgress)
                LoadItemTextAt(offs);
        } else {
            if (!KeepMarks)
                ClearCurrentItemMarks();
            ItemInProgress = false;
        }
    }
    ResetFromRoot = false;
}

void TDVWordEnumThread::ClearCurrentItemMarks()
{
    if (CurDVData == nullptr)
        return;
    TCustomDVData *content = CurDVData->GetContentData();
    // When the walk is done CurItemNo is one past the last item, and an edit may have shortened
    // the document, so the index is checked.
    if (CurItemNo >= 0 && CurItemNo < content->GetItemCount())
        content->GetItem(CurItemNo)->ClearMisspellings();
}

bool TDVWordEnumThread::LoadItem()
{
    TCustomDVData *content = CurDVData->GetContentData();
    ItemText = content->GetItemTextA(CurItemNo);
    FItemStyleNo = content->GetItemStyle(CurItemNo);
    FItemCodePage = content->GetStyleCodePage(FItemStyleNo);
    TextStart = 1;
    CurPos = 1;
    const TDVStyle *style = content->GetStyle();
    // An item whose style cannot be looked up is still checked; the exceptions below need its
    // font.
    if (style == nullptr || FItemStyleNo < 0 || FItemStyleNo >= style->TextStyles().Count())
        return true;
    const TFontInfo &font = *style->TextStyles()[FItemStyleNo];
    return !((font.Jump && (IsURL(ItemText) || IsEmailAddress(ItemText))) ||
             font.Charset == bv::platform::SYMBOL_CHARSET);
}

// Steps back from the character before offs to the preceding delimiter, or to the text's start. In
// "one two" with offs 7 the scan begins at 6 and stops on the space at 4, from where GetNextWord
// returns the whole of "two".
void TDVWordEnumThread::LoadItemTextAt(int offs)
{
    if (!LoadItem())
        ItemText.clear();
    CurPos = std::max(TextStart, std::min(offs - 1, static_cast<int>(ItemText.size())));
    while (CurPos > TextStart && !IsDelimiter(ItemText[CurPos - 1]))
        --CurPos;
}

void TDVWordEnumThread::StartItem()
{
    TCustomDVItemInfo *item = CurDVData->GetContentData()->GetItem(CurItemNo);
    if (!LoadItem()) {
        item->ClearMisspellings();
        // An empty text makes GetNextWord report the end at once, so Step sets the checked bit and
        // moves on without a special case.
        ItemText.clear();
    } else if (!KeepMarks) {
        item->ClearMisspellings();
    }
    ItemInProgress = true;
}

void TDVWordEnumThread::MarkMisspelling()
{
    TCustomDVData *content = CurDVData->GetContentData();
    content->GetItem(CurItemNo)->AddMisspelling(WordStart, WordLength);
    auto *formatted = dynamic_cast<TCustomDVFormattedData *>(content);
    // The mark is stored in either case; a document without draw items has nothing to repaint.
    if (formatted == nullptr || formatted->DrawItemCount() == 0)
        return;
    int first = -1;
    int last = -1;
    int offs = 0;
    // A wrapped word can span several draw items, so its start and the position after its last
    // character are mapped separately. A word at 5 with 3 characters uses 5 and 8.
    formatted->Item2DrawItem(CurItemNo, WordStart, first, offs);
    formatted->Item2DrawItem(CurItemNo, WordStart + WordLength, last, offs);
    if (first < 0 || last < first || last >= formatted->DrawItemCount())
        return;
    for (int dNo = first; dNo <= last; ++dNo)
        formatted->InvalidateDrawItem(dNo, 3);
}

QByteArray TDVWordEnumThread::GetNextWord(const std::function<bool(int)> &isMarked)
{
    const int length = static_cast<int>(ItemText.size());
    // An apostrophe separates words at their edges but not inside them. From "'don't'" the scan
    // skips position 1, runs to the end and trims the last apostrophe, giving "don't" with
    // WordStart 2 and WordLength 5.
    const auto separates = [&](int pos) { return IsDelimiter(ItemText[pos - 1]) || ItemText[pos - 1] == '\''; };
    for (;;) {
        while (CurPos <= length && separates(CurPos))
            ++CurPos;
        if (CurPos > length) {
            // KeepMarks holds for a single item: once its text is used up, the following items are
            // checked in the normal way.
            KeepMarks = false;
            return {};
        }
        if (!KeepMarks || !isMarked(CurPos))
            break;
        // A word that still has its mark is passed over without asking the handler again.
        while (CurPos <= length && !separates(CurPos))
            ++CurPos;
    }
    const int start = CurPos;
    while (CurPos <= length && !IsDelimiter(ItemText[CurPos - 1]))
        ++CurPos;
    int end = CurPos - 1;
    while (end > start && ItemText[end - 1] == '\'')
        --end;
    WordStart = start;
    WordLength = end - start + 1;
    return ItemText.mid(start - 1, WordLength);
}

void TDVWordEnumThread::Step()
{
    TCustomDVData *content = CurDVData->GetContentData();
    if (CurItemNo >= content->GetItemCount()) {
        if (CurDVData == RootData()) {
            // An exchange instead of a plain store, so that a pause requested at this moment is
            // not overwritten and lost.
            int expected = wsRunning;
            State.compare_exchange_strong(expected, wsIdle);
            return;
        }
        int itemNo = -1;
        std::unique_ptr<TDVStoreSubDVData> store;
        // Finds the item that holds this document, and in store the place among that item's nested
        // documents from which dvndNext continues.
        CurDVData->GetParentInfo(itemNo, store);
        TCustomDVData *parent = CurDVData->GetAbsoluteParentData();
        if (parent == nullptr || itemNo < 0) {
            // A document that left its parent: nothing more to walk here.
            CurDVData = RootData();
            // One past the last item, so the next turn finds the root finished and goes idle.
            CurItemNo = CurDVData->GetContentData()->GetItemCount();
            return;
        }
        TCustomDVData *next = parent->GetContentData()->GetItemAsStored(itemNo)->GetNestedDocument(store, dvndNext);
        if (next != nullptr) {
            CurDVData = next;
            CurItemNo = 0;
        } else {
            CurDVData = parent;
            // The holding item has no further nested document, so the walk goes on with the item
            // after it.
            CurItemNo = itemNo + 1;
        }
        CurDVData = CurDVData->GetSourceData();
        return;
    }
    // This thread reads items while the control's thread may be reading them too: only the control's thread
    // writes into them what they owe (TDVItemList), so this one reads them as stored.
    TCustomDVItemInfo *item = content->GetItemAsStored(CurItemNo);
    if (item->StyleNo < 0) {
        std::unique_ptr<TDVStoreSubDVData> store;
        if (TCustomDVData *nested = item->GetNestedDocument(store, dvndFirst)) {
            CurDVData = nested->GetSourceData();
            CurItemNo = 0;
        } else {
            ++CurItemNo;
        }
        return;
    }
    // Items checked earlier are skipped cheaply after a restart, except under KeepMarks, where the
    // item is to be scanned again around its remaining marks.
    if ((item->ItemState & dvisSpellChecked) != 0 && !KeepMarks) {
        ++CurItemNo;
        return;
    }
    if (!ItemInProgress)
        Synchronize([this] { StartItem(); });
    const QByteArray word = GetNextWord([item](int pos) { return item->HasWordPainterAt(pos); });
    if (word.isEmpty()) {
        // The bit lies in ItemState, which the GUI thread also uses, so it is set there.
        Synchronize([item] { item->ItemState |= dvisSpellChecked; });
        ++CurItemNo;
        ItemInProgress = false;
        return;
    }
    bool misspelled = false;
    // Runs on the worker thread and may be slow. As a turn covers one word, a pause waits for at
    // most the current call.
    if (DocView->OnSpellingCheck)
        DocView->OnSpellingCheck(DocView, bv::CodePageToWide(word, FItemCodePage), FItemStyleNo, misspelled);
    if (misspelled)
        Synchronize([this] { MarkMisspelling(); });
}

void TDVWordEnumThread::run()
{
    while (!FTerminated) {
        const int state = State.load();
        if (state == wsPauseRequested) {
            int expected = wsPauseRequested;
            // Acknowledges the request; from here on the GUI thread may change the document, and
            // the worker sleeps until State changes.
            if (State.compare_exchange_strong(expected, wsPaused))
                Hold(wsPaused);
            continue;
        }
        if (state != wsRunning) {
            Hold(state);
            continue;
        }
        if (DelayFlag) {
            // DelayFlag2 tells whether another resume arrived during the sleep. If one sets it 30
            // ms into the wait, DelayFlag stays true and a further 50 ms follow; otherwise the
            // walk goes on.
            DelayFlag2 = false;
            QThread::msleep(QuietPeriodMs);
            DelayFlag = DelayFlag2.load();
            continue;
        }
        if (DocView == nullptr || CurDVData == nullptr) {
            int expected = wsRunning;
            State.compare_exchange_strong(expected, wsIdle);
            continue;
        }
        Step();
    }
    ItemText.clear();
    // Stored last, after the worker has let go of the text, because Pause and Finish take this
    // value as the end of its work.
    State = wsFinished;
}

} // namespace dv
