#pragma once

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_edit_types.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/style_apply_converters.h"

#include <QEvent>

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVItemInfo;
class TDVDropTarget;
class TDVEditDVData;
class TDVSystemCaret;

// State bit of an editor's outermost document: set by the key-press path while it asks BeforeChange, so that
// typing keeps the live-spelling worker's restart point.
constexpr uint32_t dvstTypingKey = 1u << 28;
// State bit of an editing document: set while text is inserted at the caret, so that the change notification
// keeps the current tag for the rest of the insertion.
constexpr uint32_t dvstInsertingText = 1u << 29;

// The editable rich-text control: the view with an editing document in place of the view data, a caret, undo
// and redo, and the check and notification that every editing command runs before and after its change.
//
// A table cell is edited by an editor of the same family open inside the control (the active cell editor);
// most public calls are passed on to it first, so a caller always reaches the editor the user is working in.
class TCustomDocViewEdit : public TCustomDocView, private TDVCaretHost
{
public:
    explicit TCustomDocViewEdit(QWidget *parent = nullptr);
    ~TCustomDocViewEdit() override;

    // The editing document.
    TDVEditDVData &EditData() const;

    // Set by every change notification; cleared only by clearing the document (loading).
    bool Modified = false;

    TDVEditorOptions EditorOptions() const { return FEditorOptions; }
    void SetEditorOptions(TDVEditorOptions value);
    TDVDragDropFormats AcceptDragDropFormats = DVDefaultDragDropFormats;
    virtual bool GetReadOnly() const { return FReadOnly; }
    // Read-only: hyperlinks work without Ctrl (jump mode), edits are refused; the caret follows.
    virtual void SetReadOnly(bool value);
    // Stores the flag without any other effect (undo records of a table restore it with this).
    void StoreReadOnly(bool value) { FReadOnly = value; }
    // The undo list's group limit: -1 unlimited, 0 no undo.
    int UndoLimit() const;
    void SetUndoLimit(int value);
    // An editor walks no links with Tab: anything but dvtnNone raises EDocViewError.
    void SetTabNavigation(TDVTabNavigationType value) override;

    // Events.
    TDVNotifyEvent OnChange;
    TDVChangingEvent OnChanging;
    TDVNotifyEvent OnCaretMove;
    TDVOnCaretGetOutEvent OnCaretGetOut;
    TDVNotifyEvent OnCurParaStyleChanged;
    TDVNotifyEvent OnCurTextStyleChanged;
    TDVStyleConversionEvent OnStyleConversion;
    TDVStyleConversionEvent OnParaStyleConversion;
    TDVPasteEvent OnPaste;
    TDVDropFilesEvent OnDropFiles;
    TDVOleDragEnterEvent OnOleDragEnter;
    TDVOleDragOverEvent OnOleDragOver;
    TDVOleDropEvent OnOleDrop;
    TDVNotifyEvent OnOleDragLeave;

    // The editor of the outermost document, and the last of the chain of open cell editors from this one
    // (this editor when none is open).
    TCustomDocViewEdit &GetRootEditor();
    TCustomDocViewEdit &GetInnermostEditor();
    // The cell editor open inside this control, or nullptr.
    TCustomDocViewEdit *ActiveCellEditor() const;

    // The gate of every change: false (with the document's beep) when the editor is read-only, has no style
    // sheet, an item holds the mouse (unless allowWhileCaptured) or OnChanging refuses. Allowed: live
    // spelling pauses and the document gets its empty item when it has none.
    virtual bool BeforeChange(bool allowWhileCaptured);
    // After a change: DoChange clearing the redo list.
    void Change();
    // Resizer placed again, Modified, jump mode left, the redo list cleared when asked, OnChange; live
    // spelling goes on once no grouped operation is running any more.
    virtual void DoChange(bool clearRedo);
    // OnCaretMove, unless the control is being destroyed.
    void DoCaretMove();
    // Run first when a new selection moves the caret; nothing here.
    virtual void CaretMovedHook() {}

    // Undo and redo of the last group. Read-only: the beep only. With a cell editor open, its own history goes
    // first; when it has nothing, the cell editor is closed (after the current event) and this editor's
    // history is used.
    virtual void Undo();
    virtual void Redo();
    // The group kind the next undo / redo would perform; 0: nothing.
    uint8_t UndoAction() const;
    uint8_t RedoAction() const;
    // Empties both lists here and in every open cell editor.
    void ClearUndo();
    // Not passed on: a group of this editor's document, and its group mode (commands join the last group).
    void BeginUndoGroup(uint8_t kind);
    void SetUndoGroupMode(bool value);
    // The edit-box undo requests: run Undo / Redo and answer whether there was something to do (Undo also
    // runs, beeping, when there was nothing).
    bool UndoRequest();
    bool RedoRequest();

    // The caret of this editor's document as an item position (not passed on); -1 without a caret.
    int CaretItemNo();
    int CaretOffset();
    // The item at the caret of the innermost editor.
    TCustomDVItemInfo *GetCurrentItem();

    // Sets an extra integer property of an item as an undoable change (not passed on): nothing when the item
    // lacks the property, already has the value or the change is refused; with autoReformat the document is
    // laid out around the item and the change notified.
    void SetItemExtraIntPropertyEd(int itemNo, int prop, int value, bool autoReformat);
    // For applications that resize an item themselves (not passed on): the item's width taken before, and the
    // layout around it after the change.
    int GetItemWidthBeforeChange(int itemNo);
    void ReformatAfterItemChange(int itemNo, int oldWidth);

    // The keys the control takes from the dialog navigation, as a dialog-code bit set: arrows and characters
    // (129), every key unless Enter is unwanted (+4), Tab with dvoWantTabs (+2).
    int DialogCode() const;

    // Takes the event handlers an editor shares with the cell editors set up inside it: the view's events
    // and the editor's, but not OnChange, OnChanging and OnCaretGetOut (doc_view_edit_services.cpp).
    void AssignEvents(const TCustomDocViewEdit &source);

protected:
    // For descendants that use another editing document class.
    TCustomDocViewEdit(QWidget *parent, const TDVDataFactory &dataClass);
    // The editor: TDVEditDVData.
    static TDVDataFactory GetDataClass();
    // The current-style events of the root editor (only with a style sheet and not while destroying).
    virtual void DoCurParaStyleChanged();
    virtual void DoCurTextStyleChanged();
    // OnChanging with the root editor; true when it allows the change.
    bool DoChanging();
    // A popup menu opened at the caret goes just below a misspelled word there.
    void AdjustPopupMenuPos(QPoint &point) override;

    void CreateParams() override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void VScrolled() override;
    void HScrolled() override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The control's drop target while it has a window.
    TDVDropTarget *DropTarget() const { return FDropTarget.get(); }

private:
    // TDVCaretHost (doc_view_edit_caret_host.cpp).
    bool CaretHostFocused() override;
    bool CaretAllowed() override;
    void CreateCaret(int width, int height) override;
    void SetCaretPos(int x, int y) override;
    void ShowCaret() override;
    void HideCaret() override;
    void DestroyCaret() override;
    void RepaintNow() override;
    void CaretMoved() override;
    void SetCurParaStyle(int paraNo) override;
    void SetCurTextStyle(int styleNo) override;
    bool HighlightsJumpsAtCaret() override;
    bool ItemResizingAllowed() override;
    bool BeforeChange() override;
    void Changed() override;

    // The undo or redo step shared by Undo and Redo.
    enum class THistory : uint8_t { Undo, Redo };
    void StepHistory(THistory history);
    uint8_t HistoryAction(THistory history) const;
    // Live spelling of the outermost editor: paused before a change, going on after it.
    void PauseLiveSpelling(bool forgetRestart);
    void ResumeLiveSpelling();
    // True while this document or the outermost one runs a grouped operation.
    bool UndoGroupModeOn();

    static QEvent::Type DeferredUndoEvent();
    static QEvent::Type DeferredRedoEvent();

    TDVEditorOptions FEditorOptions = DVDefaultEditorOptions;
    bool FReadOnly = false;
    std::unique_ptr<TDVDropTarget> FDropTarget;
    std::unique_ptr<TDVSystemCaret> FCaret;
};

// The editor with its properties published: the same class.
class TDocViewEdit : public TCustomDocViewEdit
{
public:
    using TCustomDocViewEdit::TCustomDocViewEdit;
};

} // namespace dv
