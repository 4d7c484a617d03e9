#pragma once

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>

namespace dv {

class TCustomDocView;
class TCustomDVData;

// The live-spelling worker of a view: walks the document item by item (nested documents included), splits
// the texts into words, asks the view's OnSpellingCheck (on this thread) about each word and has misspelled
// words marked on the GUI thread.
//
// Hand-over without locks: one atomic State tells who may touch the document. The worker reads the
// document only in turns it starts in State 0; it acknowledges a pause (1 -> 2) and blocks until it is
// resumed, and it blocks when it has walked the whole document (State 4, idle). The GUI thread changes the
// document only after it has seen 2, 3 or 4. Everything that changes an item (marks, the checked bit) and
// the reading of item texts run on the GUI thread through blocking calls, so the painter and the style
// sheet's caches are only ever touched there.
class TDVWordEnumThread : public QThread
{
public:
    enum : int { wsRunning = 0, wsPauseRequested = 1, wsPaused = 2, wsFinished = 3, wsIdle = 4 };

    // Created idle (the thread starts at the first ResumeAfterChange).
    TDVWordEnumThread();
    // Finishes and joins the thread.
    ~TDVWordEnumThread() override;

    int32_t RestartItemNo = -1;
    // 1-based character position in the restart item; 0 or 1 is its start.
    int32_t RestartOffs = -1;
    std::atomic<int> State{wsIdle};
    // The single-byte text of the item being checked.
    QByteArray ItemText;
    int CurPos = 1;
    int TextStart = 1;
    TCustomDocView *DocView = nullptr;
    int32_t CurItemNo = 0;
    int32_t WordStart = 0;
    int32_t WordLength = 0;
    bool ItemInProgress = false;
    TCustomDVData *RestartDVData = nullptr;
    TCustomDVData *CurDVData = nullptr;
    bool ResetFromRoot = false;
    std::atomic<bool> DelayFlag{false};
    std::atomic<bool> DelayFlag2{false};
    bool PendingChange = false;
    std::atomic<bool> KeepMarks{false};

    // Binds the worker to a view (nullptr detaches it) and starts the walk at the root document's first item.
    void Init(TCustomDocView *docView);
    // Stops the walk and waits until the worker holds still; forgetRestart drops the restart point and the
    // marks of the item being checked.
    void Pause(bool forgetRestart);
    // Applies the restart point and lets the worker go on after 50 ms without further changes.
    void ResumeAfterChange();
    // Ends the worker's loop and joins the thread.
    void Finish();
    // Keeps the earliest position of one document as the restart point.
    void SetRestartPoint(TCustomDVData *dvData, int itemNo, int offs);
    // An edit before the worker that left no mark: the walk restarts at that item.
    void FlushPendingChange(TCustomDVData *dvData, int itemNo);
    // Moves the worker to the restart point when that is not ahead of it.
    void ApplyRestart();
    // Whether the position was visited already or is the current item.
    bool IsAtOrBeforeCurrent(TCustomDVData *dvData, int itemNo);
    // The nested document the worker is in was deleted: the next restart starts from the root.
    void CellDeleted(TCustomDVData *cell);
    // Whether the worker holds still (paused, idle, finished or never started).
    bool IsHolding() const;

    // The next word of ItemText from CurPos (empty at the end); WordStart and WordLength tell where it is.
    // isMarked tells whether a mark covers a 1-based position (used under KeepMarks).
    QByteArray GetNextWord(const std::function<bool(int)> &isMarked);

protected:
    void run() override;

private:
    // One piece of work in State 0.
    void Step();
    // Runs fn on the GUI thread while the worker waits.
    void Synchronize(const std::function<void()> &fn);
    // Runs the pending blocking calls of the worker (the GUI thread, while it waits for the worker).
    void CheckSynchronize();
    // Blocks the worker while State is the given holding value.
    void Hold(int state);
    // Loads the current item's text, text style and code page; false when the item is not to be checked
    // (a web or e-mail address in a hypertext style, a symbol font).
    bool LoadItem();
    // Starts checking the current item (GUI thread): its marks go unless KeepMarks; an item not to be
    // checked gets an empty text.
    void StartItem();
    // Loads the item's text with the scan at the start of the word holding offs.
    void LoadItemTextAt(int offs);
    // Marks the last word found and repaints it (GUI thread).
    void MarkMisspelling();
    void ClearCurrentItemMarks();
    bool IsDelimiter(char ch) const { return FDelimiters.contains(ch); }
    TCustomDVData *RootData() const;

    // The view's delimiters, taken by Init on the GUI thread.
    QByteArray FDelimiters;
    int FItemStyleNo = 0;
    int FItemCodePage = 0;
    bool FStarted = false;
    std::atomic<bool> FTerminated{false};
};

} // namespace dv
