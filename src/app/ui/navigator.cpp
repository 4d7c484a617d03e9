/*
 * Joins the folder tree on screen to the vault. User input arrives through the hooks of the view
 * and its delegate or through the public commands, FCommands does the work, and the outcome goes
 * to the host. FCommands reports its tree changes to FModel, so rows come, go and move without a
 * call from here. Focus travels both ways, from the tree through CurrentChanged and from code
 * through FocusFolder, and FTreeUpdating keeps one from answering the other.
 */
#include "app/ui/navigator.h"

#include "app/core/folder_drag_data.h"
#include "app/core/folder_order.h"
#include "app/core/user_settings.h"
#include "app/core/vault.h"
#include "app/ui/navigator_delegate.h"
#include "app/ui/navigator_model.h"
#include "kit/scoped_flag.h"
#include "platform/app_message.h"
#include "platform/dialogs.h"

namespace bv {

TNavigator::TNavigator(TVault &vault, QWidget *parent)
    : QObject(parent), FVault(vault), FCommands(vault), FModel(new TNavigatorModel(vault, this)),
      FView(new TNavigatorView(parent))
{
    FCommands.SetListener(FModel);
    FView->setModel(FModel);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(FView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { CurrentChanged(current); });
    connect(FView, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (TFolderNode *folder = FModel->NodeOf(index))
            folder->Data.Expanded = 1;
    });
    connect(FView, &QTreeView::collapsed, this, [this](const QModelIndex &index) { Collapsed(index); });
    FView->Delegate()->OnNewText = [this](const QModelIndex &index, const QString &text) { NewText(index, text); };
    FView->OnEdited = [this](const QModelIndex &index) { Edited(index); };
    FView->OnDeleteKey = [this] { DeleteFolder(); };
    FView->OnCanDrop = [this](const QMimeData *data, const TNavigatorView::TDropPlace &place) {
        return CanDrop(data, place.Target, place.Position);
    };
    FView->OnDrop = [this](const QMimeData *data, const TNavigatorView::TDropPlace &place) {
        Drop(data, place.Target, place.Position);
    };
    ApplyExpandedFlags();
}

// FView is a QPointer and reads null once the parent widget has deleted the view, which makes the
// delete do nothing. FModel, a child of this object, dies only in the QObject destructor, after
// the member FCommands.
TNavigator::~TNavigator()
{
    // The view may already be gone with its window. The model goes with this object: the commands
    // stop telling it first.
    delete FView;
    FCommands.SetListener(nullptr);
}

void TNavigator::SetSettings(const TUserSettings *settings)
{
    FCommands.SetSettings(settings);
    // The view gets a copy of this option, so a later change in the settings reaches it only
    // through another call.
    FView->setAutoScroll(FCommands.Settings().AutoScrollNavigatorOnDrag);
}

void TNavigator::SetHelpFile(const QString &helpFile)
{
    FCommands.SetHelpFile(helpFile);
}

TFolderNode *TNavigator::FocusedFolder() const
{
    return FVault.FocusedFolder();
}

void TNavigator::Modified()
{
    if (OnModified)
        OnModified();
}

void TNavigator::Refresh()
{
    // The delegate asks the model for name, count, marker and colours at each paint, so a repaint
    // is enough to show new values.
    FView->viewport()->update();
}

void TNavigator::FocusFolder(TFolderNode *folder)
{
    if (!folder)
        return;
    {
        // setCurrentIndex raises currentChanged at once. Without the flag CurrentChanged would set
        // the vault's focus and call the host, and the lines below would call the host a second
        // time. The flag ends with this block, before the host's hook runs.
        kit::TScopedFlag updating(FTreeUpdating, true);
        FView->selectionModel()->setCurrentIndex(FModel->IndexOf(folder), QItemSelectionModel::ClearAndSelect);
    }
    FVault.SetFocusedFolder(folder);
    if (OnFocusedFolderChanged)
        OnFocusedFolderChanged(folder);
}

void TNavigator::CurrentChanged(const QModelIndex &current)
{
    TFolderNode *folder = FModel->NodeOf(current);
    // An invalid index gives nullptr and so clears the vault's focus as well. A row the vault has
    // in focus already is skipped, and the host is not told again.
    if (FTreeUpdating || folder == FVault.FocusedFolder())
        return;
    FVault.SetFocusedFolder(folder);
    if (OnFocusedFolderChanged)
        OnFocusedFolderChanged(folder);
}

void TNavigator::Collapsed(const QModelIndex &index)
{
    TFolderNode *folder = FModel->NodeOf(index);
    if (!folder)
        return;
    folder->Data.Expanded = 0;
    // Collapsing a folder by hand also focuses it. Under ApplyExpandedFlags the flag prevents
    // this; otherwise the folders it collapses would take the focus one after another.
    if (!FTreeUpdating && folder != FocusedFolder())
        FocusFolder(folder);
}

void TNavigator::ApplyExpandedFlags()
{
    kit::TScopedFlag updating(FTreeUpdating, true);
    for (TFolderNode *folder : FVault.Tree().PreOrder()) {
        // Read first: expanding or collapsing in the view writes the flag back.
        const bool expanded = folder->Data.Expanded != 0;
        FView->setExpanded(FModel->IndexOf(folder), expanded);
        // Puts the value back whatever the view's signals wrote, and brings it to 0 or 1: a stored
        // 5 becomes 1.
        folder->Data.Expanded = expanded ? 1 : 0;
    }
}

void TNavigator::ReplaceFolders(const std::function<void()> &change)
{
    kit::TScopedFlag updating(FTreeUpdating, true);
    {
        // The reset ends also when the change throws, so that the view reads the tree as it is.
        struct TReset
        {
            TNavigatorModel *Model;
            ~TReset() { Model->EndReset(); }
        };
        FModel->BeginReset();
        const TReset reset{FModel};
        change();
    }
    // A reset makes the view forget its expanded rows and its current row. Both are restored from
    // the vault once EndReset has run, because indexes made before it are no longer valid. The
    // flag is still set, so selecting the row here does not raise OnFocusedFolderChanged.
    ApplyExpandedFlags();
    if (TFolderNode *focused = FVault.FocusedFolder())
        FView->selectionModel()->setCurrentIndex(FModel->IndexOf(focused), QItemSelectionModel::ClearAndSelect);
}

void TNavigator::ExpandAll()
{
    // The records are set directly, so they are right however many expanded signals expandAll
    // sends.
    for (TFolderNode *folder : FVault.Tree().PreOrder())
        folder->Data.Expanded = 1;
    FView->expandAll();
}

void TNavigator::ScrollToCentre(TFolderNode *folder)
{
    FView->scrollTo(FModel->IndexOf(folder), QAbstractItemView::PositionAtCenter);
}

void TNavigator::OpenEditor(TFolderNode *folder)
{
    const QModelIndex index = FModel->IndexOf(folder);
    // The editor is laid over the row's rectangle in the viewport, so the row is scrolled into
    // view first.
    FView->scrollTo(index);
    FView->edit(index);
}

void TNavigator::ShowAddedFolder(TFolderNode *folder)
{
    if (!folder)
        return;
    // The focus moves before the editor opens because DuplicateName reopens the editor on the
    // focused folder, which must be the one being named. The folder exists already, so the vault
    // counts as modified even if the edit is then cancelled.
    FocusFolder(folder);
    OpenEditor(folder);
    Modified();
}

void TNavigator::AddFolder()
{
    ShowAddedFolder(FCommands.AddFolder(FocusedFolder()));
}

void TNavigator::AddSubFolder()
{
    ShowAddedFolder(FCommands.AddSubFolder(FocusedFolder()));
}

void TNavigator::RenameFolder()
{
    TFolderNode *focused = FocusedFolder();
    if (focused && !focused->IsHome())
        OpenEditor(focused);
}

void TNavigator::NewText(const QModelIndex &index, const QString &text)
{
    switch (FCommands.RenameFolder(FModel->NodeOf(index), text)) {
    case TFolderCommands::TRenameResult::Unchanged:
        return;
    case TFolderCommands::TRenameResult::Duplicate:
        // The box comes once the editor has closed.
        platform::PostAppMessage(this, platform::WM_DUPLICATENAME);
        if (OnCommandStateChanged)
            OnCommandStateChanged();
        return;
    case TFolderCommands::TRenameResult::Renamed:
        // Sorting under the new name is left to Edited, which runs later.
        Refresh();
        Modified();
        return;
    }
}

void TNavigator::Edited(const QModelIndex &index)
{
    FCommands.SortFolders();
    Refresh();
    // The sort may have made the row in index out of date, but NodeOf reads only the pointer it
    // carries. ScrollToCentre then asks for a fresh index.
    if (TFolderNode *folder = FModel->NodeOf(index))
        ScrollToCentre(folder);
    // A new name has marked the vault changed already (NewText); an edit that kept the name, such
    // as the one a click on the selected folder opens, leaves the vault as it was.
    if (OnCommandStateChanged)
        OnCommandStateChanged();
}

bool TNavigator::event(QEvent *event)
{
    const platform::AppMessageEvent *message = platform::AsAppMessage(event);
    if (message && message->Msg() == platform::WM_DUPLICATENAME) {
        DuplicateName();
        return true;
    }
    return QObject::event(event);
}

void TNavigator::DuplicateName()
{
    TFolderNode *focused = FocusedFolder();
    if (!focused)
        return;
    FView->CancelEdit();
    Refresh();
    FCommands.ShowDuplicateNameBox();
    // The refused text was not stored, so the editor opens again with the old name.
    OpenEditor(focused);
}

void TNavigator::DeleteFolder()
{
    TFolderCommands::TDeleteResult result;
    {
        // The rows that go take the tree's focus with them; the vault has already dropped it.
        kit::TScopedFlag updating(FTreeUpdating, true);
        result = FCommands.DeleteFolder(FocusedFolder());
    }
    if (!result.Deleted)
        return;
    if (result.Next) {
        FocusFolder(result.Next);
    } else {
        // The vault has no focused folder by now. If clear() reports the lost current row,
        // CurrentChanged finds nullptr on both sides and returns, so the host is told once, by the
        // call below.
        FView->selectionModel()->clear();
        if (OnFocusedFolderChanged)
            OnFocusedFolderChanged(nullptr);
    }
    Modified();
}

void TNavigator::SetFolderIcon(int icon)
{
    if (FCommands.SetFolderIcon(FocusedFolder(), icon)) {
        Modified();
        Refresh();
    }
}

void TNavigator::SetFlagMarker(int marker)
{
    if (FCommands.SetFlagMarker(FocusedFolder(), marker)) {
        Modified();
        Refresh();
    }
}

void TNavigator::ChangeTextColor()
{
    TFolderNode *focused = FocusedFolder();
    if (!focused)
        return;
    // A stored 0 means that the folder has no colour of its own, so the dialog starts from the
    // window text colour. A cancelled dialog gives no value and leaves the folder alone.
    const TColor current = focused->Data.TextColor != 0 ? focused->Data.TextColor : clWindowText;
    if (const auto color = platform::AppDialogs().PickColor(FView->window(), current)) {
        FCommands.SetTextColor(focused, *color);
        Modified();
    }
}

void TNavigator::Go(const std::function<TFolderNode *(const TFolderNode *focused)> &find)
{
    const TFolderNode *focused = FocusedFolder();
    if (!focused)
        return;
    // Written back before find runs, so that a search by content, such as the one of
    // GoNextNonEmpty, meets current records. This happens even when find gives nothing and the
    // focus stays.
    FVault.CommitFocusedFolder();
    if (TFolderNode *folder = find(focused)) {
        FocusFolder(folder);
        ScrollToCentre(folder);
    }
}

void TNavigator::GoPrevious()
{
    Go([this](const TFolderNode *focused) { return PreviousFolder(FVault.Tree(), focused); });
}

void TNavigator::GoForward()
{
    Go([this](const TFolderNode *focused) { return NextFolder(FVault.Tree(), focused); });
}

void TNavigator::GoNextNonEmpty()
{
    Go([this](const TFolderNode *focused) { return NextNonEmptyFolder(FVault.Tree(), focused); });
}

void TNavigator::GoNextMarker(int marker)
{
    Go([this, marker](const TFolderNode *focused) { return NextMarkedFolder(FVault.Tree(), focused, marker); });
}

bool TNavigator::CanDrop(const QMimeData *data, const QModelIndex &target, TDropPosition position) const
{
    TFolderNode *targetFolder = FModel->NodeOf(target);
    // Entries can only go into a folder, so positions between rows are refused for them.
    if (const auto indices = DraggedItemIndices(data, FVault))
        return !indices->empty() && position == TDropPosition::On && FCommands.CanDropItems(targetFolder);
    const auto id = DraggedFolderId(data, FVault);
    const TFolderNode *focused = FocusedFolder();
    // Drop moves the focused folder without reading the id again, so the ids have to agree here:
    // with folder 7 dragged and folder 4 focused, the drop is refused.
    return id && focused && focused->Data.FolderId == *id && FCommands.CanDropFolder(focused, targetFolder, position);
}

void TNavigator::Drop(const QMimeData *data, const QModelIndex &target, TDropPosition position)
{
    TFolderNode *targetFolder = FModel->NodeOf(target);
    if (const auto indices = DraggedItemIndices(data, FVault)) {
        if (FCommands.DropItems(*indices, targetFolder, position) == 0)
            return;
        if (OnItemsDropped)
            OnItemsDropped(targetFolder, *indices);
        Modified();
        Refresh();
        return;
    }
    // No Refresh here: FCommands announces the moved row to the model, while dropped entries
    // change just the counts.
    if (FCommands.DropFolder(FocusedFolder(), targetFolder, position) == TFolderCommands::TFolderDropResult::Moved)
        Modified();
}

} // namespace bv
