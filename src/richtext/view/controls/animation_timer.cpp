/*
 * Drives the picture animation of a view from one Qt timer. Starting the animation arms the timer
 * at the list's MinInterval, each tick steps the list and re-arms the timer if that interval has
 * changed, and stopping kills it. The request to animate is kept in the document data as
 * AnimationStarted, apart from the list, which may not exist yet.
 */
#include "richtext/view/controls/animation_timer.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QTimerEvent>

namespace dv {

TDVViewAnimation::TDVViewAnimation(TCustomDocView &view) : QObject(&view), FView(view) {}

TDVViewAnimation::~TDVViewAnimation()
{
    KillTimer();
}

void TDVViewAnimation::StartAnimation()
{
    // Recorded before the list is checked: a start without animators is remembered, and
    // InsertAnimator acts on it when one arrives.
    FView.DVData().AnimationStarted = true;
    if (Animators == nullptr || Animators->Count() == 0 || Animators->Active)
        return;
    Animators->Active = true;
    Animators->TimerInterval = Animators->MinInterval;
    ArmTimer(Animators->MinInterval);
}

void TDVViewAnimation::StopAnimation()
{
    FView.DVData().AnimationStarted = false;
    if (Animators == nullptr || !Animators->Active)
        return;
    Animators->Active = false;
    KillTimer();
}

void TDVViewAnimation::KillAnimators()
{
    // This also clears AnimationStarted, so animators inserted afterwards wait for another
    // StartAnimation.
    StopAnimation();
    if (Animators == nullptr)
        return;
    Animators->FreeAll();
    Animators.reset();
}

bool TDVViewAnimation::AllowAnimation() const
{
    return FView.AnimationMode() != dvaniDisabled;
}

void TDVViewAnimation::InsertAnimator(TDVAnimator *animator)
{
    // An animator of another class, or nullptr, is ignored without making a list.
    auto *viewAnimator = dynamic_cast<TDVViewAnimator *>(animator);
    if (viewAnimator == nullptr)
        return;
    if (Animators == nullptr)
        Animators = std::make_unique<TDVAnimatorList>();
    if (Animators->Add(*viewAnimator) && FView.DVData().AnimationStarted)
        StartAnimation();
}

void TDVViewAnimation::ResetAnimation()
{
    if (Animators != nullptr)
        Animators->ResetBackground();
}

void TDVViewAnimation::Formatted()
{
    if (FView.AnimationMode() == dvaniOnFormat)
        StartAnimation();
}

void TDVViewAnimation::Cleared()
{
    if (FView.AnimationMode() == dvaniOnFormat)
        StopAnimation();
}

void TDVViewAnimation::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != FTimerId)
        return;
    if (Animators == nullptr || Animators->Count() == 0) {
        KillTimer();
        return;
    }
    Animators->TimerStep();
    // TimerInterval holds the armed period. If a step takes MinInterval from 100 to 40, the timer
    // restarts at 40; an equal value leaves it running undisturbed.
    if (Animators->MinInterval != Animators->TimerInterval) {
        Animators->TimerInterval = Animators->MinInterval;
        ArmTimer(Animators->MinInterval);
    }
}

void TDVViewAnimation::ArmTimer(int interval)
{
    // Without this the old timer would keep firing under an id that is no longer stored.
    KillTimer();
    FInterval = interval;
    FTimerId = startTimer(interval);
}

void TDVViewAnimation::KillTimer()
{
    if (FTimerId != 0)
        killTimer(FTimerId);
    // Zero means no timer, which makes repeated calls harmless.
    FTimerId = 0;
}

TDVViewAnimation &ViewAnimation(TCustomDocView &view)
{
    // The class has no Q_OBJECT macro, so qobject_cast could not be used here.
    for (QObject *child : view.children())
        if (auto *animation = dynamic_cast<TDVViewAnimation *>(child))
            return *animation;
    // The constructor makes the view its parent, so the view deletes it and the next call finds
    // it.
    return *new TDVViewAnimation(view);
}

} // namespace dv
