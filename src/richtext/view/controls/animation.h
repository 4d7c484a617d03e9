#pragma once

#include "richtext/model/items/kinds/picture_animator.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace dv {

class TCustomDVData;
class TCustomDVFormattedData;
class TDVAnimatorList;
class TDVGraphicItemInfo;
class TDVScroller;

// The most animators one view plays; pictures beyond it stay on their first frame.
constexpr int DVMaxAnimators = 300;

// An animator as the view drives it: the current frame, the time left until the next one, the document
// that shows the picture and the view's list it is registered in. The picture item owns it and paints
// through it (the item-facing DrawFrame(x, y, canvas)).
class TDVViewAnimator : public TDVAnimator
{
public:
    TDVViewAnimator(TCustomDVFormattedData *dvData, TDVGraphicItemInfo *item);
    // Leaves its list; an emptied list is no longer active (its timer stops at the next tick).
    ~TDVViewAnimator() override;
    TDVViewAnimator(const TDVViewAnimator &) = delete;
    TDVViewAnimator &operator=(const TDVViewAnimator &) = delete;

    TDVAnimatorList *List = nullptr;
    // The current frame, from 0.
    int32_t FrameIndex = 0;
    TDVGraphicItemInfo *Item = nullptr;
    // Milliseconds until the next frame change.
    int32_t TimeLeft = 0;
    TCustomDVFormattedData *DVData = nullptr;

    virtual int GetFrameCount() const = 0;
    // A changed background colour or picture; nothing to do for animators that paint opaque frames.
    virtual void BackgroundChanged() {}
    // Back to the first frame with a full interval.
    virtual void Reset() = 0;
    // On to the next frame with a full interval.
    virtual void ChangeFrame() = 0;

    // The document is kept when none is given (an item taking over another item's animator).
    void SetItem(TCustomDVData *document, TDVGraphicItemInfo *item) override;
    // The next frame, back to the first after the last.
    void NextFrame();
    // Whether the item's first draw item overlaps the window of the view vertically.
    bool IsVisible() const;
    // Repaints the item's picture in the view's window (the item paints the current frame then); nothing
    // for an item that has no valid draw item.
    void DrawFrame();
    using TDVAnimator::DrawFrame;

protected:
    // The item's frame interval in milliseconds (it is kept in hundredths of a second), at least 1.
    int32_t FrameTime() const;

private:
    // The view's scrolling control and the item's top-left corner in its window; false when the item has
    // no valid draw item or the document is not shown by a view.
    bool GetWindowPosition(TDVScroller *&scroller, int &x, int &y) const;
};

// Plays a bitmap that holds frames of the item's size in a grid: left to right, then top to bottom.
class TDVBitmapAnimator : public TDVViewAnimator
{
public:
    using TDVViewAnimator::TDVViewAnimator;

    int GetFrameCount() const override;
    void Reset() override;
    void ChangeFrame() override;
    // Copies the current frame (from the palette copy of the picture when there is one) to (x, y).
    void DrawFrame(int x, int y, bv::platform::Canvas &canvas) override;
    using TDVViewAnimator::DrawFrame;
};

// The frames of item's picture: (bitmap width div W) * (bitmap height div H) for the item's image size
// W x H; 0 without a picture or with an empty size.
int BitmapFrameCount(const TDVGraphicItemInfo &item);

// The animators a view plays with its one animation timer. It does not own them (their items do).
class TDVAnimatorList
{
public:
    static constexpr int32_t NoInterval = std::numeric_limits<int32_t>::max();

    TDVAnimatorList() = default;
    // Detaches the animators.
    ~TDVAnimatorList();
    TDVAnimatorList(const TDVAnimatorList &) = delete;
    TDVAnimatorList &operator=(const TDVAnimatorList &) = delete;

    // True while the view's animation timer runs for this list.
    bool Active = false;
    // The interval the timer was last set to.
    int32_t TimerInterval = NoInterval;
    // The smallest time left of the animators.
    int32_t MinInterval = NoInterval;

    int Count() const { return static_cast<int>(FItems.size()); }
    TDVViewAnimator *Items(int index) const { return FItems.at(static_cast<size_t>(index)); }

    // Resets the animator and appends it; false (the list unchanged) when the list is full.
    bool Add(TDVViewAnimator &animator);
    // Forgets the animator; the list stops being active when it becomes empty.
    void Remove(TDVViewAnimator &animator);
    // Detaches every animator (they stay with their items) and empties the list.
    void Clear();
    // Frees every animator through the item that owns it and empties the list.
    void FreeAll();
    // Lets every animator react to a changed background.
    void ResetBackground();
    // One timer tick: the tick lasted MinInterval; animators whose time ran out show their next frame
    // (repainted when on screen); MinInterval becomes the smallest time left.
    void TimerStep();

private:
    // Empties the list and answers what it held, each animator detached.
    std::vector<TDVViewAnimator *> TakeAll();

    std::vector<TDVViewAnimator *> FItems;
};

// The animator factory of picture items: a bitmap animator for a picture that has an interval and more
// than one frame and is shown by a formatted document that allows animation, registered with that
// document's view; otherwise the item's animator goes.
void MakeBitmapAnimator(TDVGraphicItemInfo &item, TCustomDVData *document, std::unique_ptr<TDVAnimator> &animator);

// Makes MakeBitmapAnimator the picture items' AnimatorFactoryHook; a view's document data calls it when it is
// made, before any picture is inserted (a static initialiser could run before the hook's own).
void InstallAnimatorFactory();

} // namespace dv
