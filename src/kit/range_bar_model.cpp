/*
 * Turns the sizes and settings of a bar into rectangles and hit zones, and its range, window and
 * position into a handle and scroll targets. The layout sizes the arrow buttons first, and the
 * track between them is what the model scales the handle onto. That handle rectangle is then
 * passed back to the layout for hit tests and zone bounds. Step, drag and wheel targets come back
 * unclamped and change nothing; a position enters the limits only through the setters.
 */
#include "kit/range_bar_model.h"

#include "base/delphi_math.h"
#include "kit/kit_draw.h"

#include <algorithm>
#include <cmath>

namespace kit {

QRect TArrowBarLayout::ClientRect() const
{
    return QRect(0, 0, std::max(0, Width - 2 * FrameWidth), std::max(0, Height - 2 * FrameWidth));
}

int TArrowBarLayout::Length() const
{
    const QRect client = ClientRect();
    return Kind == sbHorizontal ? client.width() : client.height();
}

int TArrowBarLayout::Thickness() const
{
    const QRect client = ClientRect();
    return Kind == sbHorizontal ? client.height() : client.width();
}

int TArrowBarLayout::BarLength() const
{
    return Kind == sbHorizontal ? Width : Height;
}

int TArrowBarLayout::Along(QPoint p) const
{
    return Kind == sbHorizontal ? p.x() : p.y();
}

QRect TArrowBarLayout::Span(int from, int to) const
{
    return Kind == sbHorizontal ? KitRect(from, 0, to, Thickness()) : KitRect(0, from, Thickness(), to);
}

// The limits apply in order: halving keeps the two buttons from overlapping, the flat look then
// takes its pixel, and a result below 2 means no button. With a thickness of 14 and a length of 98
// the size is 14, or 13 when flat; with a length of 20 it is 10, or 9 when flat.
int TArrowBarLayout::ArrowButtonSize() const
{
    if (!ShowArrows)
        return 0;
    int size = ButtonSize != 0 ? ButtonSize : std::min(Thickness(), 32);
    if (2 * size >= Length())
        size = Length() / 2;
    if (Flat)
        --size;
    return size < 2 ? 0 : size;
}

QRect TArrowBarLayout::TrackBounds() const
{
    const int buttons = ArrowButtonSize();
    return Span(buttons, Length() - buttons);
}

// Both values are equal for an empty handle, so the two track zones meet without a gap.
std::pair<int, int> TArrowBarLayout::TrackSplit(const QRect &handle) const
{
    if (KitIsRectEmpty(handle)) {
        const int buttons = ArrowButtonSize();
        const int centre = (buttons + Length() - buttons) / 2;
        return {centre, centre};
    }
    return Kind == sbHorizontal ? std::pair{handle.x(), KitRight(handle)} : std::pair{handle.y(), KitBottom(handle)};
}

// The buttons are tested before the handle and win where they overlap. Without buttons, the first
// and last client pixels count as track for neither side, although ZoneBounds includes them.
TRBZone TArrowBarLayout::ZoneAt(QPoint p, const QRect &handle) const
{
    if (!ClientRect().contains(p))
        return rzNone;
    const int c = Along(p);
    const int buttons = ArrowButtonSize();
    const int length = Length();
    if (c < buttons)
        return rzPrevButton;
    if (c >= length - buttons)
        return rzNextButton;
    if (!KitIsRectEmpty(handle) && handle.contains(p))
        return rzHandle;
    const auto [before, after] = TrackSplit(handle);
    if (c > 0 && c < before)
        return rzTrackBefore;
    if (c >= after && c < length - 1)
        return rzTrackAfter;
    return rzNone;
}

QRect TArrowBarLayout::ZoneBounds(TRBZone zone, const QRect &handle) const
{
    const int buttons = ArrowButtonSize();
    const int length = Length();
    const auto [before, after] = TrackSplit(handle);
    switch (zone) {
    case rzPrevButton:
        return Span(0, buttons);
    case rzTrackBefore:
        return Span(buttons, before);
    case rzHandle:
        return KitIsRectEmpty(handle) ? QRect() : handle;
    case rzTrackAfter:
        return Span(after, length - buttons);
    case rzNextButton:
        return Span(length - buttons, length);
    case rzNone:
        break;
    }
    return QRect();
}

void TRangeBarModel::SetIncrement(int value)
{
    FIncrement = std::clamp(value, 1, 32768);
}

bool TRangeBarModel::SetRangeAndWindow(int range, int window, int barLength)
{
    range = std::max(0, range);
    window = std::max(0, window);
    // The comparison uses the visible span, not the stored window. After a call with window 0 and
    // barLength 100 the span is 100, so repeating that call passes this test and picks up a new
    // bar length.
    if (range == FRange && window == FVisibleSpan)
        return false;
    FRange = range;
    FWindow = window;
    FVisibleSpan = window > 0 ? window : std::max(0, barLength);
    // MaxPosition reads the new range and span, so this has to come last. With a window of 100,
    // shrinking the range from 500 to 300 moves position 350 to 200.
    FPosition = std::clamp(FPosition, 0.0f, MaxPosition());
    return true;
}

bool TRangeBarModel::SetPosition(double value)
{
    // std::clamp would return NaN unchanged, because every comparison with it is false.
    if (std::isnan(value))
        return false;
    // Narrowing first makes a double that differs only beyond float precision count as unchanged.
    const float stored = static_cast<float>(value);
    if (stored == FPosition)
        return false;
    const float old = FPosition;
    FPosition = std::clamp(stored, 0.0f, MaxPosition());
    return FPosition != old;
}

float TRangeBarModel::MaxPosition() const
{
    return static_cast<float>(std::max(0, FRange - FVisibleSpan));
}

QRect TRangeBarModel::HandleBounds(const TArrowBarLayout &layout) const
{
    const int buttons = layout.ArrowButtonSize();
    const int track = layout.Length() - 2 * buttons;
    if (track < KitMinHandleSize + 1) {
        const int centre = buttons + track / 2;
        return layout.Span(centre, centre);
    }
    // Also catches a range of 0, so the divisors below are positive.
    if (FVisibleSpan >= FRange)
        return layout.Span(buttons, buttons + track);
    int size = bv::Round(double(track) * FVisibleSpan / FRange);
    int offset;
    // A handle stretched to the minimum has less room to travel, so its offset scales the
    // scrollable part onto the remaining pixels. With track 100, range 1000 and span 100 the size
    // of 10 becomes 17, and position 900 gives offset 83, ending exactly at the track's end.
    if (size < KitMinHandleSize) {
        size = KitMinHandleSize;
        offset = bv::Round(double(track - KitMinHandleSize) * FPosition / (FRange - FVisibleSpan));
    } else {
        offset = bv::Round(double(track) * FPosition / FRange);
    }
    return layout.Span(buttons + offset, buttons + offset + size);
}

// Inverts the offset formula of HandleBounds, so it must choose between the same two cases;
// trackLength is the track without the buttons. With track 100, range 400 and span 100, 10 pixels
// move the position by 40. With range 1000 the handle has its minimum length, and 10 pixels give
// 9000 / 83, rounded to 108.
double TRangeBarModel::DragPosition(double start, int distance, int trackLength) const
{
    if (!CanScroll() || trackLength <= 0)
        return start;
    if (bv::Round(double(trackLength) * FVisibleSpan / FRange) >= KitMinHandleSize)
        return start + double(FRange) * distance / trackLength;
    if (trackLength <= KitMinHandleSize)
        return start;
    return start + bv::Round(double(FRange - FVisibleSpan) * distance / (trackLength - KitMinHandleSize));
}

// An arrow button keeps stepping wherever the cursor is. A track page stops once the handle lies
// under the cursor, and does not turn back if the handle has passed it.
std::optional<double> TRangeBarModel::StepTarget(TRBZone pressed, TRBZone underCursor) const
{
    switch (pressed) {
    case rzPrevButton:
        return double(FPosition) - FIncrement;
    case rzNextButton:
        return double(FPosition) + FIncrement;
    case rzTrackBefore:
        if (underCursor == rzPrevButton || underCursor == rzTrackBefore)
            return double(FPosition) - FVisibleSpan;
        return std::nullopt;
    case rzTrackAfter:
        if (underCursor == rzTrackAfter || underCursor == rzNextButton)
            return double(FPosition) + FVisibleSpan;
        return std::nullopt;
    case rzNone:
    case rzHandle:
        break;
    }
    return std::nullopt;
}

double TRangeBarModel::WheelTarget(int delta) const
{
    // The division is done in double, so partial notches count: with an increment of 8, a delta of
    // 30 moves by 2.
    return double(FPosition) - double(FIncrement) * delta / 120;
}

} // namespace kit
