// TMain: cut, copy and paste by focus, and the search box.

#include "app/ui/main_window.h"

#include "app/core/search_commands.h"
#include "app/ui/clipboard_commands.h"
#include "app/ui/details_pane.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_view.h"
#include "app/ui/navigator.h"
#include "kit/nolt_combo_box.h"

#include <QApplication>
#include <QToolBar>

namespace bv {

namespace {

// Runs cut, copy and paste on the pane that has the keyboard focus, and leads a text search from
// the box to the folder and item found. The menu commands ask EditFocus() for the pane, and
// RunEditCommand() also takes a pane that its caller already knows. It collects the selection in a
// TEditContext, then applies the TEditOutcome to the navigator, the list and the modified flag. A
// search commits the focused folder, refills the box from the history and shows the hit last.
bool Inside(const QWidget *widget, const QWidget *container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace

TEditFocus TMain::EditFocus() const
{
    // A child of a view, such as an open cell editor, counts as the view. Without any focus widget
    // no test matches and the result is Other.
    const QWidget *focus = QApplication::focusWidget();
    if (Inside(focus, vst))
        return TEditFocus::Navigator;
    if (Inside(focus, vdt))
        return TEditFocus::ItemList;
    if (Inside(focus, vdtFields))
        return TEditFocus::DetailsPane;
    return TEditFocus::Other;
}

void TMain::Cut2Click()
{
    RunEditCommand(TEditCommand::Cut, EditFocus());
}

void TMain::Copy2Click()
{
    RunEditCommand(TEditCommand::Copy, EditFocus());
}

void TMain::Paste2Click()
{
    RunEditCommand(TEditCommand::Paste, EditFocus());
}

void TMain::RunEditCommand(TEditCommand command, TEditFocus focus)
{
    TEditContext context;
    context.Focus = focus;
    context.SelectedItems = FItemList->SelectedRows();
    // Worked out before the command runs, while the selected rows are still in the list.
    context.ItemAfterCut = FItemList->Rows().NodeAfterDeletion(context.SelectedItems);
    context.FocusWidget = QApplication::focusWidget();
    context.CopyDetails = [this] { FItemList->CopyDetails(); };

    TEditOutcome outcome;
    switch (command) {
    case TEditCommand::Cut:
        outcome = FClipboard->Cut(context);
        break;
    case TEditCommand::Copy:
        outcome = FClipboard->Copy(context);
        break;
    case TEditCommand::Paste:
        if (focus == TEditFocus::Navigator) {
            // Pasted folders change the tree: the navigator reads it again around the paste.
            ReplaceVaultFolders([&] { outcome = FClipboard->Paste(context); });
        } else {
            outcome = FClipboard->Paste(context);
        }
        break;
    }

    // The folder is settled first, so that the row focused below belongs to the list now on show.
    if (outcome.FoldersChanged && outcome.Folder)
        FNavigator->FocusFolder(outcome.Folder);
    if (outcome.ItemsChanged) {
        FItemList->FolderLoaded();
        if (command == TEditCommand::Cut)
            FItemList->FocusRow(outcome.FirstItem);
    }
    if (outcome.Modified)
        SetModified();
}

void TMain::Searchfortext1Click()
{
    if (!TBXToolbar1->isVisible())
        TBXToolbar1->show();
    RzComboBox1->setFocus();
    RzComboBox1->selectAll();
}

void TMain::MMButton16Click()
{
    const QString text = RzComboBox1->currentText();
    // The open folder is committed before the search, so that the search meets its current state.
    FVault.CommitFocusedFolder();
    const std::optional<TSearchHit> hit = FSearch->FindFirst(text);
    FillSearchBox();
    if (hit)
        ShowSearchHit(hit->Folder, hit->Item);
}

void TMain::MMButton18Click()
{
    const QString text = RzComboBox1->currentText();
    FVault.CommitFocusedFolder();
    const std::optional<TSearchHit> hit = FSearch->FindNext(text, FItemList->FocusedRow());
    FillSearchBox();
    if (hit)
        ShowSearchHit(hit->Folder, hit->Item);
}

void TMain::RzComboBox1Change()
{
    const bool canFind = TSearchCommands::CanFind(RzComboBox1->currentText());
    MMButton16->setEnabled(canFind);
    MMButton18->setEnabled(canFind);
}

void TMain::ClearSearchHistoryClick()
{
    if (FSearch->ClearHistory())
        ClearSearchBox();
}

void TMain::ClearSearchBox()
{
    RzComboBox1->ClearItems();
    // Setting the text also drops the box's undo steps, which hold the texts typed before.
    RzComboBox1->SetText(QString());
}

void TMain::FillSearchBox()
{
    // The text is read first and put back last, so that replacing the entries does not lose what
    // was typed.
    const QString text = RzComboBox1->currentText();
    RzComboBox1->SetItems(FSearch->History().Items());
    RzComboBox1->SetText(text);
}

void TMain::ShowSearchHit(TFolderNode *folder, int item)
{
    // The folder is focused only when it differs; a hit in the open folder keeps the list as it
    // is.
    if (folder != FVault.FocusedFolder())
        FNavigator->FocusFolder(folder);
    vst->scrollTo(vst->currentIndex(), QAbstractItemView::PositionAtCenter);
    // A folder found by its name shows no item as found.
    if (item >= 0) {
        FItemList->FocusRow(item);
        vdt->setFocus();
    } else {
        FItemList->DeselectAll();
    }
    UpdateCommandState();
}

} // namespace bv
