/*
 * Plays bitmaps that hold several frames in a grid inside a document view. MakeBitmapAnimator
 * decides whether a picture item gets an animator and offers it to the document. The item owns the
 * animator, while TDVAnimatorList holds a plain pointer to it and the animator's List points back,
 * so the two links must be cut together. A timer tick runs TimerStep, which counts down TimeLeft,
 * advances FrameIndex and asks the viewport to repaint a visible picture. The pixels are drawn
 * later, when the DrawFrame that takes a canvas copies the current frame.
 */
#include "richtext/view/controls/animation.h"

#include "platform/canvas.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/view/controls/dv_scroller.h"
#include "richtext/view/format/formatted_data.h"

#include <QRect>

#include <algorithm>

namespace dv {

namespace {

// The picture the frames are cut from: the palette copy when the item has one.
const TGraphic *FrameSource(const TDVGraphicItemInfo &item)
{
    return item.GetImageCopy() != nullptr ? item.GetImageCopy() : item.GetGraphic();
}

} // namespace

TDVViewAnimator::TDVViewAnimator(TCustomDVFormattedData *dvData, TDVGraphicItemInfo *item)
{
    SetItem(dvData, item);
}

TDVViewAnimator::~TDVViewAnimator()
{
    // Without this the list would keep a pointer to a destroyed animator. List is null once the
    // list has let go of it.
    if (List != nullptr)
        List->Remove(*this);
}

void TDVViewAnimator::SetItem(TCustomDVData *document, TDVGraphicItemInfo *item)
{
    // A document that is not a formatted one also leaves the previous DVData in place.
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(document))
        DVData = formatted;
    Item = item;
}

void TDVViewAnimator::NextFrame()
{
    ++FrameIndex;
    if (FrameIndex >= GetFrameCount())
        FrameIndex = 0;
}

int32_t TDVViewAnimator::FrameTime() const
{
    // The product is taken in 64 bits so that a large interval cannot overflow before the clamp.
    // An interval of 10 gives 100 ms, and 0 gives 1.
    const int64_t ms = Item != nullptr ? int64_t{Item->AnimationInterval} * 10 : 0;
    return static_cast<int32_t>(std::clamp<int64_t>(ms, 1, TDVAnimatorList::NoInterval));
}

bool TDVViewAnimator::GetWindowPosition(TDVScroller *&scroller, int &x, int &y) const
{
    if (DVData == nullptr || Item == nullptr)
        return false;
    TCustomDVData *root = DVData->GetRootData();
    scroller = dynamic_cast<TDVScroller *>(root != nullptr ? root->GetParentControl() : nullptr);
    auto *content = dynamic_cast<TCustomDVFormattedData *>(DVData->GetContentData());
    if (scroller == nullptr || content == nullptr)
        return false;
    // This call comes before DrawItemNo is read, and the number is still checked against the draw
    // items present.
    DVData->SettleFirstDrawItems();
    const int dNo = Item->DrawItemNo;
    if (dNo < 0 || dNo >= content->DrawItemCount())
        return false;
    int originX = 0;
    int originY = 0;
    DVData->GetOrigin(originX, originY);
    const TDVDrawLineInfo &drawItem = content->DrawItem(dNo);
    x = originX + drawItem.Left - scroller->HPos();
    // The vertical scroll position counts steps, unlike the horizontal one: position 12 with a
    // step of 10 moves the item up by 120.
    y = originY + drawItem.Top - scroller->VPos() * scroller->VSmallStep();
    return true;
}

bool TDVViewAnimator::IsVisible() const
{
    TDVScroller *scroller = nullptr;
    int x = 0;
    int y = 0;
    if (!GetWindowPosition(scroller, x, y))
        return false;
    // In a window 600 high, an item 50 high is visible for y from -49 to 599.
    return y < scroller->viewport()->height() && y + Item->GetHeight() > 0;
}

void TDVViewAnimator::DrawFrame()
{
    TDVScroller *scroller = nullptr;
    int x = 0;
    int y = 0;
    if (!GetWindowPosition(scroller, x, y))
        return;
    // Only a repaint of the area inside the borders is requested; Qt delivers it later as a paint
    // event.
    scroller->viewport()->update(QRect(x + Item->GetBorderWidth(), y + Item->GetBorderHeight(),
                                       Item->GetImageWidth(nullptr), Item->GetImageHeight(nullptr)));
}

int BitmapFrameCount(const TDVGraphicItemInfo &item)
{
    const TGraphic *image = item.GetGraphic();
    const int w = item.GetImageWidth(nullptr);
    const int h = item.GetImageHeight(nullptr);
    if (image == nullptr || w <= 0 || h <= 0)
        return 0;
    // A 200 x 100 bitmap with 50 x 50 frames gives 4 * 2 = 8. Whole-number division drops an
    // incomplete column or row at the edge.
    return (image->Width() / w) * (image->Height() / h);
}

int TDVBitmapAnimator::GetFrameCount() const
{
    return Item != nullptr ? BitmapFrameCount(*Item) : 0;
}

void TDVBitmapAnimator::Reset()
{
    TimeLeft = FrameTime();
    FrameIndex = 0;
}

void TDVBitmapAnimator::ChangeFrame()
{
    TimeLeft = FrameTime();
    NextFrame();
}

void TDVBitmapAnimator::DrawFrame(int x, int y, bv::platform::Canvas &canvas)
{
    const TGraphic *source = Item != nullptr ? FrameSource(*Item) : nullptr;
    if (source == nullptr)
        return;
    const int w = Item->GetImageWidth(nullptr);
    const int h = Item->GetImageHeight(nullptr);
    // A source narrower than one frame gives 0 columns, which must be caught before the division
    // and remainder below.
    const int columns = w > 0 ? source->Width() / w : 0;
    if (columns == 0 || h <= 0)
        return;
    // With 4 columns of 50 x 50 frames, frame 5 is column 1 of row 1, so it is cut at (50, 50).
    const QRect frame(w * (FrameIndex % columns), (FrameIndex / columns) * h, w, h);
    canvas.Draw(x, y, source->DrawnImage().copy(frame));
}

TDVAnimatorList::~TDVAnimatorList()
{
    // The animators can outlive the list, so their List pointers must be cleared before it goes.
    Clear();
}

bool TDVAnimatorList::Add(TDVViewAnimator &animator)
{
    if (Count() >= DVMaxAnimators)
        return false;
    // Reset sets TimeLeft, so it has to run before MinInterval is lowered to it.
    animator.Reset();
    MinInterval = std::min(MinInterval, animator.TimeLeft);
    FItems.push_back(&animator);
    animator.List = this;
    return true;
}

void TDVAnimatorList::Remove(TDVViewAnimator &animator)
{
    std::erase(FItems, &animator);
    animator.List = nullptr;
    if (FItems.empty())
        Active = false;
}

std::vector<TDVViewAnimator *> TDVAnimatorList::TakeAll()
{
    std::vector<TDVViewAnimator *> items;
    // FItems is emptied before the animators are touched, so callers can destroy them while
    // walking the returned copy.
    items.swap(FItems);
    for (TDVViewAnimator *animator : items)
        animator->List = nullptr;
    Active = false;
    return items;
}

void TDVAnimatorList::Clear()
{
    TakeAll();
}

void TDVAnimatorList::FreeAll()
{
    // TakeAll has already cleared List, so the destructor run by reset does not call back into
    // Remove. An animator its item no longer holds is left alone.
    for (TDVViewAnimator *animator : TakeAll()) {
        TDVGraphicItemInfo *item = animator->Item;
        if (item != nullptr && item->Animator.get() == animator)
            item->Animator.reset();
    }
}

void TDVAnimatorList::ResetBackground()
{
    for (TDVViewAnimator *animator : FItems)
        animator->BackgroundChanged();
}

void TDVAnimatorList::TimerStep()
{
    // MinInterval is both the time that has passed and the next result, so the old value is saved
    // before the minimum is rebuilt. With 100 and 250 ms left, the tick takes off 100: the first
    // animator changes frame and starts again at its full interval, the second has 150 left.
    const int32_t elapsed = MinInterval;
    MinInterval = NoInterval;
    for (TDVViewAnimator *animator : FItems) {
        animator->TimeLeft -= std::min(elapsed, animator->TimeLeft);
        // The frame advances even when the picture is off screen, so it keeps its pace and only
        // the repaint is skipped.
        if (animator->TimeLeft < 1) {
            animator->ChangeFrame();
            if (animator->IsVisible())
                animator->DrawFrame();
        }
        MinInterval = std::min(MinInterval, animator->TimeLeft);
    }
}

void MakeBitmapAnimator(TDVGraphicItemInfo &item, TCustomDVData *document, std::unique_ptr<TDVAnimator> &animator)
{
    auto *dvData = dynamic_cast<TCustomDVFormattedData *>(document);
    const bool animated = dvData != nullptr && dvData->AllowAnimation() && item.AnimationInterval > 0 &&
                          dynamic_cast<const TBitmap *>(item.GetGraphic()) != nullptr && BitmapFrameCount(item) > 1;
    if (!animated) {
        // Destroying the animator also takes it out of the list it is in.
        animator.reset();
        return;
    }
    // An existing bitmap animator is reused and not inserted again, which would put it in the list
    // twice. It restarts from frame 0.
    if (auto *bitmapAnimator = dynamic_cast<TDVBitmapAnimator *>(animator.get())) {
        bitmapAnimator->SetItem(document, &item);
        bitmapAnimator->Reset();
        return;
    }
    auto created = std::make_unique<TDVBitmapAnimator>(dvData, &item);
    // List stays null unless TDVAnimatorList::Add accepts the animator, so it serves below as the
    // sign of success. A refused animator is destroyed on return.
    dvData->InsertAnimator(created.get());
    // A full list (or a document without a view to play it) leaves the picture still.
    if (created->List != nullptr)
        animator = std::move(created);
    else
        animator.reset();
}

void InstallAnimatorFactory()
{
    AnimatorFactoryHook = MakeBitmapAnimator;
}

} // namespace dv
