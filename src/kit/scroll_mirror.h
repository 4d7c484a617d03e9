#pragma once

// How an in-place range bar follows a host's native scroll bar and drives it back. The native
// bar counts in the host's own units (lines of a memo, items of a list, rows of a grid,
// pixels elsewhere); the range bar shows the same state, a memo's lines scaled to pixels so
// that its handle moves smoothly.
namespace kit {

// The kinds of host control that the kit covers with in-place bars.
// RichText: the rich-text view, editor and print preview, whose vertical positions are steps of
// the control's vertical step and whose horizontal positions are pixels.
enum class TScrollHostKind { Memo, ListBox, ListView, DrawGrid, RichText };

// A native scroll bar: values Minimum..Maximum, PageStep units visible at once, Value the
// first visible unit.
struct TNativeScrollState
{
    int Minimum = 0;
    int Maximum = 0;
    int PageStep = 0;
    int SingleStep = 1;
    int Value = 0;
};

// What the range bar shows.
struct TMirroredBar
{
    int Range = 0;
    int Window = 0;
    int Increment = 1;
    double Position = 0;
};

// What a host's bar is measured in besides its native state.
struct THostUnits
{
    // Pixels of a memo's line or of a rich-text host's vertical step (ignored for other hosts).
    int Unit = 1;
    // The host's client height (vertical bar) or width (horizontal bar); read for rich-text hosts,
    // whose window is the client area in pixels.
    int ClientExtent = 0;
};

TMirroredBar MirrorNativeBar(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, THostUnits units);

// The native value that a range-bar position leads to, clamped into the native range.
int NativeValueFor(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, double position,
                   THostUnits units);

} // namespace kit
