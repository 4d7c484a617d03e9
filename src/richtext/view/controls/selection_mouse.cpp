// Selecting with the mouse by characters, words, paragraphs and whole lines.
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/styles/style_sheet.h"

#include <array>

namespace dv {

namespace {

// The four selection fields, to tell whether an extension changed them.
std::array<int, 4> SelectionFields(const TCustomDVFormattedData &document)
{
    return {document.SelStartDrawItem, document.SelStartOffs, document.SelEndDrawItem, document.SelEndOffs};
}

} // namespace

// Starts a mouse selection at the press point. FindPositionAtPoint gives a negative draw item when
// it finds no place there; the making-selection bit is then cleared, so no drag begins. Otherwise
// the style decides whether the drag goes by lines, by words or paragraphs, or by characters.
void TCustomDVFormattedData::StartMouseSelection(int x, int y, bool shift)
{
    State &= ~dvstLineSelection;
    ReleaseSelectionHolder(nullptr);
    // GetSelStartPos goes through SelectionExists, which can drop an empty selection, so the
    // anchor must be read here, after the holder is released and before the end moves.
    GetSelStartPos(SelStartDrawItem, SelStartOffs);
    int dNo = -1;
    int dOffs = -1;
    FindPositionAtPoint(x, y, dNo, dOffs, false);
    SelEndDrawItem = dNo;
    SelEndOffs = dOffs;
    // With Shift the old anchor stays and just the end moves to the press; when there is no
    // anchor, Shift or not, the press sets both ends.
    if (!shift || SelStartDrawItem < 0) {
        SelStartDrawItem = dNo;
        SelStartOffs = dOffs;
    }
    const TDVStyle *style = GetStyle();
    if (dNo < 0) {
        State &= ~dvstMakingSelection;
    } else {
        State |= dvstMakingSelection;
        Interaction().SelectingInfo.reset();
        // Line selection needs a press left of the left margin without Shift, in a document that
        // is not right to left, and a style with a line cursor other than -1.
        if (style != nullptr && style->LineSelectCursor != -1 && GetBiDiMode() != dvbdRightToLeft &&
            x < GetLeftMargin() && !shift) {
            State |= dvstLineSelection;
            ExpandSelectionToLines(true);
        } else if (style != nullptr && style->SelectionMode != dvsmChar) {
            // ExtendSelectionToPoint takes the presence of this object as the sign to snap; in
            // character mode it stays null and the end simply follows the pointer.
            Interaction().SelectingInfo = std::make_unique<TDVSelectingInfo>();
            TDVSelectingInfo &info = *Interaction().SelectingInfo;
            info.DrawItemSOffs = SelStartOffs;
            info.DrawItemEOffs = SelStartOffs;
            info.DrawItemSNo = SelStartDrawItem;
            if (style->SelectionMode == dvsmParagraph) {
                info.InitE(dvsesParaMode);
                // The old anchor was kept, so the selection may already cross a paragraph break at
                // the press and is widened at once rather than at the first move.
                if (shift)
                    ExtendSelectionToPoint(x, y);
            } else if (IsPositionInWord(SelStartDrawItem, SelStartOffs)) {
                // GetWordBounds returns the end first and the start second, hence Offs2 before
                // Offs1. InitE copies these bounds to the end word, so it must come after this
                // call.
                GetWordBounds(SelStartDrawItem, SelStartOffs, info.DrawItemSWordOffs2, info.DrawItemSWordOffs1);
                info.InitE(dvsesInWord);
            } else {
                // No word surrounds the press, so the anchor stays exactly there for the whole
                // drag; the free start state skips both branches that would move it.
                info.InitE(dvsesFree);
            }
        }
    }
    SelectionChanged(true);
    InvalidateDocView();
}

// Moves the end of the selection to the point and snaps it by the state in SelectingInfo. The
// result tells whether one of the four selection fields changed.
bool TCustomDVFormattedData::ExtendSelectionToPoint(int x, int y)
{
    const std::array<int, 4> before = SelectionFields(*this);
    int dNo = -1;
    int dOffs = -1;
    FindPositionAtPoint(x, y, dNo, dOffs, false);
    if (TDVSelectingInfo *info = Interaction().SelectingInfo.get()) {
        if (info->SWordState == dvsesParaMode) {
            info->DrawItemENo = dNo;
            info->DrawItemEOffs = dOffs;
            // The previous call may have moved the anchor to a paragraph edge, so the press
            // position is put back first. A drag that returns to its first paragraph thus shrinks
            // to the exact characters again.
            SelStartDrawItem = info->DrawItemSNo;
            SelStartOffs = info->DrawItemSOffs;
            SelEndDrawItem = dNo;
            SelEndOffs = dOffs;
            ExpandSelectionToParagraphs(true);
            return SelectionFields(*this) != before;
        }
        bool snap = true;
        if (info->SWordState == dvsesWordWise) {
            if (info->IsInSWord(dNo, dOffs)) {
                // Back in the first word: the anchor returns to the exact press position.
                SelStartOffs = info->DrawItemSOffs;
                info->SWordState = dvsesFree;
                snap = false;
            }
        } else if (info->SWordState == dvsesInWord) {
            // The anchor jumps to the far edge of its word, so the first word stays selected whole
            // in either direction. With a word from 5 to 9 pressed at 7, dragging before 5 puts
            // the anchor at 9, and dragging past 9 puts it at 5.
            if (info->IsAboveSWord(dNo, dOffs)) {
                info->SWordState = dvsesWordWise;
                SelStartOffs = info->DrawItemSWordOffs2;
            } else if (info->IsBelowSWord(dNo, dOffs)) {
                info->SWordState = dvsesWordWise;
                SelStartOffs = info->DrawItemSWordOffs1;
            } else {
                snap = false;
            }
        }
        if (snap) {
            if (dNo >= 0 && IsPositionInWord(dNo, dOffs)) {
                int wordEnd = 0;
                int wordStart = 0;
                GetWordBounds(dNo, dOffs, wordEnd, wordStart);
                if (dNo == info->DrawItemENo && !info->AreWordsChanged(wordStart, wordEnd)) {
                    if (info->EWordState != dvsesInWord) {
                        // Once released, the end goes on character by character until the pointer
                        // reaches another word, where the state is set back below.
                        snap = info->EWordState != dvsesFree;
                    } else if ((info->IsAboveSWord(dNo, dOffs) && dOffs > info->DrawItemEOffs) ||
                               (info->IsBelowSWord(dNo, dOffs) && dOffs < info->DrawItemEOffs)) {
                        // Moving back towards the anchor inside the end word releases it to characters.
                        info->EWordState = dvsesFree;
                        // Within one draw item, with the anchor before an end word from 20 to 26:
                        // a pointer at 24 selects up to 26, and moving back to 22 ends the
                        // selection at 22.
                        snap = false;
                    } else {
                        info->DrawItemEOffs = dOffs;
                    }
                } else {
                    info->EWordState = dvsesInWord;
                    info->DrawItemEWordOffs1 = wordStart;
                    info->DrawItemEWordOffs2 = wordEnd;
                    info->DrawItemEOffs = dOffs;
                }
                if (snap) {
                    if (info->IsAboveSWord(dNo, dOffs))
                        dOffs = wordStart;
                    else if (info->IsBelowSWord(dNo, dOffs))
                        dOffs = wordEnd;
                }
            } else {
                // Bounds of -1 match no real word, so the next word the pointer enters counts as
                // new and snaps again.
                info->EWordState = dvsesInWord;
                info->DrawItemEWordOffs1 = -1;
                info->DrawItemEWordOffs2 = -1;
            }
        }
    }
    SelEndDrawItem = dNo;
    SelEndOffs = dOffs;
    // The pointer at the other showing of the anchor's place selects nothing: the end joins the anchor.
    if (IsOnePlace(SelStartDrawItem, SelStartOffs, dNo, dOffs)) {
        SelEndDrawItem = SelStartDrawItem;
        SelEndOffs = SelStartOffs;
    }
    return SelectionFields(*this) != before;
}

bool TCustomDVFormattedData::ExtendLineSelection(int x, int y)
{
    const std::array<int, 4> before = SelectionFields(*this);
    FindPositionAtPoint(x, y, SelEndDrawItem, SelEndOffs, false);
    ExpandSelectionToLines(false);
    const TDVStyle *style = GetStyle();
    if (style != nullptr && style->SelectionMode == dvsmParagraph)
        ExpandSelectionToParagraphs(true);
    return SelectionFields(*this) != before;
}

// Widens both ends to whole lines and keeps the direction. With collapseFirst the end joins the
// anchor's draw item, which selects just the anchor's line.
void TCustomDVFormattedData::ExpandSelectionToLines(bool collapseFirst)
{
    if (SelStartDrawItem < 0)
        return;
    if (collapseFirst)
        SelEndDrawItem = SelStartDrawItem;
    if (SelEndDrawItem < 0)
        return;
    int anchorFirst = 0, anchorLast = 0, endFirst = 0, endLast = 0;
    GetLineBounds(SelStartDrawItem, anchorFirst, anchorLast);
    GetLineBounds(SelEndDrawItem, endFirst, endLast);
    // After a collapse SelEndOffs still holds its old value, so the direction is not asked for and
    // the line is selected forwards.
    if (collapseFirst || IsSelectionForward()) {
        SelStartDrawItem = anchorFirst;
        SelStartOffs = GetDrawItemStartOffs(anchorFirst);
        SelEndDrawItem = endLast;
        SelEndOffs = GetDrawItemEndOffs(endLast);
    } else {
        // For a backward selection the anchor takes the end of its line and the moving end the
        // start of its own, so the anchor's line stays included.
        SelStartDrawItem = anchorLast;
        SelStartOffs = GetDrawItemEndOffs(anchorLast);
        SelEndDrawItem = endFirst;
        SelEndOffs = GetDrawItemStartOffs(endFirst);
    }
}

// Widens a selection that is not empty to whole paragraphs and tells whether it did so. With
// onlyWhenCrossing, a selection inside one paragraph is left alone.
bool TCustomDVFormattedData::ExpandSelectionToParagraphs(bool onlyWhenCrossing)
{
    if (SelStartDrawItem < 0 || SelEndDrawItem < 0 ||
        (SelStartDrawItem == SelEndDrawItem && SelStartOffs == SelEndOffs))
        return false;
    if (onlyWhenCrossing && !SelectionHasParaBreak())
        return false;
    const bool forward = IsSelectionForward();
    // The references name the two ends by document order, so the loops can widen outwards while
    // anchor and moving end keep their roles.
    int &lowerDNo = forward ? SelStartDrawItem : SelEndDrawItem;
    int &lowerOffs = forward ? SelStartOffs : SelEndOffs;
    int &upperDNo = forward ? SelEndDrawItem : SelStartDrawItem;
    int &upperOffs = forward ? SelEndOffs : SelStartOffs;
    // Both walks rely on a paragraph start at or before the lower draw item and a paragraph end at
    // or after the upper one; they have no other stop.
    while (!IsDrawItemParaStart(lowerDNo))
        --lowerDNo;
    lowerOffs = GetDrawItemStartOffs(lowerDNo);
    while (!IsDrawItemParaEnd(upperDNo))
        ++upperDNo;
    upperOffs = GetDrawItemEndOffs(upperDNo);
    return true;
}

} // namespace dv
