/*
 * Changes the vault's folders and tells a listener about it, with paired notices around a change
 * of structure and a single one for a change of a folder's data. Each command checks its arguments
 * first and returns a refusal before it alters the vault. Renaming and dropping a folder end in
 * SortFolders, which may move it once more. The listener and the settings are never null, because
 * a silent listener and default settings stand in for them, so the commands use both without a
 * test. Dropped items go from the vault's item list into the target's serialized stream.
 */
#include "app/core/folder_commands.h"

#include "app/core/folder_names.h"
#include "app/core/folder_order.h"
#include "app/core/folder_tree_listener.h"
#include "app/core/help_topics.h"
#include "app/core/item_stream.h"
#include "app/core/message_boxes.h"
#include "app/core/user_settings.h"

#include <algorithm>

namespace bv {

namespace {

// Listens to nothing: the commands' listener until one is set.
class TNoListener : public TFolderTreeListener
{
public:
    void FolderAboutToBeInserted(TFolderNode *, int) override {}
    void FolderInserted(TFolderNode *) override {}
    void FolderAboutToBeRemoved(TFolderNode *) override {}
    void FolderRemoved() override {}
    void FolderAboutToBeMoved(TFolderNode *, TFolderNode *, int) override {}
    void FolderMoved(TFolderNode *) override {}
    void FoldersAboutToBeReordered() override {}
    void FoldersReordered() override {}
    void FolderChanged(TFolderNode *) override {}
};

// Shared by all command objects without a listener of their own, which works because it keeps no
// state.
TNoListener gNoListener;
const TUserSettings gDefaultSettings;

// The sub folders of parent (the top-level folders for nullptr).
std::vector<TFolderNode *> SubFolders(const TVaultTree &tree, const TFolderNode *parent)
{
    // The result is a copy of the child pointers, so SortFolders can sort it and walk it while
    // moving the same folders about in the tree.
    std::vector<TFolderNode *> folders;
    const int count = parent ? parent->ChildCount() : tree.TopLevelCount();
    for (int i = 0; i < count; ++i)
        folders.push_back(parent ? parent->Child(i) : tree.TopLevel(i));
    return folders;
}

// The parent and index a folder dropped at position relative to target gets.
struct TDropPlace
{
    TFolderNode *Parent;
    int Index;
};

// An index of -1 means the end of the target's sub folders, which DropFolder turns into a number.
// For a target at index 2, Above gives 2 and Below gives 3, both in the target's parent.
TDropPlace DropPlace(TFolderNode *target, TDropPosition position)
{
    switch (position) {
    case TDropPosition::On:
        return {target, -1};
    case TDropPosition::Above:
        return {target->Parent(), target->Index()};
    case TDropPosition::Below:
        break;
    }
    return {target->Parent(), target->Index() + 1};
}

} // namespace

TFolderCommands::TFolderCommands(TVault &vault) : FVault(vault), FListener(&gNoListener), FSettings(&gDefaultSettings)
{
}

TFolderCommands::~TFolderCommands() = default;

void TFolderCommands::SetListener(TFolderTreeListener *listener)
{
    FListener = listener ? listener : &gNoListener;
}

void TFolderCommands::SetSettings(const TUserSettings *settings)
{
    FSettings = settings ? settings : &gDefaultSettings;
}

QString TFolderCommands::HelpTopic(const char *topic) const
{
    return FHelpFile + QLatin1String(topic);
}

void TFolderCommands::Changed(TFolderNode *folder)
{
    FListener->FolderChanged(folder);
}

TFolderNode *TFolderCommands::AddNamedFolder(TFolderNode *parent, int start)
{
    const QByteArray name = NewFolderName(parent, start, FSettings->CanAllowDupTreeNames);
    // The listener hears the index before the folder exists, so it has to be the place the folder
    // will take: the end of the parent's sub folders.
    FListener->FolderAboutToBeInserted(parent, parent->ChildCount());
    TFolderNodeData data{};
    data.FolderId = FVault.Tree().AllocateFolderId();
    data.Name.assign(name);
    TFolderNode *folder = FVault.Tree().AddFolder(parent, data);
    FListener->FolderInserted(folder);
    return folder;
}

TFolderNode *TFolderCommands::AddFolder(TFolderNode *focused)
{
    if (!focused)
        return nullptr;
    // A top-level folder (the home folder) takes the new folder inside, so that the tree keeps one
    // top-level folder. The count includes the folder about to be added.
    TFolderNode *parent = focused->Parent() ? focused->Parent() : focused;
    return AddNamedFolder(parent, parent->ChildCount() + 2);
}

// Numbering starts one lower than in AddFolder for the same parent: with 3 sub folders there, this
// command starts at 4 and AddFolder at 5.
TFolderNode *TFolderCommands::AddSubFolder(TFolderNode *focused)
{
    return focused ? AddNamedFolder(focused, focused->ChildCount() + 1) : nullptr;
}

TFolderCommands::TRenameResult TFolderCommands::RenameFolder(TFolderNode *folder, const QString &text)
{
    if (!folder || folder->IsHome() || text.isEmpty())
        return TRenameResult::Unchanged;
    // The text is brought into its stored form first, so that both checks below compare what would
    // really be kept. Typing an 81st character after a name of 80 therefore counts as unchanged.
    ShortString<TFolderNodeData::NameLength> name{};
    name.assign(text);
    // An edit that ends with the name it started with changes nothing.
    if (name.value() == folder->Data.Name.value())
        return TRenameResult::Unchanged;
    if (FindSiblingFolder(folder, name.value(), FSettings->CanAllowDupTreeNames)) {
        // The name is only remembered here. No box appears until the caller asks for it with
        // ShowDuplicateNameBox, whereas DropFolder shows its own.
        FRejectedFolderName = name.value();
        return TRenameResult::Duplicate;
    }
    folder->Data.Name = name;
    Changed(folder);
    SortFolders();
    return TRenameResult::Renamed;
}

void TFolderCommands::ShowDuplicateNameBox() const
{
    ShowMessageBox(
        mkError,
        QLatin1Char('"') + AnsiToWide(FRejectedFolderName) +
            QStringLiteral("\"\n\r\n\rThere is already an item with this name. If you want to have duplicate "
                           "names, you need to adjust your settings in Brimvane."),
        HelpTopic(HelpTopics::DuplicateRecords));
}

QString TFolderCommands::DeleteQuestion(const TFolderNode &folder)
{
    const QString name = folder.Data.Name.text();
    if (folder.ChildCount() > 0)
        return QStringLiteral("This contains sub-folders that may have data. Are you sure you want to delete \"") +
               name + QStringLiteral("\" ?");
    return name + QStringLiteral("\r\n\r\nAre you sure you want to delete this folder?");
}

TFolderCommands::TDeleteResult TFolderCommands::DeleteFolder(TFolderNode *folder)
{
    if (!folder || folder->IsHome())
        return {};
    if (FSettings->WarnIfDeleting &&
        AskYesNo(mkWarning, DeleteQuestion(*folder), HelpTopic(HelpTopics::Deleting)) != mrYes)
        return {};
    // This has to come before the removal, because afterwards the folder has no place in the tree
    // to search from.
    TFolderNode *next = PreviousVisibleFolder(FVault.Tree(), folder);
    FListener->FolderAboutToBeRemoved(folder);
    FVault.RemoveFolder(folder);
    FListener->FolderRemoved();
    return {true, next};
}

bool TFolderCommands::SetFlagMarker(TFolderNode *folder, int marker)
{
    // The upper bound is itself a valid marker, since 0 means none and the markers run from 1 to
    // 20. SetFolderIcon excludes its bound, as the pictures are numbered 0 to 79.
    if (!folder || marker < 0 || marker > FlagMarkerCount)
        return false;
    folder->Data.FlagMarker = marker;
    Changed(folder);
    return true;
}

bool TFolderCommands::SetFolderIcon(TFolderNode *folder, int icon)
{
    if (!folder || folder->IsHome() || icon < 1 || icon >= FolderIconCount)
        return false;
    folder->Data.FolderIcon = icon;
    Changed(folder);
    return true;
}

// The home folder is accepted here and in SetFlagMarker, unlike in SetFolderIcon.
bool TFolderCommands::SetTextColor(TFolderNode *folder, TColor color)
{
    if (!folder)
        return false;
    folder->Data.TextColor = color;
    Changed(folder);
    return true;
}

bool TFolderCommands::CanDropFolder(const TFolderNode *folder, const TFolderNode *target, TDropPosition position) const
{
    if (!folder || !target || folder->IsHome() || folder->Contains(target))
        return false;
    // Landing beside the target means landing in its parent, so there must be one. DropPlace and
    // DropFolder rely on this and use that parent without a test.
    return position == TDropPosition::On || target->Parent();
}

TFolderCommands::TFolderDropResult TFolderCommands::DropFolder(TFolderNode *folder, TFolderNode *target,
                                                               TDropPosition position)
{
    if (!CanDropFolder(folder, target, position))
        return TFolderDropResult::Refused;
    const TDropPlace place = DropPlace(target, position);
    const QByteArray name = folder->Data.Name.value();
    if (FindChildFolder(place.Parent, name, FSettings->CanAllowDupTreeNames, folder)) {
        ShowMessageBox(mkError,
                       QLatin1Char('"') + AnsiToWide(name) +
                           QStringLiteral("\"\n\r\n\rThere is already an item with this name within this folder. If "
                                          "you want to have duplicate items, you need to adjust your settings in "
                                          "Brimvane."),
                       HelpTopic(HelpTopics::DuplicateRecords));
        return TFolderDropResult::Duplicate;
    }
    const int index = place.Index < 0 ? place.Parent->ChildCount() : place.Index;
    // The index is counted with the folder still in its old place, so two values mean no move. For
    // a folder at index 2, a drop below its upper neighbour gives 2 and one above its lower
    // neighbour gives 3.
    const bool samePlace =
        folder->Parent() == place.Parent && (index == folder->Index() || index == folder->Index() + 1);
    if (!samePlace) {
        FListener->FolderAboutToBeMoved(folder, place.Parent, index);
        FVault.Tree().MoveFolder(folder, place.Parent, index);
        FListener->FolderMoved(folder);
    }
    // This also runs when the folder stayed where it was, and such a drop is reported as Moved
    // too.
    SortFolders();
    return TFolderDropResult::Moved;
}

bool TFolderCommands::CanDropItems(const TFolderNode *target) const
{
    const TFolderNode *focused = FVault.FocusedFolder();
    // DropItems takes entries out of the vault's item list and commits the rest to the focused
    // folder. The list must therefore belong to that folder, or another folder's items would be
    // written into it.
    return focused && target && target != focused && target->Data.FolderId > 0 && FVault.ListFolder() == focused;
}

int TFolderCommands::DropItems(const std::vector<int> &indices, TFolderNode *target, TDropPosition position)
{
    if (position != TDropPosition::On || !CanDropItems(target))
        return 0;
    TItemList &list = FVault.Items();
    // Flags make repeated and out-of-range indices harmless and bring the entries into list order:
    // {3, 1, 3, -1} on a list of 5 marks entries 1 and 3 and counts 2.
    std::vector<bool> moving(list.size(), false);
    int moved = 0;
    for (int index : indices) {
        if (index >= 0 && static_cast<size_t>(index) < list.size() && !moving[static_cast<size_t>(index)]) {
            moving[static_cast<size_t>(index)] = true;
            ++moved;
        }
    }
    if (moved == 0)
        return 0;
    // The moved entries are written out first, so that a failure leaves the list and the target as
    // they were.
    QByteArray appended;
    for (size_t i = 0; i < list.size(); ++i) {
        if (moving[i])
            AppendItem(appended, list[i]);
    }
    TItemList kept;
    for (size_t i = 0; i < list.size(); ++i) {
        // From here on the list holds moved-from entries and must not be read until kept replaces
        // it.
        if (!moving[i])
            kept.push_back(std::move(list[i]));
    }
    target->Items += appended;
    target->Data.ItemCount += moved;
    list = std::move(kept);
    // The commit must follow the replacement of the list; done earlier, it would write the moved
    // entries back into the focused folder as well as into the target.
    FVault.CommitFocusedFolder();
    Changed(target);
    Changed(FVault.FocusedFolder());
    return moved;
}

void TFolderCommands::SortFolders()
{
    if (!FSettings->AutoSortTree)
        return;
    const auto before = [](const TFolderNode *a, const TFolderNode *b) {
        return CompareFolderNames(a->Data.Name.value(), b->Data.Name.value()) < 0;
    };
    TVaultTree &tree = FVault.Tree();
    // The leading nullptr stands for the top level, so that it is sorted like the sub folders of
    // any folder.
    std::vector<TFolderNode *> parents{nullptr};
    // Taken once before anything moves. It stays valid throughout, because the moves below change
    // the order among siblings but never a folder's parent.
    const std::vector<TFolderNode *> all = tree.PreOrder();
    parents.insert(parents.end(), all.begin(), all.end());
    bool reordering = false;
    for (TFolderNode *parent : parents) {
        std::vector<TFolderNode *> folders = SubFolders(tree, parent);
        if (std::is_sorted(folders.begin(), folders.end(), before))
            continue;
        // The first level found out of order opens the announcement and the end of the function
        // closes it. Several unsorted levels share one pair of notices, and a sorted tree causes
        // none.
        if (!reordering) {
            FListener->FoldersAboutToBeReordered();
            reordering = true;
        }
        // A stable sort keeps folders with equal names in their present order, so sorting again
        // does not shuffle them.
        std::stable_sort(folders.begin(), folders.end(), before);
        // Filling the places from 0 upwards means each folder comes from place i or later, so its
        // removal does not shift the place it goes to. C, A, B becomes A, C, B after the first
        // step and A, B, C after the second.
        for (int i = 0; i < static_cast<int>(folders.size()); ++i)
            tree.MoveFolder(folders[static_cast<size_t>(i)], parent, i);
    }
    if (reordering)
        FListener->FoldersReordered();
}

} // namespace bv
