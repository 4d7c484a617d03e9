#pragma once

#include "richtext/view/controls/live_spelling.h"

#include <QObject>

#include <memory>

namespace dv {

class TCustomDocView;
class TCustomDVData;

// A view's live spelling: its worker and the operations the view and the editor call. It lives as a child
// object of the view (ViewLiveSpelling makes it on first use). The change notifications go to the worker of
// the outermost view, which is the one that walks nested documents too.
class TDVLiveSpelling : public QObject
{
public:
    explicit TDVLiveSpelling(TCustomDocView &view);
    // Stops the worker (the view must have stopped it before its document goes).
    ~TDVLiveSpelling() override;

    // The worker, or nullptr while live spelling is off.
    std::unique_ptr<TDVWordEnumThread> WordEnumThread;

    // Starts (or restarts) checking the view's document: only for the outermost document (document flag
    // 0x100) with an OnSpellingCheck handler and a style sheet.
    void StartLiveSpelling();
    // Ends the worker and removes every mark.
    void StopLiveSpelling();
    // Removes the marks of every item, nested documents included.
    void ClearLiveSpellingResults();
    // After an edit: pauses the worker and lets it go on after the quiet period.
    void LiveSpellingPause();
    // The document changed at the position: the walk restarts there at the latest.
    void LiveSpellingSetRestart(TCustomDVData *dvData, int itemNo, int offs);
    void LiveSpellingCellDeleted(TCustomDVData *cell);
    // ch was typed at offs of the item: a touched mark means that item is checked again (keeping its other
    // marks); otherwise the change is remembered.
    void LiveSpellingCharInserted(TCustomDVData *dvData, int itemNo, int offs, char16_t ch);
    // count characters were deleted at offs of the item.
    void LiveSpellingCharsDeleted(TCustomDVData *dvData, int itemNo, int offs, int count);
    // Checks the item again when an unmarked change is pending.
    void LiveSpellingRecheckItem(TCustomDVData *dvData, int itemNo);

private:
    // The worker of the outermost view showing dvData, nullptr when it has none.
    static TDVWordEnumThread *OutermostWorker(TCustomDVData *dvData);
    // What both change notifications do once the item's marks were moved.
    static void ItemChanged(TDVWordEnumThread &worker, TCustomDVData *dvData, int itemNo, bool markRemoved);

    TCustomDocView &FView;
};

// The live spelling of view, made on first use.
TDVLiveSpelling &ViewLiveSpelling(TCustomDocView &view);

} // namespace dv
