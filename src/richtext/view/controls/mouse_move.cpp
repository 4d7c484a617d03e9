// Following the mouse over a formatted document: selection extension, the line-select zone, hyperlinks
// lighting up, item hints and the cursor.
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_data.h"

#include "base/code_page.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/style_sheet.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace dv {

namespace {

// The rectangle is half-open: with Left 10 and Width 5 it holds x from 10 to 14, so links that
// touch don't both match. With inclusive set, the right and bottom edges count too, and x = 15
// also matches.
bool Contains(const TDVJumpInfo &jump, int x, int y, bool inclusive)
{
    const int extra = inclusive ? 1 : 0;
    return x >= jump.Left && y >= jump.Top && x < jump.Left + jump.Width + extra && y < jump.Top + jump.Height + extra;
}

} // namespace

// Takes window coordinates, while the jump rectangles are in document coordinates, so the scroll
// offset is added first. A negative id accepts any link; otherwise only rectangles of that id are
// tested. Where rectangles overlap, the one earliest in the list wins.
TDVJumpInfo *TCustomDVFormattedData::JumpAtPoint(int x, int y, bool inclusive, int id)
{
    const int docX = x + GetScrollX();
    const int docY = y + GetScrollY();
    const TDVJumpList &jumps = std::as_const(*this).Interaction().JumpList;
    for (int i = 0; i < jumps.Count(); ++i) {
        TDVJumpInfo *jump = jumps.Items(i);
        if ((id < 0 || jump->Id == id) && Contains(*jump, docX, docY, inclusive))
            return jump;
    }
    return nullptr;
}

void TCustomDVFormattedData::UpdateHotDrawItem(int x, int y)
{
    TDVInteractionState &mouse = Interaction();
    // While an item has captured the mouse, it stays the hot one even when the pointer leaves its
    // rectangle.
    if (mouse.CaptureItem != nullptr)
        return;
    const int docX = x + GetScrollX();
    const int docY = y + GetScrollY();
    // The search is skipped while the pointer stays within the current item. The range check
    // matters because the stored index may no longer fit the list of draw items.
    if (mouse.HotDrawItemNo >= 0 && mouse.HotDrawItemNo < DrawItemCount()) {
        const TDVDrawLineInfo &d = DrawItem(mouse.HotDrawItemNo);
        if (docX >= d.Left && docX < d.Left + d.Width && docY >= d.Top && docY < d.Top + d.Height)
            return;
    }
    mouse.HotDrawItemNo = FindDrawItemAtPoint(docX, docY);
}

void TCustomDVFormattedData::RefreshDocView()
{
    // repaint() draws before it returns, unlike update(), so a growing selection keeps up with the
    // pointer.
    if (QWidget *window = ControlWindow())
        window->repaint();
}

void TCustomDVFormattedData::InvalidateJump(int id)
{
    const TDVStyle *style = GetStyle();
    if (style != nullptr && style->FullRedraw) {
        InvalidateDocView();
        return;
    }
    constexpr int grow = 5;
    // The loop doesn't stop at the first match, since several rectangles may share one id and all
    // must be redrawn. Each is grown by 5 pixels a side: Left 100, scroll 20 and Width 30 give 75
    // to 115 in the window.
    for (int i = 0; i < Interaction().JumpList.Count(); ++i) {
        const TDVJumpInfo &jump = *Interaction().JumpList.Items(i);
        if (jump.Id != id)
            continue;
        const int left = jump.Left - GetScrollX() - grow;
        const int top = jump.Top - GetScrollY() - grow;
        InvalidateClientRect({left, top, left + jump.Width + 2 * grow, top + jump.Height + 2 * grow});
    }
}

void TCustomDVFormattedData::MouseLeave()
{
    if ((GetDocumentFlags() & dvflUseJumps) == 0)
        return;
    // The lit link's id is kept by the document that CaptureData points to, which may not be this
    // one. It is read before ReleaseCapture so that the redraw below doesn't depend on what the
    // release leaves behind.
    const TCustomDVFormattedData *lit = std::as_const(*this).Interaction().CaptureData;
    const int litId = lit != nullptr ? std::as_const(*lit).Interaction().HotJumpId : -1;
    ReleaseCapture();
    if (litId >= 0)
        InvalidateJump(litId);
}

void TCustomDVFormattedData::ShowItemHint(TCustomDVData *document, int itemNo)
{
    if ((GetOptions() & dvoShowItemHints) == 0)
        return;
    TCustomDVData *root = GetAbsoluteRootData();
    auto *control = qobject_cast<QWidget *>(root->GetParentControl());
    if (control == nullptr)
        return;
    // With no document the text stays empty, which takes the path below that removes the current
    // hint.
    QByteArray text;
    if (document != nullptr)
        root->GetItemHint(document, itemNo, QByteArray(), text);
    const TDVStyle *style = GetStyle();
    const QString hint = bv::CodePageToWide(text, style != nullptr ? static_cast<int>(style->DefCodePage) : 0);
    if (hint.isEmpty()) {
        control->setToolTip(QString());
        // Clearing the tooltip text alone would leave a hint that is already on screen, so it is
        // hidden as well.
        QToolTip::hideText();
    } else if (hint != control->toolTip()) {
        control->setToolTip(hint);
        QToolTip::showText(QCursor::pos(), hint, control);
    }
}

bool TCustomDVFormattedData::ExtendMouseSelection(int x, int y)
{
    // Clamping happens in window coordinates, before scrolling is added: with width 200 and scroll
    // 40, x = 250 becomes 200 and then 240. The inner max keeps the upper bound from going below
    // 0, which std::clamp doesn't allow.
    if ((GetDocumentFlags() & dvflNoSelectionClamp) == 0) {
        x = std::clamp(x, 0, std::max(0, GetWidth()));
        y = std::clamp(y, 0, std::max(0, GetHeight()));
    }
    const int docX = x + GetScrollX();
    const int docY = y + GetScrollY();
    if ((State & dvstLineSelection) != 0)
        return ExtendLineSelection(docX, docY);
    return ExtendSelectionToPoint(docX, docY);
}

// Returns true when the pointer is over a link, which tells MouseMove to leave out the ordinary
// item tracking. CaptureData here names the document that owns the lit link, and that document's
// HotJumpId says which link it is.
bool TCustomDVFormattedData::TrackJumps(int shift, int x, int y)
{
    TDVJumpInfo *jump = JumpAtPoint(x, y, false);
    TDVInteractionState &mouse = Interaction();
    if (jump == nullptr) {
        if (TCustomDVFormattedData *lit = mouse.CaptureData) {
            const int litId = lit->Interaction().HotJumpId;
            // The hover flag goes before the redraw is requested, and the id is reset only after
            // it has been used to find the rectangles.
            lit->State &= ~dvstDrawHover;
            InvalidateJump(litId);
            lit->Interaction().HotJumpId = -1;
            mouse.CaptureData = nullptr;
            DoDVMouseMove(-1);
        }
        return false;
    }
    SetControlCursor(jump->Cursor);
    const int id = jump->Id;
    TCustomDVFormattedData *lit = mouse.CaptureData;
    // Moves within the same link send no further notification.
    if (lit == nullptr || lit->Interaction().HotJumpId != id)
        DoDVMouseMove(FirstJumpNo + id);
    // This must run before HotJumpId is overwritten below: when both links belong to one document,
    // the old id would be lost and its rectangles would stay drawn as lit.
    if (lit != nullptr && (lit->State & dvstDrawHover) != 0 && lit->Interaction().HotJumpId != id) {
        lit->State &= ~dvstDrawHover;
        InvalidateJump(lit->Interaction().HotJumpId);
    }
    TCustomDVFormattedData *owner = jump->Document != nullptr ? jump->Document : this;
    mouse.CaptureData = owner;
    owner->Interaction().HotJumpId = id;
    // Without a valid draw item the link still counts as hit, but gets no hint, item event or
    // hover drawing.
    if (jump->DrawItemNo < 0 || jump->DrawItemNo >= owner->DrawItemCount())
        return true;
    const int itemNo = owner->DrawItem(jump->DrawItemNo).ItemNo;
    TCustomDVItemInfo *item = owner->GetItem(itemNo);
    ShowItemHint(owner, itemNo);
    item->MouseMove(shift, x + GetScrollX() - jump->Left, y + GetScrollY() - jump->Top, itemNo, owner);
    // The flag makes this a one-time redraw on entry, and only for items that look different when
    // hot.
    if ((owner->State & dvstDrawHover) == 0 && item->GetBoolPropertyEx(dvbpHotColdJump, GetStyle())) {
        owner->State |= dvstDrawHover;
        InvalidateJump(id);
    }
    return true;
}

void TCustomDVFormattedData::TrackHotItem(int shift, int x, int y)
{
    UpdateHotDrawItem(x, y);
    if (Interaction().HotDrawItemNo < 0 || Interaction().HotDrawItemNo >= DrawItemCount()) {
        ShowItemHint(nullptr, -1);
        SetControlCursor(GetNormalCursor());
        return;
    }
    const TDVDrawLineInfo &d = DrawItem(Interaction().HotDrawItemNo);
    const int itemNo = d.ItemNo;
    ShowItemHint(this, itemNo);
    const int docX = x + GetScrollX();
    const int docY = y + GetScrollY();
    // When the item answers true, the cursor is left as it is.
    if (GetItem(itemNo)->MouseMove(shift, docX - d.Left, docY - d.Top, itemNo, this))
        return;
    TCursor cursor = GetNormalCursor();
    // Over a selection that can be dragged the arrow replaces the normal cursor, except with Shift
    // held. The -1 start values make a failed position lookup count as outside the selection.
    if ((shift & ssShift) == 0 && CanStartDrag()) {
        int dNo = -1;
        int dOffs = -1;
        FindPositionAtPoint(docX, docY, dNo, dOffs, true);
        if (dNo >= 0 && IsPositionInSelection(dNo, dOffs))
            cursor = crArrow;
    }
    SetControlCursor(cursor);
}

void TCustomDVFormattedData::MouseMove(int shift, int x, int y)
{
    const TDVStyle *style = GetStyle();
    if (style == nullptr)
        return;
    // The left button is already up although selecting is still marked as active, so the selection
    // ends here instead of following a pointer with no button held.
    if ((State & dvstMakingSelection) != 0 && (shift & ssLeft) == 0) {
        State &= ~dvstMakingSelection;
        Interaction().SelectingInfo.reset();
    }
    // Each path from here on ends with MoveXorFeedback, after selection and link redraws have been
    // requested.
    HideXorFeedback();
    if (Interaction().CaptureItem == nullptr) {
        if ((State & dvstMakingSelection) != 0 && ExtendMouseSelection(x, y)) {
            SelectionChanged((State & dvstLineSelection) == 0);
            RefreshDocView();
        }
        // The zone is measured in document coordinates, so it scrolls away with the margin: x = 5
        // with scroll 30 is 35, outside a margin of 20. A LineSelectCursor of -1 turns it off.
        // Inside the zone, links and item hints aren't tracked.
        const bool lineSelectZone = style->LineSelectCursor != -1 && (State & dvstMakingSelection) == 0 &&
                                    GetBiDiMode() != dvbdRightToLeft && x + GetScrollX() < GetLeftMargin() &&
                                    (GetOptions() & dvoAllowSelection) != 0;
        if (lineSelectZone) {
            SetControlCursor(style->LineSelectCursor);
            MoveXorFeedback(x, y);
            return;
        }
        if ((GetDocumentFlags() & dvflUseJumps) != 0 && TrackJumps(shift, x, y)) {
            MoveXorFeedback(x, y);
            return;
        }
    }
    TrackHotItem(shift, x, y);
    MoveXorFeedback(x, y);
}

} // namespace dv
