/*
 * Checks the key classifiers of the rich text editor against tables of key presses: which
 * combinations undo or redo, which keys leave the selection alone or delete it before typing, and
 * which caret move a key asks for. The functions under test take just a key code, modifiers and,
 * for the caret, the writing direction, so no widget or event is built. Each case runs under a
 * trace with its key code, so a failure points to its row.
 */
#include "richtext/view/controls/key_commands.h"

#include "key_modifiers.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::Alt;
using dv_test::Ctrl;
using dv_test::None;
using dv_test::Shift;

// Both answers are checked for each press, so a combination that undoes is also shown not to redo.
struct UndoCase
{
    int Key;
    Qt::KeyboardModifiers Shift;
    bool Undo;
    bool Redo;
};

TEST(KeyCommandsTest, UndoAndRedoCombinations)
{
    // Shift turns undo into redo. Z needs Ctrl and stops counting once Alt joins in, while
    // Backspace needs Alt and still undoes with Ctrl held as well.
    const UndoCase cases[] = {
        {Qt::Key_Z, Ctrl, true, false},
        {Qt::Key_Z, Ctrl | Shift, false, true},
        {Qt::Key_Backspace, Alt, true, false},
        {Qt::Key_Backspace, Alt | Shift, false, true},
        {Qt::Key_Backspace, Alt | Ctrl, true, false},
        {Qt::Key_Z, Ctrl | Alt, false, false}, // AltGr+Z types
        {Qt::Key_Z, None, false, false},
        {Qt::Key_Z, Shift, false, false},
        {Qt::Key_Backspace, None, false, false},
        {Qt::Key_Backspace, Ctrl, false, false}, // deletes the word part
        {Qt::Key_Y, Ctrl, false, false},
    };
    for (const UndoCase &c : cases) {
        // std::hex stays in force on the message's stream, so the modifiers print in hexadecimal
        // too: Ctrl+Z reads as key 5a modifiers 4000000.
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << c.Key << " modifiers " << c.Shift.toInt());
        EXPECT_EQ(IsUndoKey(c.Key, c.Shift), c.Undo);
        EXPECT_EQ(IsRedoKey(c.Key, c.Shift), c.Redo);
    }
}

TEST(KeyCommandsTest, NeutralKeysKeepTheSelectionAndOthersDeleteItBeforeTyping)
{
    for (const int key :
         {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_CapsLock), int(Qt::Key_Escape),
          int(Qt::Key_Pause), int(Qt::Key_Print), int(Qt::Key_Super_L), int(Qt::Key_Menu), int(Qt::Key_F1),
          int(Qt::Key_F24), int(Qt::Key_NumLock), int(Qt::Key_ScrollLock), int(Qt::Key_VolumeUp),
          int(Qt::Key_MediaPlay), int(Qt::Key_Back), int(Qt::Key_LaunchMail)}) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << key);
        EXPECT_TRUE(IsSelectionNeutralKey(key));
        // Tried with no modifier, the case in which an ordinary key does delete the selection.
        EXPECT_FALSE(DeletesSelectionBeforeTyping(key, None));
    }
    for (const int key : {int(Qt::Key_A), int(Qt::Key_1), int(Qt::Key_Space), int(Qt::Key_Comma),
                          int(Qt::Key_Dead_Acute), int(Qt::Key_Kanji), int(Qt::Key_Return)}) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << key);
        EXPECT_FALSE(IsSelectionNeutralKey(key));
        EXPECT_TRUE(DeletesSelectionBeforeTyping(key, None));
        EXPECT_TRUE(DeletesSelectionBeforeTyping(key, Shift));
        // With Ctrl or Alt the press is no longer typing, so the selection stays although the key
        // itself is not neutral.
        EXPECT_FALSE(DeletesSelectionBeforeTyping(key, Ctrl));
        EXPECT_FALSE(DeletesSelectionBeforeTyping(key, Alt));
    }
    // There is no overwrite mode: Insert alone keeps the selection.
    EXPECT_FALSE(DeletesSelectionBeforeTyping(Qt::Key_Insert, None));
}

struct CaretCase
{
    int Key;
    Qt::KeyboardModifiers Shift;
    bool RightToLeft;
    // Empty for a key that moves no caret, such as A or Insert.
    std::optional<TDVCaretKeyAction> Action;
};

TEST(KeyCommandsTest, CaretKeysMoveAndReportWhereTheCaretWantsOut)
{
    using M = TDVCaretMove;
    // The first flag follows Ctrl except on the page keys, and Shift leaves no mark in the action.
    // Only Left and Right swap with the writing direction: Up and Ctrl+Shift+End are tried right
    // to left and stay as they are.
    const CaretCase cases[] = {
        {Qt::Key_Left, None, false, TDVCaretKeyAction{M::Left, false, dvgoLeft, false}},
        {Qt::Key_Left, Ctrl | Shift, false, TDVCaretKeyAction{M::Left, true, dvgoLeft, false}},
        {Qt::Key_Right, None, false, TDVCaretKeyAction{M::Right, false, dvgoRight, false}},
        // Right to left: the arrows swap, and so do the directions reported.
        {Qt::Key_Left, None, true, TDVCaretKeyAction{M::Right, false, dvgoRight, false}},
        {Qt::Key_Right, Ctrl, true, TDVCaretKeyAction{M::Left, true, dvgoLeft, false}},
        {Qt::Key_Up, None, true, TDVCaretKeyAction{M::Up, false, dvgoUp, false}},
        {Qt::Key_Down, Ctrl, false, TDVCaretKeyAction{M::Down, true, dvgoDown, false}},
        {Qt::Key_Home, Shift, false, TDVCaretKeyAction{M::LineStart, false, std::nullopt, false}},
        {Qt::Key_End, None, false, TDVCaretKeyAction{M::LineEnd, false, std::nullopt, false}},
        // Ctrl+Home and Ctrl+End report after every move.
        {Qt::Key_Home, Ctrl, false, TDVCaretKeyAction{M::DocumentStart, true, dvgoHome, true}},
        {Qt::Key_End, Ctrl | Shift, true, TDVCaretKeyAction{M::DocumentEnd, true, dvgoEnd, true}},
        {Qt::Key_PageUp, Ctrl, false, TDVCaretKeyAction{M::PageUp, false, std::nullopt, false}},
        {Qt::Key_PageDown, None, false, TDVCaretKeyAction{M::PageDown, false, std::nullopt, false}},
        {Qt::Key_A, None, false, std::nullopt},
        {Qt::Key_Insert, None, false, std::nullopt},
    };
    for (const CaretCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << std::hex << c.Key << " modifiers " << c.Shift.toInt()
                                          << (c.RightToLeft ? " right to left" : ""));
        // Optionals are equal when both are empty or both hold equal actions, so a row without an
        // action fails as soon as the key yields one.
        EXPECT_EQ(CaretKeyAction(c.Key, c.Shift, c.RightToLeft), c.Action);
    }
}

} // namespace
} // namespace dv
