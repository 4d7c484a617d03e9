#pragma once

#include "richtext/view/controls/doc_view_edit_types.h"

#include <Qt>

#include <optional>

namespace dv {

// Which editing command a key of the editor means. Keys are Qt key codes; only Shift, Ctrl and Alt of the
// modifiers count.

// Whether shift holds modifier.
bool HasModifier(Qt::KeyboardModifiers shift, Qt::KeyboardModifier modifier);

// Undo: Ctrl+Z without Alt, or Alt+Backspace; both without Shift. Redo: the same two with Shift.
bool IsUndoKey(int key, Qt::KeyboardModifiers shift);
bool IsRedoKey(int key, Qt::KeyboardModifiers shift);
// Keys that change nothing and leave the selection as it is: modifiers, locks, Esc, Pause, Print, the
// system and menu keys, function keys and the browser, volume, media and launch keys.
bool IsSelectionNeutralKey(int key);
// Keys after which the selection is deleted before their character is typed: a key that is neither
// selection-neutral nor Insert, pressed without Ctrl and Alt.
bool DeletesSelectionBeforeTyping(int key, Qt::KeyboardModifiers shift);

// Where a caret key sends the caret.
enum class TDVCaretMove { Left, Right, Up, Down, LineStart, LineEnd, DocumentStart, DocumentEnd, PageUp, PageDown };

// What a caret key does: the move (Ctrl: by word or paragraph for the arrows), and the direction reported
// when the move could not leave (GetOutAlways: reported after every move).
struct TDVCaretKeyAction
{
    TDVCaretMove Move;
    bool Ctrl = false;
    std::optional<TDVGetOutDirection> GetOut;
    bool GetOutAlways = false;

    bool operator==(const TDVCaretKeyAction &) const = default;
};

// The action of a caret key (arrows, Home, End, Page Up, Page Down); nothing for other keys. In a
// right-to-left control Left and Right swap their moves and their directions.
std::optional<TDVCaretKeyAction> CaretKeyAction(int key, Qt::KeyboardModifiers shift, bool rightToLeft);

} // namespace dv
