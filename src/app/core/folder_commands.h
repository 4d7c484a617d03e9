#pragma once

#include "app/core/vault.h"
#include "base/color.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace bv {

class TFolderTreeListener;
struct TUserSettings;

// Where something dragged over a folder row lands: before the folder, into it, or after it.
enum class TDropPosition { Above, On, Below };

// The navigator's folder commands on the vault, without widgets: adding, renaming, deleting and
// marking folders, moving folders and items by drag and drop, and keeping the tree sorted. Every
// structural change is announced to the listener (the navigator's model) before and after it.
// The commands change the vault only; marking it modified and moving the focus are the caller's.
class TFolderCommands
{
public:
    enum class TRenameResult { Unchanged, Duplicate, Renamed };
    enum class TFolderDropResult { Refused, Duplicate, Moved };

    // The marker and icon numbers the commands take.
    static constexpr int FlagMarkerCount = 20;
    static constexpr int FolderIconCount = 80; // pictures 0..79; 0 is the home folder's

    explicit TFolderCommands(TVault &vault);
    ~TFolderCommands();
    TFolderCommands(const TFolderCommands &) = delete;
    TFolderCommands &operator=(const TFolderCommands &) = delete;

    TVault &Vault() const { return FVault; }
    void SetListener(TFolderTreeListener *listener);
    // The settings read: "CanAllowDupTreeNames", "AutoSortTree" and "WarnIfDeleting". The object must
    // outlive the commands; null goes back to the defaults.
    void SetSettings(const TUserSettings *settings);
    const TUserSettings &Settings() const { return *FSettings; }
    // Put in front of the help pages of the message boxes (the help file path).
    void SetHelpFile(const QString &helpFile) { FHelpFile = helpFile; }

    // A new folder "New Folder n" beside focused, or inside it when it is the home folder; n starts
    // at the parent's sub folder count plus 2 and skips names in use. nullptr without a focus.
    TFolderNode *AddFolder(TFolderNode *focused);
    // A new folder "New Folder n" as the last sub folder of focused; n starts at its sub folder
    // count plus 1. nullptr without a focus.
    TFolderNode *AddSubFolder(TFolderNode *focused);

    // The text an in-place edit delivered for folder. An empty text, the name the folder already
    // has, or the home folder, changes nothing. A name a sibling already has (unless duplicates are allowed) is refused
    // and kept as RejectedFolderName. Otherwise the folder takes the text, cut to 80 characters, and the tree is sorted
    // again.
    TRenameResult RenameFolder(TFolderNode *folder, const QString &text);
    const QByteArray &RejectedFolderName() const { return FRejectedFolderName; }
    // The error box that names the refused name.
    void ShowDuplicateNameBox() const;

    // The question the delete command asks about folder.
    static QString DeleteQuestion(const TFolderNode &folder);
    struct TDeleteResult
    {
        bool Deleted = false;
        TFolderNode *Next = nullptr; // the row shown above the deleted folder, to be focused
    };
    // Deletes folder with its sub folders and their items after asking (when "WarnIfDeleting" is
    // set). The home folder is never deleted.
    TDeleteResult DeleteFolder(TFolderNode *folder);

    // marker 0 (none) .. 20; false for any other number or no folder.
    bool SetFlagMarker(TFolderNode *folder, int marker);
    // icon 1..79; false for any other number, no folder or the home folder.
    bool SetFolderIcon(TFolderNode *folder, int icon);
    bool SetTextColor(TFolderNode *folder, TColor color);

    // Whether folder may be dropped at position relative to target: not on or beside itself, not into
    // its own sub folders, never the home folder, and never beside a top-level folder (which would
    // make a second top-level folder).
    bool CanDropFolder(const TFolderNode *folder, const TFolderNode *target, TDropPosition position) const;
    // Moves folder to its drop place and sorts the tree. A folder of the same name among the sub
    // folders of the new parent refuses the drop with an error box.
    TFolderDropResult DropFolder(TFolderNode *folder, TFolderNode *target, TDropPosition position);

    // Whether the focused folder's items may be dropped on target: a folder other than the focused one
    // and not the home folder.
    bool CanDropItems(const TFolderNode *target) const;
    // Moves the entries of the item list at indices (in list order; others are ignored) to the end of
    // target's item stream and writes the list back into the focused folder. Only a drop on target
    // moves anything. Returns the number of items moved.
    int DropItems(const std::vector<int> &indices, TFolderNode *target, TDropPosition position);

    // Sorts the sub folders of every folder by name when "AutoSortTree" is set.
    void SortFolders();

private:
    TFolderNode *AddNamedFolder(TFolderNode *parent, int start);
    void Changed(TFolderNode *folder);
    // The help file followed by one of HelpTopics.
    QString HelpTopic(const char *topic) const;

    TVault &FVault;
    TFolderTreeListener *FListener;
    const TUserSettings *FSettings;
    QString FHelpFile;
    QByteArray FRejectedFolderName;
};

} // namespace bv
