// The editor's keys as they go down and up: the undo keys, the clipboard keys, what happens to the selection,
// and the editing and caret commands of the keys.
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/key_commands.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/edit/edit_data.h"

#include <QApplication>
#include <QKeyEvent>

namespace dv {

namespace {

// Qt reports the main key as Key_Return and the one on the keypad as Key_Enter.
bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The key's text gets two chances to be typed: TypeAtKeyDown may take it at once, which skips the
// key commands; otherwise KeyDown runs first and TypeKeyText follows. The event is accepted up
// front because Qt offers an ignored key to the parent widget.
void TCustomDocViewEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    RunInputHandler(EditData(), [&] {
        TDVEditDVData &data = EditData();
        // Reset for every key, or one handled key would stop the text of the next. This flag
        // decides whether TypeKeyText runs; a key that KeyDown sets to 0 does not prevent it by
        // itself.
        data.KeyHandled = false;
        const int codePage = GetKeyboardCodePage();
        // A keyboard without a single-byte code page can only type into a Unicode style.
        if (codePage == 0)
            data.EnsureUnicodeCurStyle();
        const TDVKeyText text = ClassifyKeyText(event->text(), event->modifiers(), codePage);
        if (TypeAtKeyDown(text))
            return;
        int key = event->key();
        KeyDown(key, event->modifiers());
        if (!data.KeyHandled)
            TypeKeyText(text);
    });
}

// Offers the key to one stage after another: undo and redo, the base class, Escape during a
// resize, the selection, and then the commands. A stage sets key to 0 to mark it as used up, and
// the checks between the stages stop there.
bool TCustomDocViewEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TDVEditDVData &data = EditData();
    data.EnsureNotEmpty();
    if (IsEnterKey(key) && (EditorOptions() & dvoDoNotWantReturns) != 0) {
        key = 0;
    } else if (IsUndoKey(key, shift)) {
        Undo();
        key = 0;
    } else if (IsRedoKey(key, shift)) {
        Redo();
        key = 0;
    }
    if (key == 0)
        return true;
    TCustomDocView::KeyDown(key, shift);
    if (key == 0)
        return true;
    if (key == Qt::Key_Escape && data.CancelResize())
        return true;
    bool selectionChanged = false;
    if (!KeyDownSelection(key, shift, selectionChanged))
        KeyDownCommand(key, shift, selectionChanged);
    return true;
}

// Returns true when the key is finished, and false when KeyDownCommand should go on with it.
// selectionChanged tells that stage that a selection was dropped or deleted here, so a repaint is
// still due.
bool TCustomDocViewEdit::KeyDownSelection(int &key, Qt::KeyboardModifiers shift, bool &selectionChanged)
{
    TDVEditDVData &data = EditData();
    const bool hasSelection = data.SelectionExists(false, true);
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (!hasSelection)
            return false;
        // The cut test comes first because a cut shortcut can itself use Delete, as Shift+Delete
        // does on Windows. If BeforeChange refuses the plain deletion, the key still counts as
        // finished and the selection stays.
        if (IsCutShortcut(shift, key)) {
            CutToClipboard();
        } else if (BeforeChange(false)) {
            DeleteSelection();
            key = 0;
            viewport()->update();
        }
        return true;
    }
    // The simulated mouse move lets the change of mode show under a mouse that is at rest. KeyUp
    // does the reverse when Ctrl is released.
    if (key == Qt::Key_Control && (EditorOptions() & dvoCtrlJumps) != 0 &&
        (data.GetDocumentFlags() & dvflUseJumps) == 0) {
        data.EnterJumpMode(false);
        GenerateMouseMove();
    }
    if (IsSelectionNeutralKey(key))
        return false;
    // Just whether this is a caret key matters here, so the text direction is passed as false;
    // KeyDownCommand asks again with the real direction to get the move.
    if (CaretKeyAction(key, shift, false)) {
        // The caret leaves the word being typed: live spelling checks the caret's item again now instead of
        // waiting for the next delimiter.
        data.BeginSelectionChange();
        // Shift anchors a selection before the caret moves, and KeyDownCommand extends it after
        // the move. Without Shift the old selection is dropped first.
        if (HasModifier(shift, Qt::ShiftModifier)) {
            data.StartSelectionAtCaret();
        } else if (hasSelection) {
            data.Deselect(nullptr, false);
            selectionChanged = true;
        }
        return false;
    }
    // Ending here keeps the copy shortcut away from the deletion of the selection further down.
    if (IsCopyShortcut(shift, key))
        return true;
    if (IsCutShortcut(shift, key)) {
        CutToClipboard();
        return true;
    }
    if (IsPasteShortcut(shift, key)) {
        Paste();
        return true;
    }
    if (hasSelection && DeletesSelectionBeforeTyping(key, shift)) {
        if (!BeforeChange(false))
            return true;
        data.DeleteSelection();
        selectionChanged = true;
    }
    return false;
}

void TCustomDocViewEdit::KeyDownCommand(int &key, Qt::KeyboardModifiers shift, bool selectionChanged)
{
    const bool ctrl = HasModifier(shift, Qt::ControlModifier);
    if (key == Qt::Key_Backspace) {
        DoBackspace(ctrl);
        key = 0;
    } else if (key == Qt::Key_Delete) {
        DoDelete(ctrl);
        key = 0;
    } else if (IsEnterKey(key)) {
        // Shift+Enter is swallowed without a break when dvoDoNotWantShiftReturns is set; Enter
        // without Shift does not look at that option.
        if (!HasModifier(shift, Qt::ShiftModifier) || (EditorOptions() & dvoDoNotWantShiftReturns) == 0)
            DoEnter(HasModifier(shift, Qt::ShiftModifier));
        key = 0;
    } else if (key == Qt::Key_Tab && ctrl) {
        // Ctrl+Tab types a tab once the key is done, as a Tab the control asks for does.
        QMetaObject::invokeMethod(
            this,
            [this] {
                RunInputHandler(EditData(), [this] {
                    char tab = '\t';
                    KeyPress(tab);
                });
            },
            Qt::QueuedConnection);
    } else if (const auto action = CaretKeyAction(key, shift, BiDiMode() == dvbdRightToLeft)) {
        MoveCaretByKey(*action, HasModifier(shift, Qt::ShiftModifier));
        if (HasModifier(shift, Qt::ShiftModifier))
            EditData().ExtendSelectionToCaret();
        else if (selectionChanged)
            viewport()->update();
    } else if (selectionChanged) {
        viewport()->update();
    }
}

// Moves the caret and then reports an attempt to leave the document. Only the four arrow moves can
// set cannotMove: Left at the very start, where CaretLeft returns true, fires the action's GetOut.
// The other moves fire it just when GetOutAlways is set.
void TCustomDocViewEdit::MoveCaretByKey(const TDVCaretKeyAction &action, bool shift)
{
    TDVEditDVData &data = EditData();
    bool cannotMove = false;
    switch (action.Move) {
    case TDVCaretMove::Left:
        cannotMove = data.CaretLeft(shift, action.Ctrl);
        break;
    case TDVCaretMove::Right:
        cannotMove = data.CaretRight(shift, action.Ctrl);
        break;
    case TDVCaretMove::Up:
        cannotMove = data.CaretUp(shift, action.Ctrl);
        break;
    case TDVCaretMove::Down:
        cannotMove = data.CaretDown(shift, action.Ctrl);
        break;
    case TDVCaretMove::LineStart:
    case TDVCaretMove::DocumentStart:
        data.CaretToStart(action.Move == TDVCaretMove::DocumentStart);
        break;
    case TDVCaretMove::LineEnd:
    case TDVCaretMove::DocumentEnd:
        data.CaretToEnd(action.Move == TDVCaretMove::DocumentEnd);
        break;
    case TDVCaretMove::PageUp:
        data.CaretPageUp();
        break;
    case TDVCaretMove::PageDown:
        data.CaretPageDown();
        break;
    }
    if (action.GetOut && (cannotMove || action.GetOutAlways))
        FireCaretGetOut(*action.GetOut);
}

void TCustomDocViewEdit::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    RunInputHandler(EditData(), [&] {
        int key = event->key();
        KeyUp(key, event->modifiers());
    });
}

// Jump mode is left without checking the options that guarded entering it, so a change of options
// while Ctrl is down cannot leave it on.
void TCustomDocViewEdit::KeyUp(int &key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Control) {
        EditData().LeaveJumpMode();
        GenerateMouseMove();
    }
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

bool TCustomDocViewEdit::focusNextPrevChild(bool next)
{
    // Tab pressed in the editor itself reaches the keys when the control asks for it; in an embedded control it
    // moves the focus as usual.
    constexpr int WantTab = 2;
    // Returning false makes Qt deliver Tab to keyPressEvent as an ordinary key instead of moving
    // the focus.
    if (QApplication::focusWidget() == this && (DialogCode() & WantTab) != 0)
        return false;
    return TCustomDocView::focusNextPrevChild(next);
}

} // namespace dv
