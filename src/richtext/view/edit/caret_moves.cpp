// The caret moves behind the navigation keys.
#include "richtext/view/edit/edit_data.h"

#include "richtext/view/edit/caret_stops.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"

#include <algorithm>

namespace dv {

namespace {

// Directions of TCustomDVItemInfo::TakeCaret.
constexpr int FromLeft = 0;
constexpr int FromRight = 1;
// For these two directions TakeCaret also gets the distance of the caret from the item's left
// edge; the sideways moves pass 0.
constexpr int FromAbove = 2;
constexpr int FromBelow = 3;

} // namespace

bool TDVEditDVData::HasCaretStops() const
{
    return CaretStopInfo() != nullptr;
}

const TDVCharPos &TDVEditDVData::CurrentCaretStop() const
{
    // There is no null check here, so callers must have seen HasCaretStops return true first.
    return *CaretStopInfo();
}

void TDVEditDVData::PlaceCaretAt(int dNo, int dOffs)
{
    CaretDrawIndex = dNo;
    // The builder adds 2 to the offset it is given. In the text "abcd", offset 3 is passed as 1
    // and selects the stop after "b"; offset 1 becomes -1, which stands for the start.
    BuildCaretStops(dOffs - 2);
}

void TDVEditDVData::PlaceCaretAtItem(int itemNo, int offs, bool forward)
{
    int dNo = 0;
    int dOffs = 0;
    Item2DrawItem(itemNo, offs, dNo, dOffs);
    CaretDrawIndex = dNo;
    // CaretDrawIndex must be set before this call, which reads it and may change both it and
    // dOffs.
    SkipMarkerAtCaret(forward, dOffs);
    BuildCaretStops(dOffs - 2);
}

void TDVEditDVData::MoveCaretInItem(int itemNo, int offs, bool forward)
{
    // Word steps count characters; the caret stands between character clusters only.
    offs = SnapToCharBoundary(GetItemTextRaw(itemNo), itemNo, offs, forward);
    // A stop of the caret's line keeps the caret on that line where a wrap gives the position two places.
    for (int stop = 0; stop < CaretStops.Count(); ++stop) {
        int stopItemNo = 0;
        int stopOffs = 0;
        // At a wrap, the end of one line and the start of the next are the same item position.
        // Comparing item positions finds the place on the present line, where a fresh lookup could
        // pick the other one.
        CaretItemPosition(*CaretStops.GetItem(stop), stopItemNo, stopOffs);
        if (stopItemNo == itemNo && stopOffs == offs) {
            CaretStop = stop;
            CaretDrawIndex = CaretStops.GetItem(stop)->StopDrawIndex;
            return;
        }
    }
    PlaceCaretAtItem(itemNo, offs, forward);
}

void TDVEditDVData::SkipMarkerAtCaret(bool forward, int &offs)
{
    if (GetDrawItemStyle(CaretDrawIndex) != dvsListMarker)
        return;
    // On draw item 0 there is nothing to go back to, so even a backward move goes forward. A
    // marker that is the only draw item keeps the caret.
    if ((CaretDrawIndex == 0 || forward) && CaretDrawIndex + 1 < DrawItemCount()) {
        ++CaretDrawIndex;
        offs = GetDrawItemStartOffs(CaretDrawIndex);
    } else if (CaretDrawIndex > 0) {
        --CaretDrawIndex;
        offs = GetDrawItemEndOffs(CaretDrawIndex);
    }
}

bool TDVEditDVData::ExtendsByParagraphs(bool shift)
{
    const TDVStyle *style = GetStyle();
    // All four conditions are needed: a selection inside one paragraph still grows by single steps
    // in paragraph mode.
    return shift && style != nullptr && style->SelectionMode == dvsmParagraph && SelectionHasParaBreak();
}

void TDVEditDVData::CaretItemPosition(const TDVCharPos &stop, int &itemNo, int &offs) const
{
    DrawItem2Item(stop.StopDrawIndex, stop.StopOffset, itemNo, offs);
}

bool TDVEditDVData::CaretToStart(bool wholeDocument)
{
    if (!HasCaretStops())
        return wholeDocument;
    if (wholeDocument) {
        PlaceCaretAtDocumentStart();
    } else {
        CaretStop = 0;
        // CaretDrawIndex has to name the draw item of the chosen stop, so it is set again whenever
        // CaretStop is changed by hand.
        CaretDrawIndex = CurrentCaretStop().StopDrawIndex;
    }
    UpdateCaret(true, false, false);
    return wholeDocument;
}

bool TDVEditDVData::CaretToEnd(bool wholeDocument)
{
    if (!HasCaretStops())
        return wholeDocument;
    if (wholeDocument)
        PlaceCaretAt(DrawItemCount() - 1, GetDrawItemEndOffs(DrawItemCount() - 1));
    // Wanted offsets may match an earlier stop, so the last stop is taken by index. Without
    // wholeDocument this line alone finds the end of the present line.
    CaretStop = CaretStops.Count() - 1;
    CaretDrawIndex = CurrentCaretStop().StopDrawIndex;
    UpdateCaret(true, false, false);
    return wholeDocument;
}

int TDVEditDVData::WordStepsLeft(int itemNo, int charsBefore) const
{
    const QByteArray &text = GetItemTextRaw(itemNo);
    const uint8_t options = GetItemOptions(itemNo);
    int steps = 0;
    for (int j = charsBefore; j >= 1; --j) {
        // Stops at the space before a word. In "ab cd" with charsBefore 5, "d" and "c" count and
        // the space at 3 ends the loop, giving 2. The test on steps lets a caret right after a
        // space cross it instead of staying put.
        if (steps > 0 && IsItemTextSpace(text, j, options) && !IsItemTextSpace(text, j + 1, options))
            break;
        ++steps;
    }
    return steps;
}

int TDVEditDVData::WordStepsRight(int itemNo, int offs) const
{
    const QByteArray &text = GetItemTextRaw(itemNo);
    const uint8_t options = GetItemOptions(itemNo);
    const int length = GetItemTextLength(text, options);
    int steps = 0;
    for (int i = offs; i < length; ++i) {
        // Character numbers start at 1, and i stays below length so that i + 1 is still a
        // character. In "ab cd" from offset 2, "b" counts and the space at 3 ends the loop, giving
        // 1.
        if (IsItemTextSpace(text, i, options) && !IsItemTextSpace(text, i + 1, options))
            break;
        ++steps;
    }
    return steps;
}

bool TDVEditDVData::CaretLeft(bool shift, bool ctrl)
{
    if (!HasCaretStops())
        return false;
    if (ExtendsByParagraphs(shift)) {
        CaretToPrevParaStart();
        return false;
    }
    int itemNo = 0;
    int offs = 0;
    CaretItemPosition(CurrentCaretStop(), itemNo, offs);
    // Offset 1 stands before the first character, so offset 6 in "ab cd" has 5 characters before
    // it.
    const int charsBefore = offs - 1;
    if (ctrl && GetItemStyle(itemNo) >= 0 && charsBefore > 0) {
        // Back to the start of the current or previous word; only spaces separate words.
        MoveCaretInItem(itemNo, offs - WordStepsLeft(itemNo, charsBefore), false);
    } else if (CaretStop == 0) {
        const int first = CurrentCaretStop().StopDrawIndex;
        // True reports that the caret was already at the start of the document and did not move.
        if (first == 0)
            return true;
        if (first - 1 == 0 && GetDrawItemStyle(0) == dvsListMarker)
            return true;
        CaretDrawIndex = first - 1;
        int endOffs = GetDrawItemEndOffs(CaretDrawIndex);
        // The draw item before may be a list marker, which holds no caret; the skip then goes one
        // further back and replaces endOffs with the end offset found there.
        SkipMarkerAtCaret(false, endOffs);
        BuildCaretStops(endOffs - 2);
    } else if (shift || ctrl || !GetItem(itemNo)->TakeCaret(FromRight, 0)) {
        --CaretStop;
    }
    UpdateCaret(true, false, false);
    return false;
}

bool TDVEditDVData::StepCaretRightOverLineEnd()
{
    // The last stop of the line always lies in its last draw item, so the next number begins the
    // following line.
    const int last = CaretStops.GetItem(CaretStops.Count() - 1)->StopDrawIndex;
    if (last == DrawItemCount() - 1)
        return false;
    CaretDrawIndex = last + 1;
    int startOffs = GetDrawItemStartOffs(CaretDrawIndex);
    SkipMarkerAtCaret(true, startOffs);
    BuildCaretStops(startOffs - 2);
    return true;
}

bool TDVEditDVData::CaretRight(bool shift, bool ctrl)
{
    if (!HasCaretStops())
        return false;
    if (ExtendsByParagraphs(shift)) {
        CaretToNextParaEnd();
        return false;
    }
    const bool atLineEnd = CaretStop == CaretStops.Count() - 1;
    if (ctrl) {
        // A first step is made before the word search, so Ctrl can cross from one item or line
        // into the next. From offset 1 in "ab cd" it reaches 2; WordStepsRight gives 1, and the
        // extra 1 passes the space to offset 4, before "c".
        if (!atLineEnd)
            ++CaretStop;
        else if (!StepCaretRightOverLineEnd())
            return true;
        int itemNo = 0;
        int offs = 0;
        CaretItemPosition(CurrentCaretStop(), itemNo, offs);
        // On to the start of the next word. At the end of the item the step already made is the move.
        if (GetItemStyle(itemNo) >= 0 && offs <= GetItemTextLength(GetItemTextRaw(itemNo), GetItemOptions(itemNo)))
            MoveCaretInItem(itemNo, offs + WordStepsRight(itemNo, offs) + 1, true);
    } else if (atLineEnd) {
        if (!StepCaretRightOverLineEnd())
            return true;
    } else {
        // A stop belongs to the draw item it ends, so the item about to be crossed is that of the
        // next stop, not the current one. If that item takes the caret itself, CaretStop stays as
        // it is.
        const int nextItemNo = DrawItem(CaretStops.GetItem(CaretStop + 1)->StopDrawIndex).ItemNo;
        if (shift || !GetItem(nextItemNo)->TakeCaret(FromLeft, 0))
            ++CaretStop;
    }
    UpdateCaret(true, false, false);
    return false;
}

bool TDVEditDVData::MoveCaretToLineAt(int x, int y, bool shift, bool ctrl, int takeDirection)
{
    int dNo = -1;
    int dOffs = 0;
    FindPositionAtPoint(x, y, dNo, dOffs, false);
    // No draw item was found at the point, so the caret keeps its place.
    if (dNo < 0)
        return false;
    // The item is offered the caret only if x really falls within its width, since the search may
    // answer a draw item beside the point. With Shift or Ctrl it is never offered.
    const TDVDrawLineInfo &d = DrawItem(dNo);
    if (d.Left <= x && x <= d.Left + d.Width && !shift && !ctrl &&
        GetItem(d.ItemNo)->TakeCaret(takeDirection, x - d.Left))
        return false;
    PlaceCaretAt(dNo, dOffs);
    UpdateCaret(true, false, false);
    return false;
}

bool TDVEditDVData::CaretUp(bool shift, bool ctrl)
{
    if (!HasCaretStops())
        return false;
    const int first = CaretStops.GetItem(0)->StopDrawIndex;
    // On the first line (a list marker before it counts as part of it).
    const bool firstLine = first == 0 || (first == 1 && GetDrawItemStyle(0) == dvsListMarker);
    if (firstLine) {
        if (!shift || CaretStop == 0) {
            // The caret has nowhere higher to go, but the top of the document is still scrolled
            // into view. With Shift, the caret first goes to the start of the line.
            ScrollTo(0, true);
        } else {
            CaretStop = 0;
            UpdateCaret(true, false, false);
        }
        return true;
    }
    if (ExtendsByParagraphs(shift)) {
        CaretToPrevParaStart();
        return false;
    }
    // A marker just before the first stop belongs to the caret's own line. With first 5 and a
    // marker at 4, the line above ends at 3. The first-line test above guarantees that first - 2
    // is not negative.
    int above = first - 1;
    if (GetDrawItemStyle(above) == dvsListMarker)
        above = first - 2;
    // One pixel below the top of the draw item puts the point inside that line.
    return MoveCaretToLineAt(CurrentCaretStop().StopX, DrawItem(above).Top + 1, shift, ctrl, FromBelow);
}

bool TDVEditDVData::CaretDown(bool shift, bool ctrl)
{
    if (!HasCaretStops())
        return false;
    const int last = CaretStops.GetItem(CaretStops.Count() - 1)->StopDrawIndex;
    if (last == DrawItemCount() - 1) {
        if (!shift || CaretStop == CaretStops.Count() - 1) {
            ScrollTo(DocumentHeight, true);
        } else {
            CaretStop = CaretStops.Count() - 1;
            UpdateCaret(true, false, false);
        }
        return true;
    }
    if (ExtendsByParagraphs(shift)) {
        CaretToNextParaEnd();
        return false;
    }
    return MoveCaretToLineAt(CurrentCaretStop().StopX, DrawItem(last + 1).Top + 1, shift, ctrl, FromAbove);
}

void TDVEditDVData::CaretPageUp()
{
    if (!HasCaretStops())
        return;
    const int x = CurrentCaretStop().StopX;
    const int height = GetHeight();
    // A window without height still steps, so that the search ends.
    const int step = std::max(height / 2, 1);
    // The search starts three quarters of a window above the view and goes up by half windows:
    // offset 1000 and height 400 try 700, 500, 300 and 100. Only a draw item before the caret's
    // ends it, so the key cannot move the caret down.
    for (int y = GetVOffs() - (3 * height) / 4; y > 0; y -= step) {
        int dNo = -1;
        int dOffs = 0;
        FindPositionAtPoint(x, y, dNo, dOffs, false);
        if (dNo >= 0 && dNo < CaretDrawIndex) {
            PlaceCaretAt(dNo, dOffs);
            UpdateCaret(true, false, false);
            return;
        }
    }
    // Nothing earlier was found on the way up, so the caret goes to the start of the document.
    CaretToStart(true);
}

void TDVEditDVData::CaretPageDown()
{
    if (!HasCaretStops())
        return;
    const int x = CurrentCaretStop().StopX;
    const int height = GetHeight();
    const int step = std::max(height / 2, 1);
    for (int y = GetVOffs() + (3 * height) / 4; y < DocumentHeight; y += step) {
        int dNo = -1;
        int dOffs = 0;
        FindPositionAtPoint(x, y, dNo, dOffs, false);
        if (dNo > CaretDrawIndex) {
            PlaceCaretAt(dNo, dOffs);
            // UpdateCaret is told not to scroll, because the next line brings the top of the
            // caret's draw item into view itself.
            UpdateCaret(false, false, false);
            ScrollTo(DrawItem(CaretDrawIndex).Top, true);
            return;
        }
    }
    CaretToEnd(true);
}

void TDVEditDVData::CaretToPrevParaStart()
{
    if (!HasCaretStops())
        return;
    int dNo = CaretStops.GetItem(0)->StopDrawIndex;
    const auto toParaStart = [&] {
        while (dNo > 0 && !IsDrawItemParaStart(dNo))
            --dNo;
    };
    toParaStart();
    // Stepping back from a paragraph's start lands on the last draw item of the paragraph before.
    // With paragraphs starting at 0 and 4 and the line at 6, dNo goes to 4, 3 and then 0. In the
    // first paragraph it stays at 0.
    if (dNo > 0)
        --dNo;
    toParaStart();
    PlaceCaretAt(dNo, GetDrawItemStartOffs(dNo));
    UpdateCaret(true, false, false);
}

void TDVEditDVData::CaretToNextParaEnd()
{
    if (!HasCaretStops())
        return;
    const int last = DrawItemCount() - 1;
    int dNo = CaretStops.GetItem(CaretStops.Count() - 1)->StopDrawIndex;
    const auto toParaEnd = [&] {
        while (dNo < last && !IsDrawItemParaEnd(dNo))
            ++dNo;
    };
    toParaEnd();
    // Mirrors the move to the previous start: with paragraphs ending at 8 and 12 and the line
    // ending at 5, dNo goes to 8, 9 and then 12. In the last paragraph it stops at the last draw
    // item.
    if (dNo < last)
        ++dNo;
    toParaEnd();
    PlaceCaretAt(dNo, GetDrawItemEndOffs(dNo));
    UpdateCaret(true, false, false);
}

} // namespace dv
