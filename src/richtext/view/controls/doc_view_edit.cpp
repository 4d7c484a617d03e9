/*
 * Runs the change protocol of an editing control and sets up the document it works on. A command
 * first passes BeforeChange, which may hand the question to an open cell editor, then alters the
 * document, then notifies through Change or DoChange, which lets the paused spelling worker go on.
 * The document reports back through the callbacks and caret host wired in the constructor and
 * unhooked in the destructor. Since cells nest editors, the spelling worker and the drop flag are
 * looked up on the root editor.
 */
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/controls/doc_view_accessible.h"
#include "richtext/view/controls/doc_view_accessible_announcer.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/system_caret.h"
#include "richtext/view/format/formatted_types.h"

namespace dv {

TCustomDocViewEdit::TDVDataFactory TCustomDocViewEdit::GetDataClass()
{
    // A factory goes to the base constructor because a virtual call made there could not yet reach
    // this class.
    return [](TCustomDocView &view) { return std::make_unique<TDVEditDVData>(view); };
}

TCustomDocViewEdit::TCustomDocViewEdit(QWidget *parent) : TCustomDocViewEdit(parent, GetDataClass()) {}

// The base is built before FCaret, so viewport() already exists when the caret takes it.
TCustomDocViewEdit::TCustomDocViewEdit(QWidget *parent, const TDVDataFactory &dataClass)
    : TCustomDocView(parent, dataClass), FCaret(std::make_unique<TDVSystemCaret>(*viewport()))
{
    // Keys move the caret, not the view.
    SetKeyboardScroll(false);
    DocumentFlags = static_cast<uint16_t>((DocumentFlags | dvflEditor) & ~(dvflUseJumps | dvflUseExternalLeading));
    Cursor = crIBeam;
    LiveSpellingMode = dvlspOnChange;
    TDVEditDVData &data = EditData();
    data.UndoList().MaxGroups = -1;
    // Tab types a tab in an editor; it never walks through the links.
    data.TabNavigation = dvtnNone;
    // The document keeps its own copy of this option; SetEditorOptions must refresh it whenever
    // the options change.
    data.ClearTagOnStyleApp = (FEditorOptions & dvoClearTagOnStyleApp) != 0;
    data.CaretHost = this;
    data.OnCurTextStyleChanged = [this] { DoCurTextStyleChanged(); };
    data.OnCurParaStyleChanged = [this] { DoCurParaStyleChanged(); };
    data.ChangeNotification = [this] { Changed(); };
}

TCustomDocViewEdit::~TCustomDocViewEdit()
{
    // The view's destructor clears the document; nothing may call back into this part of the control then.
    TDVEditDVData &data = EditData();
    data.CaretHost = nullptr;
    data.OnCurTextStyleChanged = nullptr;
    data.OnCurParaStyleChanged = nullptr;
    data.ChangeNotification = nullptr;
    // Left to member destruction, the drop target would outlive FCaret, which is declared after it
    // and so destroyed first.
    FDropTarget.reset();
}

TDVEditDVData &TCustomDocViewEdit::EditData() const
{
    // The cast is unchecked: a descendant's data factory must make a TDVEditDVData or a class
    // derived from it.
    return static_cast<TDVEditDVData &>(DVData());
}

void TCustomDocViewEdit::SetEditorOptions(TDVEditorOptions value)
{
    FEditorOptions = value;
    EditData().ClearTagOnStyleApp = (value & dvoClearTagOnStyleApp) != 0;
}

QAccessibleInterface *TCustomDocViewEdit::CreateAccessible()
{
    return new TDocViewEditAccessible(*this);
}

void TCustomDocViewEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    // A read-only editor takes no composed text, as Qt's own text controls; the kit's scroll bars then leave
    // its middle clicks to panning.
    setAttribute(Qt::WA_InputMethodEnabled, !value);
    // Links work in a read-only editor without Ctrl.
    if (value)
        EditData().EnterJumpMode(true);
    else
        EditData().LeaveJumpMode();
    // With a cell open the caret belongs to the innermost editor, so that is the one refreshed.
    GetInnermostEditor().EditData().UpdateCaret(false, true, false);
    viewport()->update();
}

int TCustomDocViewEdit::UndoLimit() const
{
    return EditData().UndoList().MaxGroups;
}

void TCustomDocViewEdit::SetUndoLimit(int value)
{
    EditData().UndoList().MaxGroups = value;
}

void TCustomDocViewEdit::SetTabNavigation(TDVTabNavigationType value)
{
    // Refused before the base is reached, so a failed call leaves the setting as it was.
    if (value != dvtnNone)
        throw EDocViewError("Not supported in editor");
    TCustomDocView::SetTabNavigation(value);
}

TCustomDocViewEdit *TCustomDocViewEdit::ActiveCellEditor() const
{
    // Gives nullptr both when nothing is open and when the inplace editor is some other kind of
    // control.
    return dynamic_cast<TCustomDocViewEdit *>(GetInplaceEditor());
}

// Climbs through the documents rather than the widgets. Falls back to this editor when the root
// document has no parent control or that control is not an editor.
TCustomDocViewEdit &TCustomDocViewEdit::GetRootEditor()
{
    TCustomDVData *root = EditData().GetAbsoluteRootData();
    auto *editor = dynamic_cast<TCustomDocViewEdit *>(root != nullptr ? root->GetParentControl() : nullptr);
    return editor != nullptr ? *editor : *this;
}

const TCustomDocViewEdit &TCustomDocViewEdit::InnermostEditor() const
{
    const TCustomDocViewEdit *editor = this;
    while (const TCustomDocViewEdit *cell = editor->ActiveCellEditor())
        editor = cell;
    return *editor;
}

TCustomDocViewEdit &TCustomDocViewEdit::GetInnermostEditor()
{
    return const_cast<TCustomDocViewEdit &>(InnermostEditor());
}

bool TCustomDocViewEdit::DoChanging()
{
    // Without a handler the change is allowed.
    bool canEdit = true;
    if (OnChanging)
        OnChanging(&GetRootEditor(), canEdit);
    return canEdit;
}

bool TCustomDocViewEdit::BeforeChange(bool allowWhileCaptured)
{
    TDVEditDVData &data = EditData();
    // An open cell editor answers; a cell editor that asks its host in turn gets the host's own answer.
    if (TCustomDocViewEdit *cell = ActiveCellEditor(); cell != nullptr && (data.State & dvstAskingCellEditor) == 0) {
        TStateBitGuard asking(data.State, dvstAskingCellEditor);
        return cell->BeforeChange(allowWhileCaptured);
    }
    // The cheap conditions come first and short-circuit, so OnChanging is not asked about a change
    // that is refused anyway.
    const bool allowed = !GetReadOnly() && Style() != nullptr &&
                         (allowWhileCaptured || data.Interaction().CaptureItem == nullptr) && DoChanging();
    if (!allowed) {
        data.Beep();
        return false;
    }
    // Typing passes false here and keeps the worker's restart point; other changes pass true and
    // move it to the caret's item.
    PauseLiveSpelling((GetRootEditor().EditData().State & dvstTypingKey) == 0);
    data.EnsureNotEmpty();
    FreeDropCaretOnChange();
    return true;
}

void TCustomDocViewEdit::FreeDropCaretOnChange()
{
    if (!GetRootEditor().FDropRunning)
        FreeDropCaret();
}

void TCustomDocViewEdit::PauseLiveSpelling(bool forgetRestart)
{
    // The worker of the outermost editor reads every nested document too, so it is the one that must hold
    // still while any of them changes.
    TDVWordEnumThread *worker = ViewLiveSpelling(GetRootEditor()).WordEnumThread.get();
    if (worker == nullptr)
        return;
    worker->Pause(forgetRestart);
    if (!forgetRestart)
        return;
    TCustomDocViewEdit &innermost = GetInnermostEditor();
    // Without a caret there is no item to restart from, so the worker is paused and its restart
    // point is not set here.
    const int itemNo = innermost.CaretItemNo();
    if (itemNo < 0)
        return;
    // A word typed at the caret and still waiting for its check is checked now: a change other than typing
    // (Enter, a paste) may take the caret away from its item.
    worker->FlushPendingChange(innermost.EditData().GetSourceData(), itemNo);
    worker->SetRestartPoint(innermost.EditData().GetSourceData(), itemNo, 0);
}

// With no worker yet, the first change in a root editor whose mode is dvlspOnChange starts one; a
// change in a cell editor does not.
void TCustomDocViewEdit::ResumeLiveSpelling()
{
    TCustomDocViewEdit &root = GetRootEditor();
    TDVLiveSpelling &spelling = ViewLiveSpelling(root);
    if (spelling.WordEnumThread != nullptr)
        spelling.WordEnumThread->ResumeAfterChange();
    else if (&root == this && LiveSpellingMode == dvlspOnChange)
        // Only the outermost editor checks spelling; its own mode decides when checking starts.
        spelling.StartLiveSpelling();
}

void TCustomDocViewEdit::Change()
{
    DoChange(true);
}

// Modified is set and the redo list cleared before OnChange runs, so its handler already sees the
// new state.
void TCustomDocViewEdit::DoChange(bool clearRedo)
{
    TDVEditDVData &data = EditData();
    data.UpdateResizer();
    Modified = true;
    FreeDropCaretOnChange();
    data.LeaveJumpMode();
    if (clearRedo)
        data.RedoList().Clear();
    if (OnChange)
        OnChange(this);
    AnnounceAccessibleChange(*this);
    // Inside a grouped operation the worker stays paused, or it would read the document between
    // two steps of the group.
    if (!UndoGroupModeOn())
        ResumeLiveSpelling();
}

bool TCustomDocViewEdit::UndoGroupModeOn()
{
    return EditData().UndoList().GroupModeLevel > 0 || GetRootEditor().EditData().UndoList().GroupModeLevel > 0;
}

void TCustomDocViewEdit::DoCaretMove()
{
    if (IsDestroying())
        return;
    AnnounceAccessibleChange(*this);
    if (OnCaretMove)
        OnCaretMove(this);
}

void TCustomDocViewEdit::DoCurParaStyleChanged()
{
    // The handler is this editor's own, but the sender it gets is the root editor, also for a
    // change inside a cell.
    if (Style() != nullptr && !IsDestroying() && OnCurParaStyleChanged)
        OnCurParaStyleChanged(&GetRootEditor());
}

void TCustomDocViewEdit::DoCurTextStyleChanged()
{
    if (Style() != nullptr && !IsDestroying() && OnCurTextStyleChanged)
        OnCurTextStyleChanged(&GetRootEditor());
}

void TCustomDocViewEdit::BeginUndoGroup(uint8_t kind)
{
    EditData().OpenUndoGroup(kind, QString(), true);
}

void TCustomDocViewEdit::SetUndoGroupMode(bool value)
{
    EditData().SetUndoGroupMode(value);
}

int TCustomDocViewEdit::CaretItemNo()
{
    int itemNo = -1;
    int offset = -1;
    EditData().GetCaretItemPosition(itemNo, offset);
    return itemNo;
}

int TCustomDocViewEdit::CaretOffset()
{
    int itemNo = -1;
    int offset = -1;
    EditData().GetCaretItemPosition(itemNo, offset);
    return offset;
}

TCustomDVItemInfo *TCustomDocViewEdit::GetCurrentItem()
{
    TCustomDocViewEdit &innermost = GetInnermostEditor();
    const int itemNo = innermost.CaretItemNo();
    return itemNo >= 0 ? innermost.EditData().GetItem(itemNo) : nullptr;
}

bool TCustomDocViewEdit::CanDeleteSelection()
{
    return GetInnermostEditor().EditData().CanDeleteSelection();
}

// The call on the cell editor is virtual and recurses, so the innermost editor does the work.
void TCustomDocViewEdit::DeleteSelection()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->DeleteSelection();
        return;
    }
    TDVEditDVData &data = EditData();
    // The selection is tested first: with nothing selected there is no beep, no OnChanging and no
    // pause of spelling.
    if (!data.SelectionExists(false, true) || !BeforeChange(false))
        return;
    data.DeleteSelection();
    viewport()->update();
}

void TCustomDocViewEdit::SetItemExtraIntPropertyEd(int itemNo, int prop, int value, bool autoReformat)
{
    int oldValue = 0;
    // A missing property or an unchanged value ends the call before BeforeChange, so OnChanging is
    // not raised for nothing.
    if (!GetItemExtraIntProperty(itemNo, prop, oldValue) || oldValue == value || !BeforeChange(false))
        return;
    TDVEditDVData &data = EditData();
    data.OpenUndoGroup(dvugItemModification, QString(), true);
    // The old width has to be read before the property is set, since the new value may alter it;
    // ReformatAfterItemChange needs it for comparison.
    const int oldWidth = autoReformat ? data.GetItemWidthBeforeChange(itemNo) : 0;
    data.DoSetExtraIntProperty(itemNo, prop, value);
    // Without autoReformat neither layout nor notification happens here, so a caller can set
    // several properties and then do both once.
    if (!autoReformat)
        return;
    data.ReformatAfterItemChange(itemNo, oldWidth);
    Change();
}

int TCustomDocViewEdit::GetItemWidthBeforeChange(int itemNo)
{
    return EditData().GetItemWidthBeforeChange(itemNo);
}

// Takes the width that GetItemWidthBeforeChange returned before the item was altered. No Change
// call is made here.
void TCustomDocViewEdit::ReformatAfterItemChange(int itemNo, int oldWidth)
{
    EditData().ReformatAfterItemChange(itemNo, oldWidth);
}

int TCustomDocViewEdit::DialogCode() const
{
    constexpr int WantArrows = 1;
    constexpr int WantTab = 2;
    constexpr int WantAllKeys = 4;
    constexpr int WantChars = 128;
    // The bits add up: 1 + 128 = 129 at least, 133 when Enter is wanted too, and 135 with Tab as
    // well.
    int code = WantArrows | WantChars;
    if ((FEditorOptions & dvoDoNotWantReturns) == 0)
        code |= WantAllKeys;
    if ((FEditorOptions & dvoWantTabs) != 0)
        code |= WantTab;
    return code;
}

} // namespace dv
