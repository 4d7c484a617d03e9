#pragma once

#include "app/core/folder_commands.h"
#include "app/ui/navigator_view.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QMimeData;
class QModelIndex;

namespace bv {

class TNavigatorModel;
class TVault;
struct TUserSettings;

// The navigator: the folder tree `vst` of the main window, its model and the folder commands.
//
// The main window places View() in its navigator panel and calls the command methods from its menus,
// toolbar and the tree's pop-up menu; each acts on the focused folder and does nothing without one.
// The navigator tells its host through the On... hooks what the host must follow up: a new focused
// folder (show its items), a change of the vault (set the modified flag, refresh the command state),
// items that left the item list for another folder.
//
// The focus: the navigator's current row is the vault's focused folder. Every focus change goes
// through the vault (TVault::SetFocusedFolder packs the old folder's list and unpacks the new one)
// before OnFocusedFolderChanged is raised; while TreeUpdating() is set the tree's own focus changes
// are not followed.
class TNavigator : public QObject
{
    Q_OBJECT

public:
    explicit TNavigator(TVault &vault, QWidget *parent = nullptr);
    ~TNavigator() override;

    TNavigatorView *View() const { return FView; }
    TNavigatorModel *Model() const { return FModel; }
    TFolderCommands &Commands() { return FCommands; }
    TVault &Vault() const { return FVault; }

    // The user's settings ("CanAllowDupTreeNames", "AutoSortTree", "WarnIfDeleting",
    // "AutoScrollNavigatorOnDrag"); the object must outlive the navigator. Call again after the
    // settings changed.
    void SetSettings(const TUserSettings *settings);
    // The help file path put before the help pages of the message boxes.
    void SetHelpFile(const QString &helpFile);

    TFolderNode *FocusedFolder() const;
    bool TreeUpdating() const { return FTreeUpdating; }

    // Commands of the navigator menu, toolbar and pop-up menu.
    void AddFolder();               // "Add a new folder"
    void AddSubFolder();            // "Add a new sub folder"
    void RenameFolder();            // "Rename folder"
    void DeleteFolder();            // "Delete folder", the Delete key
    void SetFolderIcon(int icon);   // "Change folder icon to...": "Folder 1" .. "Folder 79"
    void SetFlagMarker(int marker); // "Change folder flag marker to...": 0 "Not marked", 1..20
    void ChangeTextColor();         // "Change folder text color...": the colour dialog
    // Commands of the Go menu.
    void GoPrevious();             // "Previous folder"
    void GoForward();              // "Forward"
    void GoNextNonEmpty();         // "Go to next non-empty folder"
    void GoNextMarker(int marker); // "Go to next marker 1" .. "Go to next marker 20"

    // Makes folder the focused and selected folder: the vault packs the old one and unpacks it, and
    // OnFocusedFolderChanged follows. Nothing for nullptr.
    void FocusFolder(TFolderNode *folder);
    // For changes of the tree that do not go through the commands (a new vault, a loaded file, pasted
    // folders): runs change between a reset of the model, shows each folder expanded as its Expanded
    // flag says and selects the vault's focused folder again when it is still there.
    void ReplaceFolders(const std::function<void()> &change);
    // Expands every folder.
    void ExpandAll();
    // Repaints the rows (after item counts changed).
    void Refresh();

    // The vault's focused folder changed (also to nullptr): show its items.
    std::function<void(TFolderNode *folder)> OnFocusedFolderChanged;
    // The vault was changed: set the modified flag and refresh the command state.
    std::function<void()> OnModified;
    // Refresh the command state (after a refused rename, which changed nothing).
    std::function<void()> OnCommandStateChanged;
    // Entries of the item list at indices (positions before the drop) were moved to target and are no
    // longer in the vault's item list: show the list again, focusing the entry after them.
    std::function<void(TFolderNode *target, const std::vector<int> &indices)> OnItemsDropped;

protected:
    bool event(QEvent *event) override;

private:
    void CurrentChanged(const QModelIndex &current);
    void Collapsed(const QModelIndex &index);
    void NewText(const QModelIndex &index, const QString &text);
    void Edited(const QModelIndex &index);
    void DuplicateName();
    bool CanDrop(const QMimeData *data, const QModelIndex &target, TDropPosition position) const;
    void Drop(const QMimeData *data, const QModelIndex &target, TDropPosition position);
    void ShowAddedFolder(TFolderNode *folder);
    // Writes the list back into the focused folder, then focuses the folder find gives for it, when
    // there is one, and scrolls it into view, centred.
    void Go(const std::function<TFolderNode *(const TFolderNode *focused)> &find);
    void ScrollToCentre(TFolderNode *folder);
    void OpenEditor(TFolderNode *folder);
    void ApplyExpandedFlags();
    void Modified();

    TVault &FVault;
    TFolderCommands FCommands;
    TNavigatorModel *FModel;
    QPointer<TNavigatorView> FView;
    bool FTreeUpdating = false;
};

} // namespace bv
