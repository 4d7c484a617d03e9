#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

// The range bar without its widget: where its buttons, track and handle lie, and how its
// floating-point position follows range, window, clicks and drags. Nothing here paints or
// touches a widget, so the arithmetic is tested on its own.
namespace kit {

enum TScrollBarKind : int { sbHorizontal, sbVertical };
enum TBorderStyle : int { bsNone, bsSingle };
// The two looks: the system's classic scroll-bar parts, or the kit's flat look.
enum TRBStyle : int { rbsDefault, rbsMac };
// The track fill of the flat look.
enum TRBBackgnd : int { bgPattern, bgSolid };
// The parts of a bar under a point, in this order along the bar.
enum TRBZone : int { rzNone, rzPrevButton, rzTrackBefore, rzHandle, rzTrackAfter, rzNextButton };

// The shortest handle; a track needs at least one pixel more to show a handle at all.
constexpr int KitMinHandleSize = 17;

// Where the parts of a bar lie. Coordinates are client coordinates: the bar less its frame,
// Right and Bottom exclusive.
struct TArrowBarLayout
{
    TScrollBarKind Kind = sbHorizontal;
    int Width = 100; // the whole bar, frame included
    int Height = 16;
    int FrameWidth = 1;
    bool ShowArrows = true;
    int ButtonSize = 0; // 0: as thick as the bar, at most 32
    bool Flat = false;  // the flat look's buttons are one pixel shorter

    QRect ClientRect() const;
    // The client length along the bar and across it.
    int Length() const;
    int Thickness() const;
    // The whole bar's length (Width or Height), the visible span of a bar without a window.
    int BarLength() const;
    // A point's coordinate along the bar.
    int Along(QPoint p) const;
    // [from, to) along the bar, the full thickness across.
    QRect Span(int from, int to) const;

    int ArrowButtonSize() const;
    QRect TrackBounds() const;
    // The zone under a client point. An empty handle splits the track at its centre.
    TRBZone ZoneAt(QPoint p, const QRect &handle) const;
    // The rectangle of a zone; the track zones are the track split at the handle, or at the
    // track's centre when the handle is empty.
    QRect ZoneBounds(TRBZone zone, const QRect &handle) const;

private:
    // Where the track before ends and where the track after starts.
    std::pair<int, int> TrackSplit(const QRect &handle) const;
};

// Range, window and position of a range bar. The position stays in
// 0 .. max(0, Range - VisibleSpan) after every change.
class TRangeBarModel
{
public:
    int Range() const { return FRange; }
    int Window() const { return FWindow; }
    // Window when it is set, otherwise the bar's length when range or window were last set.
    int VisibleSpan() const { return FVisibleSpan; }
    float Position() const { return FPosition; }
    int Increment() const { return FIncrement; }
    // Clamped to 1..32768.
    void SetIncrement(int value);

    // Negative values count as 0. Nothing happens when range equals Range and window equals
    // VisibleSpan (Window is then not stored either). Otherwise stores both, takes the visible
    // span from window or barLength and clamps the position. True when anything was stored.
    bool SetRangeAndWindow(int range, int window, int barLength);
    // Stores value clamped into range (NaN is ignored); true when the stored position moved.
    bool SetPosition(double value);
    float MaxPosition() const;
    // True when there is something to scroll.
    bool CanScroll() const { return FVisibleSpan < FRange; }

    // The handle: the whole track when everything is visible, at least KitMinHandleSize long,
    // placed by the position with round-half-even. A track shorter than
    // KitMinHandleSize + 1 has no handle (an empty rectangle at the track's centre).
    QRect HandleBounds(const TArrowBarLayout &layout) const;
    // The position a handle drag of `distance` pixels along a track of trackLength pixels
    // leads to, starting from start.
    double DragPosition(double start, int distance, int trackLength) const;
    // Where one repeat step in the pressed zone goes, with the cursor over underCursor; none
    // when this step does nothing (a track page that has reached the cursor, or no step zone).
    std::optional<double> StepTarget(TRBZone pressed, TRBZone underCursor) const;
    // Where a wheel turn of delta (120 per notch, positive away from the user) goes: a
    // forward turn moves toward the start, as every scrolling view does.
    double WheelTarget(int delta) const;

private:
    int FRange = 0;
    int FWindow = 0;
    int FVisibleSpan = 0;
    float FPosition = 0;
    int FIncrement = 8;
};

} // namespace kit
