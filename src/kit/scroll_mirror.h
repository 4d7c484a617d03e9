#pragma once

// How an in-place range bar follows a host's native scroll bar and drives it back. The native
// bar counts in the host's own units (lines of a memo, items of a list, rows of a grid,
// pixels elsewhere); the range bar shows the same state, a memo's lines scaled to pixels so
// that its handle moves smoothly.
namespace kit {

// The kinds of host control that the kit covers with in-place bars.
enum class TScrollHostKind { Memo, ListBox, ListView, DrawGrid };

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

// lineHeight: the memo's line height in pixels (ignored for other hosts).
TMirroredBar MirrorNativeBar(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, int lineHeight);

// The native value that a range-bar position leads to, clamped into the native range.
int NativeValueFor(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, double position,
                   int lineHeight);

} // namespace kit
