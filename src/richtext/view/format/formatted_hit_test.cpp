// The caret position under a document point.
#include "richtext/view/format/formatted_data.h"

#include "richtext/view/format/draw_item_text.h"

#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/model/text/display_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace dv {

namespace {

// The index of the boundary nearest to x; ties go to the earlier boundary unless preferLater.
int NearestBoundary(const std::vector<int> &boundaries, int x, bool preferLater)
{
    // Index 0 is returned even for an empty list, so callers always get a number they can add 1
    // to.
    int best = 0;
    for (int k = 1; k < static_cast<int>(boundaries.size()); ++k) {
        const int distance = std::abs(x - boundaries[static_cast<size_t>(k)]);
        const int bestDistance = std::abs(x - boundaries[static_cast<size_t>(best)]);
        // With boundaries 10 and 20 and x at 15 both distances are 5: the strict comparison keeps
        // index 0, preferLater moves on to index 1.
        if (distance < bestDistance || (preferLater && distance == bestDistance))
            best = k;
    }
    return best;
}

} // namespace

// With exact set, a point outside the boxes of the chosen line leaves both results at -1. Without
// it some draw item of the line is found for any x, and only an empty document gives -1.
void TCustomDVFormattedData::FindPositionAtPoint(int x, int y, int &dNo, int &dOffs, bool exact)
{
    dNo = -1;
    dOffs = -1;
    const int count = DrawItemCount();
    if (count == 0)
        return;
    int first = 0;
    int last = 0;
    // A point above the document also lands here and counts as being on the first line.
    if (y < DrawItem(0).Top + DrawItem(0).Height) {
        GetLineBounds(0, first, last);
    } else {
        GetLineBounds(LastDrawItemStartingAtOrAbove(y), first, last);
        // Draw items of one line have different tops: a following line may still start above y.
        for (bool moved = true; moved && last + 1 < count;) {
            moved = false;
            int nextFirst = 0;
            int nextLast = 0;
            GetLineBounds(last + 1, nextFirst, nextLast);
            for (int i = nextFirst; i <= nextLast && !moved; ++i)
                moved = DrawItem(i).Top <= y;
            if (moved) {
                first = nextFirst;
                last = nextLast;
            }
        }
    }

    TDVStyle *style = GetStyle();
    const TDVBiDiMode lineMode = GetParaBiDiMode(GetItemPara(DrawItem(first).ItemNo));
    const bool rightToLeft = lineMode == dvbdRightToLeft;
    std::vector<int> order;
    for (int i = first; i <= last; ++i)
        order.push_back(i);
    // The ranges tested below run from one Left to the next, so they need the draw items in screen
    // order; those with equal Left keep their document order.
    if (lineMode != dvbdUnspecified)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return DrawItem(a).Left < DrawItem(b).Left; });

    for (size_t rank = 0; rank < order.size(); ++rank) {
        const int candidate = order[rank];
        const TDVDrawLineInfo &d = DrawItem(candidate);
        bool qualifies = false;
        if (exact) {
            qualifies = IsPointInBox(x, y, d.Left, d.Top, d.Width, d.Height);
        } else {
            // Each draw item owns the stretch from its Left to the next one's, and the outer two
            // reach out without limit. With Lefts 0, 50 and 80, x = 60 picks the second, x = -5
            // the first and x = 500 the last.
            const bool fromLeft = rank == 0 || x >= d.Left;
            const bool toRight = rank + 1 == order.size() || x < DrawItem(order[rank + 1]).Left;
            qualifies = fromLeft && toRight;
        }
        if (!qualifies)
            continue;
        // The loop goes on after a match, so where several draw items qualify the last in order
        // wins.
        dNo = candidate;
        const int itemNo = d.ItemNo;
        const int styleNo = GetItemStyle(itemNo);
        if (styleNo < 0) {
            // An item that is not text has offset 0 before it and 1 after it, and right-to-left
            // swaps the sides. At Left 100 and Width 20, x = 115 gives 1, or 0 in a right-to-left
            // paragraph.
            const bool rightHalf = x > d.Left + d.Width / 2;
            dOffs = rightHalf != rightToLeft ? 1 : 0;
            continue;
        }
        bv::platform::Canvas *canvas = GetCanvas();
        // Nothing can be measured here, so the caret goes before the first character, which is
        // offset 1 in text.
        if (d.Length == 0 || style == nullptr || canvas == nullptr) {
            dOffs = 1;
            continue;
        }
        const uint8_t options = GetItemOptions(itemNo);
        const QByteArray shown = ApplyDrawItemTextStyle(*this, candidate, *canvas, lineMode);
        const int inset = d.JustifyExtra;
        int boundary = 0;
        std::vector<int> carets;
        if (GetItemBiDiMode(itemNo) != dvbdUnspecified &&
            GetBiDiCaretPositions(*canvas, shown, carets, d.Width - inset, options)) {
            // The carets are relative to the start of the text and have to be moved to document
            // coordinates before they are compared with x.
            for (int &caret : carets)
                caret += d.Left + inset;
            boundary = NearestBoundary(carets, x, false);
        } else {
            std::vector<int> extents(static_cast<size_t>(d.Length), 0);
            int fit = 0;
            // The limit is far wider than the draw item, so its own width does not cut the
            // measuring short; fit tells how many extents may be used.
            GetItemTextFit(*canvas, shown, 10 * d.Width, fit, extents.data(), options);
            // The first boundary is the box edge, the later ones include the inset. With Left 100,
            // inset 6 and extents 8 and 15 they are 100, 114 and 121, so x = 116 gives boundary 1
            // and offset 2.
            std::vector<int> boundaries{d.Left};
            for (int k = 1; k <= fit; ++k)
                boundaries.push_back(d.Left + inset + extents[static_cast<size_t>(k - 1)]);
            boundary = NearestBoundary(boundaries, x, rightToLeft);
        }
        // A boundary inside a character cluster moves to the cluster's end.
        dOffs = std::clamp(SnapToCharBoundary(shown, itemNo, boundary + 1, true), 1, d.Length + 1);
    }
    // A caret does not stay in a list marker: it moves to the start of the draw item that follows.
    if (!exact && dNo >= 0 && GetDrawItemStyle(dNo) == dvsListMarker && dNo + 1 < count) {
        ++dNo;
        dOffs = GetDrawItemStartOffs(dNo);
    }
}

} // namespace dv
