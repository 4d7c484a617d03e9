#pragma once

#include "richtext/view/controls/animation.h"
#include "richtext/view/controls/view_options.h"

#include <QObject>

#include <memory>

namespace dv {

class TCustomDocView;

// A view's image animation: its animator list and the one window timer that plays it. It lives as a child
// object of the view (ViewAnimation makes it on first use), so the view's window and document data reach it
// without keeping it themselves.
class TDVViewAnimation : public QObject
{
public:
    explicit TDVViewAnimation(TCustomDocView &view);
    ~TDVViewAnimation() override;

    // The view's animators; made by the first InsertAnimator.
    std::unique_ptr<TDVAnimatorList> Animators;

    // Marks the animation started and runs the timer at the smallest interval when there are animators.
    void StartAnimation();
    // Marks the animation stopped and stops the timer.
    void StopAnimation();
    // Stops, frees every animator (their pictures stay still) and the list.
    void KillAnimators();
    // Whether pictures of the view may get animators (any mode but dvaniDisabled).
    bool AllowAnimation() const;
    // Registers an animator (making the list) and runs the timer when the animation is started. An
    // animator the full list refuses stays unregistered (its List nullptr).
    void InsertAnimator(TDVAnimator *animator);
    // A changed background colour or picture.
    void ResetAnimation();
    // After a complete format: the animation starts in dvaniOnFormat mode.
    void Formatted();
    // After the document was cleared: the animation stops in dvaniOnFormat mode.
    void Cleared();
    // Whether the timer runs, and its interval in milliseconds (0 when it does not run).
    int TimerInterval() const { return FTimerId != 0 ? FInterval : 0; }

protected:
    // One tick: the list's timer step, then the timer follows the new smallest interval; without animators
    // the timer stops.
    void timerEvent(QTimerEvent *event) override;

private:
    void ArmTimer(int interval);
    void KillTimer();

    TCustomDocView &FView;
    int FTimerId = 0;
    int FInterval = 0;
};

// The animation of view, made on first use.
TDVViewAnimation &ViewAnimation(TCustomDocView &view);

} // namespace dv
