/*
 * Checks picture animation at three levels: one animator cutting frames out of a bitmap, a list
 * stepping several animators with shared ticks, and the editor and view that create, start and
 * stop them. Picture builds the items from a bitmap whose cells differ in grey, so one pixel
 * identifies a frame. An item's interval comes out ten times as large in animators and lists: 10
 * becomes 100. Except for the last test, which lets a real timer run, the tests step the list by
 * hand or just read its state and interval, so they do not wait.
 */
#include "richtext/view/controls/animation.h"
#include "richtext/view/controls/animation_timer.h"

#include "editor_fixture.h"

#include "platform/canvas.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/graphic_item_info.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using dv::TDVAnimatorList;
using dv::TDVBitmapAnimator;
using dv::TDVGraphicItemInfo;

// A bitmap of width x height whose 32 x 32 cells are filled with distinct greys (cell index * 20), so a copied
// frame tells which cell it came from.
std::unique_ptr<dv::TBitmap> FramedBitmap(int width, int height, int cell = 32)
{
    auto bitmap = std::make_unique<dv::TBitmap>();
    bitmap->SetSize(width, height);
    QPainter painter(&bitmap->Pixels());
    const int columns = width / cell;
    for (int y = 0; y * cell < height; ++y)
        for (int x = 0; x * cell < width; ++x) {
            // Colour components end at 255, so the greys are valid and distinct for up to 13
            // cells, the last being index 12 with grey 240.
            const int grey = (y * columns + x) * 20;
            painter.fillRect(x * cell, y * cell, cell, cell, QColor(grey, grey, grey));
        }
    return bitmap;
}

// A picture item showing the bitmap at frameSize x frameSize (0: at the bitmap's own size).
std::unique_ptr<TDVGraphicItemInfo> Picture(int width, int height, int frameSize, int interval)
{
    // The item takes over the bitmap, so a test only has to keep the item alive.
    auto item = std::make_unique<TDVGraphicItemInfo>(nullptr, FramedBitmap(width, height), 0);
    item->StretchedWidth = frameSize;
    item->StretchedHeight = frameSize;
    item->AnimationInterval = interval;
    item->Spacing = 0;
    return item;
}

// The count is whole columns times whole rows: 96 x 64 by 32 gives 3 * 2 = 6, and 100 / 32 still
// gives 3 columns. For 96 x 32 by 40 there are 2 columns but 32 / 40 = 0 rows, hence 0 frames.
TEST(BitmapAnimator, FrameCountDividesTheBitmapByTheItemSize)
{
    struct Case
    {
        int width, height, frameSize, frames;
    };
    const Case cases[] = {
        {96, 32, 32, 3},  // a strip of three
        {100, 32, 32, 3}, // a partial column does not count
        {32, 32, 32, 1},  // one frame
        {96, 64, 32, 6},  // a grid
        {96, 32, 0, 1},   // at its own size the picture is one frame
        {96, 32, 40, 0},  // frames taller than the bitmap
    };
    for (const Case &c : cases) {
        auto item = Picture(c.width, c.height, c.frameSize, 10);
        EXPECT_EQ(dv::BitmapFrameCount(*item), c.frames) << c.width << "x" << c.height << " by " << c.frameSize;
    }
}

TEST(BitmapAnimator, FramesRunLeftToRightThenTopToBottomAndWrap)
{
    auto item = Picture(96, 64, 32, 10);
    TDVBitmapAnimator animator(nullptr, item.get());
    animator.Reset();
    EXPECT_EQ(animator.TimeLeft, 100);
    QImage target(32, 32, QImage::Format_RGB32);
    std::vector<int> greys;
    // Seven draws over six frames, so the last one shows the wrap back to cell 0.
    for (int step = 0; step < 7; ++step) {
        {
            // The inner scope ends the painter before the image is read below.
            QPainter painter(&target);
            bv::platform::Canvas canvas(&painter);
            animator.DrawFrame(0, 0, canvas);
        }
        // The middle of the frame is read, well away from its edges; with a grey cell the red
        // component alone tells the index.
        greys.push_back(qRed(target.pixel(16, 16)));
        animator.ChangeFrame();
    }
    EXPECT_EQ(greys, (std::vector<int>{0, 20, 40, 60, 80, 100, 0}));
}

// Ten times 1 << 30 is 10737418240, beyond a 32-bit int. The frame time is expected to stop at
// NoInterval instead of wrapping to a small or negative value.
TEST(BitmapAnimator, AHugeIntervalDoesNotOverflowTheFrameTime)
{
    auto item = Picture(96, 32, 32, 1 << 30);
    TDVBitmapAnimator animator(nullptr, item.get());
    animator.Reset();
    EXPECT_EQ(animator.TimeLeft, TDVAnimatorList::NoInterval);
}

// Runs the list's ticks until the given time and answers the tick times with the animators whose frame
// changed at each (as "time:index,index").
std::vector<std::string> TickLog(TDVAnimatorList &list, int until)
{
    std::vector<std::string> log;
    // The frame last seen for each animator; a difference after a tick means that its frame
    // changed in that tick.
    std::vector<int> frames;
    for (int i = 0; i < list.Count(); ++i)
        frames.push_back(list.Items(i)->FrameIndex);
    // MinInterval is read again after each TimerStep because it is the wait until the next due
    // frame, not a constant. With frame times 100 and 250 it is 50 after the tick at 200, which
    // brings the next tick to 250, and 50 again to reach 300. It must stay above zero for the loop
    // to end.
    for (int now = list.MinInterval; now <= until; now += list.MinInterval) {
        list.TimerStep();
        std::string entry = std::to_string(now) + ":";
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->FrameIndex != frames[static_cast<size_t>(i)]) {
                // Indexes are joined without a separator, so "500:01" means animators 0 and 1;
                // this reads clearly only for fewer than eleven animators.
                entry += std::to_string(i);
                frames[static_cast<size_t>(i)] = list.Items(i)->FrameIndex;
            }
        log.push_back(entry);
    }
    return log;
}

TEST(AnimatorList, AnimatorsWithDifferentIntervalsShareTheTicks)
{
    auto fast = Picture(96, 32, 32, 10);
    auto slow = Picture(96, 32, 32, 25);
    TDVBitmapAnimator fastAnimator(nullptr, fast.get());
    TDVBitmapAnimator slowAnimator(nullptr, slow.get());
    TDVAnimatorList list;
    ASSERT_TRUE(list.Add(fastAnimator));
    ASSERT_TRUE(list.Add(slowAnimator));
    EXPECT_EQ(list.MinInterval, 100);
    EXPECT_EQ(TickLog(list, 500), (std::vector<std::string>{"100:0", "200:0", "250:1", "300:0", "400:0", "500:01"}));
    // 5 modulo 3 is 2. The slow animator reaches the same index by just two changes, at 250 and
    // 500.
    EXPECT_EQ(fastAnimator.FrameIndex, 2); // five changes over three frames
    EXPECT_EQ(slowAnimator.FrameIndex, 2);
}

// Add reports a full list by returning false and leaves the animator without a list. Destroying an
// animator takes it out of its list, so the list is not left with a pointer to a dead object.
TEST(AnimatorList, RefusesTheAnimatorAfterTheLimitAndForgetsDestroyedOnes)
{
    auto item = Picture(96, 32, 32, 10);
    std::vector<std::unique_ptr<TDVBitmapAnimator>> animators;
    TDVAnimatorList list;
    // All the animators share one item, which is enough here because the limit counts animators.
    for (int i = 0; i < dv::DVMaxAnimators; ++i) {
        animators.push_back(std::make_unique<TDVBitmapAnimator>(nullptr, item.get()));
        ASSERT_TRUE(list.Add(*animators.back()));
    }
    TDVBitmapAnimator refused(nullptr, item.get());
    EXPECT_FALSE(list.Add(refused));
    EXPECT_EQ(refused.List, nullptr);
    EXPECT_EQ(list.Count(), dv::DVMaxAnimators);

    // Set by hand to see that removing one animator leaves it on and removing the last one turns
    // it off.
    list.Active = true;
    animators.erase(animators.begin());
    EXPECT_EQ(list.Count(), dv::DVMaxAnimators - 1);
    EXPECT_TRUE(list.Active);
    animators.clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Active); // emptied: the timer stops at its next tick
}

// The items own their animators and the list only refers to them. Clear breaks the link and leaves
// the animators alive, while FreeAll destroys them by resetting the Animator of their items.
TEST(AnimatorList, ClearDetachesAndFreeAllFreesThroughTheItems)
{
    auto kept = Picture(96, 32, 32, 10);
    auto freed = Picture(96, 32, 32, 10);
    kept->Animator = std::make_unique<TDVBitmapAnimator>(nullptr, kept.get());
    freed->Animator = std::make_unique<TDVBitmapAnimator>(nullptr, freed.get());
    // A plain pointer for comparing and for adding again; it dangles once FreeAll has run, so
    // after that only the items are looked at.
    auto *keptAnimator = static_cast<TDVBitmapAnimator *>(kept->Animator.get());
    {
        TDVAnimatorList list;
        list.Add(*keptAnimator);
        list.Active = true;
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_FALSE(list.Active);
        EXPECT_EQ(keptAnimator->List, nullptr);
        EXPECT_EQ(kept->Animator.get(), keptAnimator);
    }
    // The animator can join a second list because Clear has reset its List.
    TDVAnimatorList list;
    list.Add(*keptAnimator);
    list.Add(*static_cast<TDVBitmapAnimator *>(freed->Animator.get()));
    list.FreeAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(kept->Animator, nullptr);
    EXPECT_EQ(freed->Animator, nullptr);
}

class EditorAnimationTest : public dv_test::EditorFixture
{
};

TEST_F(EditorAnimationTest, EditingThePicturesSizeOrIntervalStartsOrStopsItsAnimation)
{
    struct Step
    {
        const char *Name;
        int Prop, Value;
        bool Animated;
    };
    // The steps build on each other, starting from a 96 x 32 picture at its own size. Width 32
    // gives three frames, but animation also needs a nonzero interval, so 0 stops it and 20 starts
    // it again. Width 96 leaves one frame, and height 16 then gives one column of two rows, which
    // is two frames.
    const Step steps[] = {
        {"an interval for a picture of one frame", dv::dvepAnimationInterval, 10, false},
        {"a width that cuts three frames", dv::dvepWidth, 32, true},
        {"no interval", dv::dvepAnimationInterval, 0, false},
        {"an interval again", dv::dvepAnimationInterval, 20, true},
        {"a width of the whole picture", dv::dvepWidth, 96, false},
        {"a height of half the picture", dv::dvepHeight, 16, true},
    };
    Fill({"picture:"});
    Edit().CaretToEnd(true);
    Edit().UpdateCaret(false, false, false);
    Editor->InsertPicture(QByteArray(), FramedBitmap(96, 32), 0);
    const int itemNo = Editor->CaretItemNo();
    auto *picture = dynamic_cast<TDVGraphicItemInfo *>(Edit().GetItem(itemNo));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Animator, nullptr);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Name);
        Editor->SetItemExtraIntPropertyEd(itemNo, step.Prop, step.Value, true);
        EXPECT_EQ(picture->Animator != nullptr, step.Animated);
    }
    // Undoing the last change leaves one frame again, and no animation.
    Editor->Undo();
    // The undone step is the height of 16, so the picture is back at 96 x 32 with its interval of
    // 20 still set.
    EXPECT_EQ(picture->Animator, nullptr);
}

class ViewAnimationTest : public dv_test::DocViewFixture
{
protected:
    // The window is small so that a few lines of text are enough to push a picture out of view.
    ViewAnimationTest() { Show(200, 100); }

    // Adds a paragraph with the picture, which asks for its animator as an inserted item does, and
    // answers the item.
    TDVGraphicItemInfo &AddPicture(int width, int interval)
    {
        auto item = Picture(width, 32, 32, interval);
        // The reference is taken before the item is moved into the document; it stays valid
        // because only the owning pointer moves, not the item.
        TDVGraphicItemInfo &picture = *item;
        Data().AddItem(QByteArray(), std::move(item));
        picture.UpdateAnimator(&Data());
        return picture;
    }

    dv::TDVViewAnimation &Animation() { return dv::ViewAnimation(*View); }
};

TEST_F(ViewAnimationTest, PicturesGetAnimatorsOnlyWhenTheyHaveFramesAndAnInterval)
{
    struct Case
    {
        int width, interval;
        bool animated;
    };
    const Case cases[] = {{96, 10, true}, {96, 0, false}, {32, 10, false}};
    for (const Case &c : cases) {
        TDVGraphicItemInfo &picture = AddPicture(c.width, c.interval);
        EXPECT_EQ(picture.Animator != nullptr, c.animated) << c.width << " interval " << c.interval;
    }
    ASSERT_NE(Animation().Animators, nullptr);
    // Of the three pictures only the first qualifies, and only it is in the list.
    EXPECT_EQ(Animation().Animators->Count(), 1);
}

// TimerInterval is 0 while the timer is not running, even when animators are waiting. Once started
// it is the shorter frame time, 100 out of 100 and 250.
TEST_F(ViewAnimationTest, ManualStartRunsTheTimerOnlyWhenStarted)
{
    AddPicture(96, 10);
    AddPicture(96, 25);
    EXPECT_EQ(Animation().TimerInterval(), 0);
    Animation().StartAnimation();
    EXPECT_TRUE(Data().AnimationStarted);
    EXPECT_TRUE(Animation().Animators->Active);
    EXPECT_EQ(Animation().TimerInterval(), 100);
    Animation().StopAnimation();
    EXPECT_EQ(Animation().TimerInterval(), 0);
    EXPECT_FALSE(Animation().Animators->Active);
}

TEST_F(ViewAnimationTest, AStartedAnimationTakesNewPicturesAndOnFormatModeFollowsFormatAndClear)
{
    View->SetAnimationMode(dv::dvaniOnFormat);
    // The view's notifications are called directly here, without a real format or clear; the next
    // test goes through the view itself.
    Animation().Formatted();
    EXPECT_EQ(Animation().TimerInterval(), 0); // started, but nothing to play yet
    AddPicture(96, 5);
    EXPECT_EQ(Animation().TimerInterval(), 50);
    Animation().Cleared();
    EXPECT_FALSE(Data().AnimationStarted);
    EXPECT_EQ(Animation().TimerInterval(), 0);
}

// Each round ends with Clear, which empties the document and resets the started state, so the next
// mode begins without pictures from the one before.
TEST_F(ViewAnimationTest, FormattingTheViewStartsOnlyOnFormatModeAndClearingStopsIt)
{
    struct Case
    {
        dv::TDVAnimationMode mode;
        int intervalAfterFormat;
    };
    const Case cases[] = {{dv::dvaniOnFormat, 50}, {dv::dvaniManualStart, 0}, {dv::dvaniDisabled, 0}};
    for (const Case &c : cases) {
        View->SetAnimationMode(c.mode);
        TDVGraphicItemInfo &picture = AddPicture(96, 5);
        // Manual mode still creates the animator and merely leaves it waiting; disabled mode
        // creates none.
        EXPECT_EQ(picture.Animator != nullptr, c.mode != dv::dvaniDisabled) << c.mode;
        EXPECT_EQ(Animation().TimerInterval(), 0) << c.mode;
        View->Format();
        EXPECT_EQ(Animation().TimerInterval(), c.intervalAfterFormat) << c.mode;
        EXPECT_EQ(Data().AnimationStarted, c.intervalAfterFormat != 0) << c.mode;
        View->Clear();
        EXPECT_FALSE(Data().AnimationStarted) << c.mode;
        EXPECT_EQ(Animation().TimerInterval(), 0) << c.mode;
    }
}

// Disabling drops the whole list, not just its entries, and a picture added afterwards gets no
// animator either.
TEST_F(ViewAnimationTest, DisablingFreesTheAnimatorsAndStopsTheTimer)
{
    TDVGraphicItemInfo &picture = AddPicture(96, 10);
    Animation().StartAnimation();
    View->SetAnimationMode(dv::dvaniDisabled);
    EXPECT_EQ(picture.Animator, nullptr);
    EXPECT_EQ(Animation().Animators, nullptr);
    EXPECT_EQ(Animation().TimerInterval(), 0);
    EXPECT_EQ(AddPicture(96, 10).Animator, nullptr);
}

TEST_F(ViewAnimationTest, APictureOutOfViewKeepsCountingButIsNotShown)
{
    TDVGraphicItemInfo &top = AddPicture(96, 10);
    // Twenty lines are taller than the 100 pixel window, so the two pictures cannot be visible
    // together.
    for (int i = 0; i < 20; ++i)
        Data().AddTextItem("Line " + QByteArray::number(i), dv_test::NormalStyle, 0);
    TDVGraphicItemInfo &bottom = AddPicture(96, 10);
    View->Format();
    auto *topAnimator = dynamic_cast<dv::TDVViewAnimator *>(top.Animator.get());
    auto *bottomAnimator = dynamic_cast<dv::TDVViewAnimator *>(bottom.Animator.get());
    ASSERT_NE(topAnimator, nullptr);
    ASSERT_NE(bottomAnimator, nullptr);
    EXPECT_TRUE(topAnimator->IsVisible());
    EXPECT_FALSE(bottomAnimator->IsVisible());
    View->SetVScrollPos(View->GetVScrollMax());
    EXPECT_FALSE(topAnimator->IsVisible());
    EXPECT_TRUE(bottomAnimator->IsVisible());
    // Stepped by hand, without starting the timer. Both pictures have the same interval, so both
    // are due in this first step, and the one out of view advances too, which keeps its position
    // in the animation right for when it is scrolled back.
    Animation().Animators->TimerStep();
    EXPECT_EQ(topAnimator->FrameIndex, 1);
    EXPECT_EQ(bottomAnimator->FrameIndex, 1);
}

TEST_F(ViewAnimationTest, TheTimerStepsTheFrames)
{
    TDVGraphicItemInfo &picture = AddPicture(96, 1);
    View->Format();
    Animation().StartAnimation();
    auto *animator = dynamic_cast<dv::TDVViewAnimator *>(picture.Animator.get());
    ASSERT_NE(animator, nullptr);
    QElapsedTimer waited;
    waited.start();
    // Events have to be processed for the timer to fire. The wait ends at the first frame change,
    // and the five second limit turns a timer that never fires into a failure instead of a hang.
    while (animator->FrameIndex == 0 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_NE(animator->FrameIndex, 0);
}

} // namespace
