#include "kit/scroll_mirror.h"

#include "base/delphi_math.h"

#include <algorithm>

namespace kit {

namespace {

// Range-bar units per native unit: a memo's vertical bar counts pixels of its lines, a rich-text
// host's vertical bar pixels of its steps.
int Scale(TScrollHostKind kind, bool vertical, int unit)
{
    const bool pixelRows = kind == TScrollHostKind::Memo || kind == TScrollHostKind::RichText;
    return pixelRows && vertical ? std::max(1, unit) : 1;
}

int IncrementOf(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, int unit)
{
    switch (kind) {
    case TScrollHostKind::Memo:
        return std::max(1, unit);
    case TScrollHostKind::RichText:
        // The native bar's own arrow step (a line of text), in pixels.
        return std::max(1, state.SingleStep * Scale(kind, vertical, unit));
    case TScrollHostKind::ListView:
        return state.PageStep;
    case TScrollHostKind::ListBox:
    case TScrollHostKind::DrawGrid:
        break;
    }
    return state.SingleStep;
}

} // namespace

TMirroredBar MirrorNativeBar(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, THostUnits units)
{
    const int scale = Scale(kind, vertical, units.Unit);
    TMirroredBar bar;
    bar.Increment = IncrementOf(kind, vertical, state, units.Unit);
    bar.Position = double(state.Value - state.Minimum) * scale;
    if (kind == TScrollHostKind::RichText) {
        // The largest position in pixels plus the client area, which is the window.
        const int client = std::max(0, units.ClientExtent);
        bar.Range = std::max(0, state.Maximum - state.Minimum) * scale + client;
        bar.Window = client;
        return bar;
    }
    const int page = std::max(0, state.PageStep);
    const int nativeUnits = std::max(0, state.Maximum - state.Minimum) + page;
    bar.Range = nativeUnits * scale;
    bar.Window = page * scale;
    return bar;
}

int NativeValueFor(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, double position,
                   THostUnits units)
{
    const double native = position / Scale(kind, vertical, units.Unit);
    // A rich-text host scrolls to the step the position lies in; the others to the nearest unit.
    const int whole = kind == TScrollHostKind::RichText ? bv::Trunc(native) : bv::Round(native);
    return std::clamp(state.Minimum + whole, state.Minimum, std::max(state.Minimum, state.Maximum));
}

} // namespace kit
