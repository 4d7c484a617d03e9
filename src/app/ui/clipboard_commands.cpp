/*
 * Sends Copy, Cut and Paste to a handler chosen by the focus in the context: FFolders for the
 * navigator, FItems for the item list, and otherwise mostly the focused control. A command acts at
 * once and then reports through TEditOutcome what the window has to redraw. FItems lives as long
 * as this object, so it carries items from a Copy or Cut to a later Paste.
 */
#include "app/ui/clipboard_commands.h"

#include "app/core/vault.h"
#include "app/ui/folder_clipboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace bv {

namespace {

// The three text controls have no common base that declares these commands, so a template stands
// in for one.
template <class Edit> void Run(Edit *edit, TStandardEdit command)
{
    switch (command) {
    case TStandardEdit::Cut:
        edit->cut();
        break;
    case TStandardEdit::Copy:
        edit->copy();
        break;
    case TStandardEdit::Paste:
        edit->paste();
        break;
    }
}

// Where the entry at index stands once rows are removed from the list; -1 when it is removed
// itself or index is -1.
int IndexAfterRemoval(int index, const std::vector<int> &rows)
{
    if (index < 0 || std::find(rows.begin(), rows.end(), index) != rows.end())
        return -1;
    // Index 5 with rows 1, 3 and 7 removed becomes 3, as two of them lay before it. The rows may
    // be in any order, but a repeated row would be counted twice.
    return index - static_cast<int>(std::count_if(rows.begin(), rows.end(), [index](int row) { return row < index; }));
}

} // namespace

bool RunStandardEdit(QWidget *widget, TStandardEdit command)
{
    // lineEdit() is null for a combo box that is not editable; the casts below then fail and the
    // result is false.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        Run(edit, command);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        Run(plain, command);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        Run(rich, command);
    else
        return false;
    return true;
}

TEditOutcome TClipboardCommands::Copy(const TEditContext &context)
{
    // Done before the focus is looked at, so copying folders or text also drops the items buffered
    // earlier.
    FItems.Clear();
    switch (context.Focus) {
    case TEditFocus::Navigator:
        CopyFoldersToClipboard(FFolders, FVault.FocusedFolder());
        break;
    case TEditFocus::DetailsPane:
        if (context.CopyDetails)
            context.CopyDetails();
        break;
    case TEditFocus::ItemList:
        FItems.Copy(FVault.Items(), context.SelectedItems);
        break;
    case TEditFocus::Other:
        RunStandardEdit(context.FocusWidget, TStandardEdit::Copy);
        break;
    }
    return {};
}

TEditOutcome TClipboardCommands::Cut(const TEditContext &context)
{
    TEditOutcome outcome;
    switch (context.Focus) {
    case TEditFocus::Navigator:
        CutFoldersToClipboard(FFolders, FVault.FocusedFolder());
        break;
    case TEditFocus::ItemList:
        // With nothing selected the buffer is not touched and the outcome reports no change.
        if (!context.SelectedItems.empty()) {
            FItems.Cut(FVault, context.SelectedItems);
            outcome.Modified = outcome.ItemsChanged = true;
            // ItemAfterCut counts in the list as it was before the cut. With items 2 and 3 cut,
            // entry 4 becomes entry 2.
            outcome.FirstItem = IndexAfterRemoval(context.ItemAfterCut, context.SelectedItems);
        }
        break;
    case TEditFocus::DetailsPane:
        break;
    case TEditFocus::Other:
        RunStandardEdit(context.FocusWidget, TStandardEdit::Cut);
        break;
    }
    return outcome;
}

TEditOutcome TClipboardCommands::Paste(const TEditContext &context)
{
    TEditOutcome outcome;
    switch (context.Focus) {
    case TEditFocus::Navigator: {
        const TFolderPasteResult pasted = PasteFoldersFromClipboard(FFolders, FVault.FocusedFolder());
        // A null folder means that nothing was pasted, so neither flag is set.
        outcome.Modified = outcome.FoldersChanged = pasted.Folder != nullptr;
        outcome.Folder = pasted.Folder;
        break;
    }
    case TEditFocus::ItemList: {
        const int first = FItems.Paste(FVault);
        // Position 0 is a valid first item; only a negative result means that nothing was pasted.
        outcome.Modified = outcome.ItemsChanged = first >= 0;
        outcome.FirstItem = first;
        break;
    }
    case TEditFocus::DetailsPane:
    case TEditFocus::Other:
        RunStandardEdit(context.FocusWidget, TStandardEdit::Paste);
        outcome.Modified = true;
        break;
    }
    return outcome;
}

} // namespace bv
