#include "kit/scroll_mirror.h"

#include "base/delphi_math.h"

#include <algorithm>

namespace kit {

namespace {

// Range-bar units per native unit: a memo's vertical bar counts pixels of its lines.
int Scale(TScrollHostKind kind, bool vertical, int lineHeight)
{
    return kind == TScrollHostKind::Memo && vertical ? std::max(1, lineHeight) : 1;
}

int IncrementOf(TScrollHostKind kind, const TNativeScrollState &state, int lineHeight)
{
    switch (kind) {
    case TScrollHostKind::Memo:
        return std::max(1, lineHeight);
    case TScrollHostKind::ListView:
        return state.PageStep;
    case TScrollHostKind::ListBox:
    case TScrollHostKind::DrawGrid:
        break;
    }
    return state.SingleStep;
}

} // namespace

TMirroredBar MirrorNativeBar(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, int lineHeight)
{
    const int scale = Scale(kind, vertical, lineHeight);
    const int page = std::max(0, state.PageStep);
    const int units = std::max(0, state.Maximum - state.Minimum) + page;
    TMirroredBar bar;
    bar.Range = units * scale;
    bar.Window = page * scale;
    bar.Increment = IncrementOf(kind, state, lineHeight);
    bar.Position = double(state.Value - state.Minimum) * scale;
    return bar;
}

int NativeValueFor(TScrollHostKind kind, bool vertical, const TNativeScrollState &state, double position,
                   int lineHeight)
{
    const int units = bv::Round(position / Scale(kind, vertical, lineHeight));
    return std::clamp(state.Minimum + units, state.Minimum, std::max(state.Minimum, state.Maximum));
}

} // namespace kit
