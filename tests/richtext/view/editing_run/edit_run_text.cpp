// The text steps of a random editing run: keys to the innermost editor and the outermost editor's calls.
#include "edit_run.h"

#include "richtext/view/controls/doc_view_edit.h"

#include <array>

namespace dv_run {

namespace {

// Typed characters: letters, spaces (word wrapping in narrow cells) and a digit.
constexpr char Typable[] = "abcdefghijklmnopqrstuvwxyz   0";

struct TCaretKey
{
    int Key;
    Qt::KeyboardModifiers Modifiers;
};

constexpr std::array<TCaretKey, 10> CaretKeys{{
    {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},
    {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Home, Qt::ControlModifier},
    {Qt::Key_End, Qt::ControlModifier},
    {Qt::Key_Left, Qt::ControlModifier},
    {Qt::Key_Right, Qt::ControlModifier},
}};

} // namespace

void TEditRun::ApplyTextOp(const TEditOp &op)
{
    dv::TDocViewEdit &editor = *FEditor;
    const int styleCount = FStyle.TextStyles().Count();
    const int paraCount = FStyle.ParaStyles().Count();
    switch (op.Kind) {
    case TEditOpKind::Type: {
        const int length = 1 + op.A % 6;
        uint32_t pick = op.B | (uint32_t(op.C) << 16);
        for (int i = 0; i < length; ++i) {
            const char c = Typable[pick % (sizeof(Typable) - 1)];
            pick = pick / 7 + 0x9E37u * static_cast<uint32_t>(i + 1);
            const int key = c == ' ' ? Qt::Key_Space : c >= 'a' ? Qt::Key_A + (c - 'a') : Qt::Key_0 + (c - '0');
            Key(key, Qt::NoModifier, QString(QChar::fromLatin1(c)));
        }
        break;
    }
    case TEditOpKind::Backspace:
        Key(Qt::Key_Backspace, op.A % 8 == 0 ? Qt::ControlModifier : Qt::NoModifier);
        break;
    case TEditOpKind::Delete:
        Key(Qt::Key_Delete, op.A % 8 == 0 ? Qt::ControlModifier : Qt::NoModifier);
        break;
    case TEditOpKind::Enter:
        Key(Qt::Key_Return, op.A % 4 == 0 ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\r"));
        break;
    case TEditOpKind::MoveCaret: {
        const TCaretKey &key = CaretKeys[op.A % CaretKeys.size()];
        const int repeat = 1 + op.C % 4;
        for (int i = 0; i < repeat; ++i)
            Key(key.Key, key.Modifiers | (op.B % 3 == 0 ? Qt::ShiftModifier : Qt::NoModifier));
        break;
    }
    case TEditOpKind::UndoKey:
        Key(Qt::Key_Z, Qt::ControlModifier);
        break;
    case TEditOpKind::RedoKey:
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case TEditOpKind::TextStyle:
        editor.ApplyTextStyle(op.A % styleCount);
        break;
    case TEditOpKind::ParaStyle:
        editor.ApplyParaStyle(op.A % paraCount);
        break;
    case TEditOpKind::Copy:
        editor.Copy();
        break;
    case TEditOpKind::Cut:
        editor.CutToClipboard();
        break;
    case TEditOpKind::Paste:
        editor.Paste();
        break;
    case TEditOpKind::Undo:
        editor.Undo();
        break;
    case TEditOpKind::Redo:
        editor.Redo();
        break;
    case TEditOpKind::CaretStyle: {
        // A style applied with nothing selected: the caret's item (an empty one takes the style) or what is
        // typed next.
        dv::TCustomDocViewEdit &target = Innermost();
        const int item = target.CaretItemNo();
        if (item >= 0)
            target.SetSelectionBounds(item, target.CaretOffset(), item, target.CaretOffset());
        editor.ApplyTextStyle(op.A % styleCount);
        break;
    }
    default:
        break;
    }
}

} // namespace dv_run
