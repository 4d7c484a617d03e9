// Presses, releases and double clicks on a formatted document: focus, item hooks, the start and end of a
// mouse selection, hyperlinks firing, right clicks and word selection.
#include "richtext/view/controls/control_data.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/controls/view_options.h"
#include "richtext/view/format/formatted_data.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"

#include <QCoreApplication>
#include <QWidget>

namespace dv {

namespace {

// Whether draw-item position (dNo, dOffs) lies before position (otherNo, otherOffs).
bool IsBefore(int dNo, int dOffs, int otherNo, int otherOffs)
{
    return dNo < otherNo || (dNo == otherNo && dOffs < otherOffs);
}

} // namespace

void TCustomDVFormattedData::FocusControl()
{
    // Takes the control of the root document, so a click inside a nested document focuses the
    // widget around it all.
    if (auto *control = qobject_cast<QWidget *>(GetAbsoluteRootData()->GetParentControl()))
        control->setFocus(Qt::MouseFocusReason);
}

// x and y are relative to the visible area; adding the scroll position gives document coordinates.
// The press goes to the item under the point first, then to the view's handler, and starts a drag
// or a selection if neither the item nor an editor has taken it.
void TCustomDVFormattedData::MouseDown(int button, int shift, int x, int y)
{
    BeginSelectionChange();
    UpdateHotDrawItem(x, y);
    // Remembered separately because the hot draw item follows the mouse while the pressed one does
    // not.
    Interaction().PressedDrawItemNo = Interaction().HotDrawItemNo;
    const bool dbl = (shift & ssDouble) != 0;
    const int docX = x + GetScrollX();
    const int docY = y + GetScrollY();
    int itemNo = -1;
    if (Interaction().HotDrawItemNo < 0 || Interaction().HotDrawItemNo >= DrawItemCount()) {
        DestroyInplaceEditor();
        if (!dbl)
            FocusControl();
    } else {
        const TDVDrawLineInfo &d = DrawItem(Interaction().HotDrawItemNo);
        itemNo = d.ItemNo;
        TCustomDVItemInfo *item = GetItem(itemNo);
        // The item that holds the selection, or the chosen one, keeps it when pressed; a press on
        // another item takes it away.
        if (item != SelectionHolder && item != GetChosenItem()) {
            ReleaseSelectionHolder(nullptr);
            if (!dbl)
                FocusControl();
        }
        // An open editor survives a press on the item that owns it.
        if (QWidget *editor = GetInplaceEditor(); editor != nullptr && !item->OwnsInplaceEditor(editor)) {
            DestroyInplaceEditor();
            if (!dbl)
                FocusControl();
        }
        // Items work in coordinates relative to their draw item: x 30 with scroll 100 and Left 90
        // becomes 40.
        item->MouseDown(button, shift, docX - d.Left, docY - d.Top, itemNo, this);
    }
    // Asked again after the item's own handler, which may have opened an editor; the view's event
    // is then left out.
    if (GetInplaceEditor() == nullptr && IsDVMouseDownAssigned())
        DoDVMouseDown(button, shift, itemNo, x, y);
    // The handlers above may have changed the document: the hot draw item is checked again.
    if (Interaction().HotDrawItemNo >= DrawItemCount())
        Interaction().HotDrawItemNo = -1;
    if (button == mbLeft && GetInplaceEditor() == nullptr) {
        const TDVJumpInfo *jump = JumpAtPoint(x, y, true);
        // MouseUp follows a link if it is released on the same id, so the id is kept from the
        // press, with -1 for no link.
        Interaction().PressedJumpId = jump != nullptr ? jump->Id : -1;
    }
    // The item or its editor now handles the mouse. The selection collapses to offset 1 of the
    // pressed draw item and no text selection begins.
    if (Interaction().CaptureItem != nullptr || GetInplaceEditor() != nullptr) {
        if (Interaction().HotDrawItemNo >= 0) {
            SelStartDrawItem = SelEndDrawItem = Interaction().HotDrawItemNo;
            SelStartOffs = SelEndOffs = 1;
            SelectionChanged(true);
        }
        return;
    }
    TCustomDVFormattedData *outermost = FormattedOutermost();
    if (outermost == nullptr)
        outermost = this;
    // A press after a word was selected by double click must not replace that selection, and while
    // a drag start is pending no second one is begun. The drag state sits in the outermost
    // document because its control receives the drag event.
    if (button != mbLeft || (State & dvstDblClickedWord) != 0 || (outermost->State & dvstDragStartPending) != 0)
        return;
    const TDVOptions options = GetOptions();
    if ((options & dvoSingleClick) != 0 && IsDVDblClickAssigned()) {
        QByteArray word;
        TCustomDVData *document = nullptr;
        int offs = 0, wordItemNo = -1, styleNo = 0;
        // With dvoSingleClick the double click event is raised by a single press; DblClick
        // therefore leaves it out when it does not select a word.
        if (GetWordAt(x, y, word, document, offs, wordItemNo, styleNo))
            DoDVDblClick(word, styleNo);
    }
    if ((options & dvoAllowSelection) == 0 || (shift & ssLeft) == 0)
        return;
    State &= ~dvstLineSelection;
    ReleaseSelectionHolder(nullptr);
    int dNo = -1;
    int dOffs = -1;
    FindPositionAtPoint(docX, docY, dNo, dOffs, false);
    // Pressing inside the existing selection may begin a drag of it. Shift, or a point left of the
    // margin, means selecting instead.
    const bool dragSelection = (shift & ssShift) == 0 && docX >= GetLeftMargin() &&
                               (outermost->State & dvstDragNoButtonDownYet) == 0 && dNo >= 0 &&
                               IsPositionInSelection(dNo, dOffs) && CanStartDrag();
    if (dragSelection) {
        outermost->State |= dvstDragStartPending;
        // Posted rather than started here, so the press is completely handled before the drag
        // begins.
        if (QObject *control = outermost->GetParentControl())
            QCoreApplication::postEvent(control, new QEvent(DragStartEventType));
        return;
    }
    StartMouseSelection(docX, docY, (shift & ssShift) != 0);
}

void TCustomDVFormattedData::MouseUp(int button, int shift, int x, int y)
{
    // Taken before anything below changes the selection. It later keeps a release that ends a drag
    // selection from moving the focus or following a link.
    const bool hadSelection = SelectionExists(true, true);
    const int docX = x + GetScrollX();
    const int docY = y + GetScrollY();
    if (Interaction().CaptureItem == nullptr) {
        State &= ~dvstDblClickedWord;
        if ((State & dvstMakingSelection) != 0 && button == mbLeft) {
            // Takes in the release point while the selecting state is still on; the flags and
            // SelectingInfo go afterwards.
            ExtendMouseSelection(x, y);
            State &= ~(dvstMakingSelection | dvstLineSelection);
            Interaction().SelectingInfo.reset();
            UpdateHotDrawItem(x, y);
            // A click selects a picture it hits; a Shift+click extends the selection instead.
            if ((shift & ssShift) == 0)
                ClickItemSelect();
            SelectionChanged(true);
            InvalidateDocView();
            DoSelect();
        }
        if ((GetOptions() & dvoRClickDeselects) != 0 && button == mbRight) {
            int dNo = -1;
            int dOffs = -1;
            FindPositionAtPoint(docX, docY, dNo, dOffs, false);
            int sNo = -1, eNo = -1, sOffs = 0, eOffs = 0;
            GetSelectionBounds(sNo, eNo, sOffs, eOffs, true);
            // A right click outside the selection collapses it to the clicked position. The
            // comparison is strict, so the two ends count as inside: with a selection from offset
            // 3 to 8 of draw item 2, offset 8 keeps it and 9 does not.
            if (dNo >= 0 && (IsBefore(dNo, dOffs, sNo, sOffs) || IsBefore(eNo, eOffs, dNo, dOffs))) {
                SelStartDrawItem = SelEndDrawItem = dNo;
                SelStartOffs = SelEndOffs = dOffs;
                SelectionChanged(true);
                RefreshDocView();
                DoSelect();
            }
        }
    }
    // Looked up once more, since the selection handling above may have changed what lies under the
    // mouse.
    UpdateHotDrawItem(x, y);
    int itemNo = -1;
    TCustomDVItemInfo *item = nullptr;
    if (Interaction().HotDrawItemNo >= 0 && Interaction().HotDrawItemNo < DrawItemCount()) {
        const TDVDrawLineInfo &d = DrawItem(Interaction().HotDrawItemNo);
        itemNo = d.ItemNo;
        item = GetItem(itemNo);
        item->MouseUp(button, shift, docX - d.Left, docY - d.Top, itemNo, this);
    }
    // An item that still holds the capture after its own MouseUp goes on with its mouse action, so
    // focus, view events and links are skipped.
    if (Interaction().CaptureItem != nullptr)
        return;
    if (!hadSelection && (button == mbLeft || button == mbRight) && item != nullptr &&
        item->GetBoolPropertyEx(dvbpAllowsFocus, GetStyle())) {
        auto *root = dynamic_cast<TDVControlData *>(GetAbsoluteRootData());
        // A document nested in the root's items (a table cell) passes the focus on to the item that holds it;
        // an editor inside the control (a cell editor) is left alone.
        const bool nested = root != this && dynamic_cast<TDVControlData *>(this) == nullptr;
        if (root != nullptr && root->TabNavigation != dvtnNone && (root == this || nested)) {
            // The root records the focused item directly with itself as the document; a nested
            // document calls its own overload with the item number.
            if (root == this)
                root->SetFocusedItemNo(itemNo, this, itemNo);
            else
                SetFocusedItemNo(itemNo);
            item->Focus();
        }
    }
    // itemNo is -1 when the release hit no item.
    if (IsDVMouseUpAssigned())
        DoDVMouseUp(button, shift, itemNo, x, y);
    if (button == mbRight && IsDVRightClickAssigned()) {
        QByteArray word;
        TCustomDVData *document = nullptr;
        int offs = 0, wordItemNo = -1, styleNo = 0;
        if (GetWordAt(x, y, word, document, offs, wordItemNo, styleNo)) {
            const bv::platform::TPoint screen = ClientToScreen({x, y});
            DoDVRightClick(word, styleNo, screen.X, screen.Y);
        }
    }
    // The link has to be the one that was pressed, and no selection may have existed at the
    // release, so dragging across a link selects text and does not follow it.
    if (button == mbLeft && Interaction().PressedJumpId >= 0 && IsJumpAssigned() && !hadSelection) {
        if (const TDVJumpInfo *jump = JumpAtPoint(x, y, true, Interaction().PressedJumpId)) {
            // Cleared before the handler is called, so the press cannot fire a second time from
            // inside it.
            Interaction().PressedJumpId = -1;
            // Ids count within this document and FirstJumpNo shifts them to the number reported:
            // with 100, id 2 is reported as 102.
            DoJump(FirstJumpNo + jump->Id);
        } else {
            Interaction().PressedJumpId = -1;
            Interaction().PressedDrawItemNo = -1;
        }
    }
}

void TCustomDVFormattedData::DblClick(int x, int y)
{
    const TDVOptions options = GetOptions();
    const bool selectsWord = (options & dvoDblClickSelectsWord) != 0;
    // Under dvoSingleClick the event was already raised by MouseDown.
    const bool reports = IsDVDblClickAssigned() && (options & dvoSingleClick) == 0;
    if (!selectsWord && !reports)
        return;
    QByteArray word;
    TCustomDVData *document = nullptr;
    int offs = 0, itemNo = -1, styleNo = 0;
    // The word may lie in a nested document; document, itemNo and offs then refer to that one,
    // which is why the selection is made through inner.
    if (!GetWordAt(x, y, word, document, offs, itemNo, styleNo))
        return;
    auto *inner = dynamic_cast<TCustomDVFormattedData *>(document);
    // Without word selection, or without a formatted document to select in, the double click is
    // merely reported.
    if (!selectsWord || (options & dvoAllowSelection) == 0 || inner == nullptr) {
        if (IsDVDblClickAssigned())
            DoDVDblClick(word, styleNo);
        return;
    }
    if (styleNo < 0) {
        // A non-text item is selected as a whole, from offset 0 before it to 1 after it.
        inner->SelectInDocument(itemNo, 0, itemNo, 1);
    } else {
        // offs is the character under the point; the word starts after the previous delimiter.
        const uint8_t itemOptions = inner->GetItemOptions(itemNo);
        const QByteArray &itemText = inner->GetItemTextRaw(itemNo);
        int first = offs;
        if (!word.isEmpty())
            while (first > 1 && !inner->IsDelimiterAt(itemText, first - 1, itemOptions))
                --first;
        // Words of Unicode items come as raw bytes, two to a character, so 6 bytes make a length
        // of 3.
        const int length = IsUnicodeItem(itemOptions) ? word.size() / 2 : word.size();
        // A word that begins or ends with a combining mark takes in the whole cluster of that mark.
        const int last = inner->SnapToCharBoundary(itemText, itemNo, first + length, true);
        first = inner->SnapToCharBoundary(itemText, itemNo, first, false);
        inner->SelectInDocument(itemNo, first, itemNo, last);
    }
    // Keeps a following press in MouseDown from starting a new selection over the word; MouseUp
    // takes the flag off again.
    inner->State |= dvstDblClickedWord;
    inner->State &= ~dvstMakingSelection;
    InvalidateDocView();
    // With the selecting state off, the coming MouseUp does not extend the selected word to the
    // release point.
    State &= ~dvstMakingSelection;
    DoDVDblClick(word, styleNo);
    State |= dvstDblClickedWord;
}

} // namespace dv
