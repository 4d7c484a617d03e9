/*
 * Maps Qt key codes and modifiers to editing commands: undo and redo, whether a key spares or
 * deletes the selection, and where a caret key goes. The functions keep no state and depend only
 * on their arguments. Undo and redo share one combination test and are told apart by Shift, so one
 * key press cannot mean both.
 */
#include "richtext/view/controls/key_commands.h"

namespace dv {

bool HasModifier(Qt::KeyboardModifiers shift, Qt::KeyboardModifier modifier)
{
    return (shift & modifier) != 0;
}

namespace {

// Ctrl+Z without Alt, or Alt+Backspace; Shift is left to the caller.
bool IsUndoCombination(int key, Qt::KeyboardModifiers shift)
{
    // Refusing Alt with Z keeps AltGr+Z, which arrives as Ctrl+Alt, free for typing a character.
    return (key == Qt::Key_Z && HasModifier(shift, Qt::ControlModifier) && !HasModifier(shift, Qt::AltModifier)) ||
           (key == Qt::Key_Backspace && HasModifier(shift, Qt::AltModifier));
}

// Picks the move and the reported direction together, so a caret that cannot go right reports
// dvgoRight and not the opposite side.
TDVCaretKeyAction HorizontalMove(bool right, bool ctrl)
{
    return right ? TDVCaretKeyAction{TDVCaretMove::Right, ctrl, dvgoRight, false}
                 : TDVCaretKeyAction{TDVCaretMove::Left, ctrl, dvgoLeft, false};
}

// Home and End: the line, or with Ctrl the document, which always reports where the caret went.
TDVCaretKeyAction BoundaryMove(bool end, bool ctrl)
{
    if (!ctrl)
        return {end ? TDVCaretMove::LineEnd : TDVCaretMove::LineStart, false, std::nullopt, false};
    return end ? TDVCaretKeyAction{TDVCaretMove::DocumentEnd, true, dvgoEnd, true}
               : TDVCaretKeyAction{TDVCaretMove::DocumentStart, true, dvgoHome, true};
}

} // namespace

bool IsUndoKey(int key, Qt::KeyboardModifiers shift)
{
    return IsUndoCombination(key, shift) && !HasModifier(shift, Qt::ShiftModifier);
}

bool IsRedoKey(int key, Qt::KeyboardModifiers shift)
{
    return IsUndoCombination(key, shift) && HasModifier(shift, Qt::ShiftModifier);
}

bool IsSelectionNeutralKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Menu:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_SysReq:
    case Qt::Key_Escape:
    // Play and Zoom have codes above the range tested in the default branch, so they need cases of
    // their own.
    case Qt::Key_Play:
    case Qt::Key_Zoom:
        return true;
    default:
        // Function keys, and the block of browser, volume, media and launch keys, which ends before the keys
        // of international input (dead keys, input-method keys).
        return (key >= Qt::Key_F1 && key <= Qt::Key_F35) || (key >= Qt::Key_Back && key < Qt::Key_AltGr);
    }
}

bool DeletesSelectionBeforeTyping(int key, Qt::KeyboardModifiers shift)
{
    // Arrows, Backspace and Delete pass this test too, so a true answer alone does not mean that
    // the key types a character.
    return !HasModifier(shift, Qt::ControlModifier) && !HasModifier(shift, Qt::AltModifier) && key != Qt::Key_Insert &&
           !IsSelectionNeutralKey(key);
}

std::optional<TDVCaretKeyAction> CaretKeyAction(int key, Qt::KeyboardModifiers shift, bool rightToLeft)
{
    const bool ctrl = HasModifier(shift, Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Left:
        // In a right-to-left control Left passes true here and becomes a right move that reports
        // dvgoRight; Ctrl is unaffected by the swap.
        return HorizontalMove(rightToLeft, ctrl);
    case Qt::Key_Right:
        return HorizontalMove(!rightToLeft, ctrl);
    case Qt::Key_Up:
        return TDVCaretKeyAction{TDVCaretMove::Up, ctrl, dvgoUp, false};
    case Qt::Key_Down:
        return TDVCaretKeyAction{TDVCaretMove::Down, ctrl, dvgoDown, false};
    case Qt::Key_Home:
        return BoundaryMove(false, ctrl);
    case Qt::Key_End:
        return BoundaryMove(true, ctrl);
    case Qt::Key_PageUp:
        // Page moves drop Ctrl and carry no direction, so there is nothing to report when the
        // caret cannot move further.
        return TDVCaretKeyAction{TDVCaretMove::PageUp, false, std::nullopt, false};
    case Qt::Key_PageDown:
        return TDVCaretKeyAction{TDVCaretMove::PageDown, false, std::nullopt, false};
    default:
        return std::nullopt;
    }
}

} // namespace dv
