// TMain: the item commands: add, edit, delete, select, remove all, print.

#include "app/ui/main_window.h"

#include "app/ui/item_form.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_printer.h"
#include "platform/app_paths.h"

#include <QAction>

namespace bv {

// Carries out the item commands: add and edit go through the item editor, selecting and removing
// go to the list controller, and printing collects the rows first. Add and edit work on a local
// TItem, which reaches the list only when the editor is accepted; after that the file is marked as
// modified.
void TMain::New1Click()
{
    if (!New1->isEnabled())
        return;
    TItem item{};
    if (!RunItemEditor(this, item, true, FSession.FUserName))
        return;
    FItemList->AddItem(item);
    SetModified();
}

void TMain::TBItem18Click()
{
    const int row = FItemList->FocusedRow();
    // A row can be focused without being selected, and editing needs both.
    if (row < 0 || !FItemList->HasItemSelection())
        return;
    TItem item = FVault.Items()[static_cast<size_t>(row)];
    if (!RunItemEditor(this, item, false, FSession.FUserName))
        return;
    // The list is the same one: modal windows do not change it.
    FVault.Items()[static_cast<size_t>(row)] = item;
    FItemList->ItemsChanged();
    SetModified();
}

void TMain::TBItem23Click()
{
    FItemList->DeleteSelected();
}

void TMain::Selectall3Click()
{
    FItemList->SelectAll();
}

void TMain::Deselectall1Click()
{
    FItemList->DeselectAll();
}

void TMain::Emptythispage1Click()
{
    FItemList->RemoveAllItems();
}

void TMain::TBItem43Click()
{
    PrinterSetup(this);
}

void TMain::TBItem45Click(TPrintScope scope)
{
    TItemListRows &rows = FItemList->Rows();
    std::vector<TListedItem> nodes;
    nodes.reserve(static_cast<size_t>(rows.Count()));
    // Every row is passed on with its selected and shown flags, whatever the scope. The entries
    // point into the list, so it must stay unchanged until PrintItems() returns.
    for (int row = 0; row < rows.Count(); ++row)
        nodes.push_back({&rows.Items()[static_cast<size_t>(row)], rows.IsSelected(row), rows.IsShown(row)});
    PrintItems(this, nodes, scope, FSettings.DataFormatOfDataGrid,
               platform::UserDataDir(FSession.FUserName) + QStringLiteral("Brimvane listing.pdf"));
}

} // namespace bv
