#pragma once

#include "app/core/item_list_drag.h"
#include "app/core/item_list_rows.h"
#include "app/core/item_list_sort.h"
#include "app/core/user_settings.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QMimeData;

namespace kit {
class TnoltMemo;
}

namespace bv {

class TDetailsPane;
class TItemFilterMenu;
class TItemListColumnChooser;
class TItemListModel;
class TItemListView;
class TVault;
enum class TDropPlace;

// The item list with the details pane and the notes memo beside it: the three controls of the
// main window's right side, and every command that works on the items of the focused folder.
//
// The main window places List(), Notes() and Details() in its splitters, gives the type filter
// menu a place on its "Item Filter" toolbar, adds the column choices to its View menu with
// AddColumnsShownEntries, and calls the command entry points from its menus and toolbars. It
// calls FolderLoaded whenever the vault has (re)filled the list and ItemsChanged after it changed
// entries in some other way. The controller reports back through the hooks.
//
// The list is the vault's item list: the order of the entries is the order the file keeps, so
// sorting and moving reorder the stored items. The selection is each item's Selected byte.
class TItemListController : public QObject
{
    Q_OBJECT

public:
    // The three controls are created as children of parent (to be placed by the main window).
    TItemListController(TVault &vault, QWidget *parent);
    ~TItemListController() override;

    TItemListView *List() const { return FList; }      // "vdt"
    TDetailsPane *Details() const { return FDetails; } // "vdtFields"
    kit::TnoltMemo *Notes() const { return FNotes; }   // "RzMemo1"
    TItemListModel *Model() const { return FModel; }
    TItemListRows &Rows() { return FRows; }
    // The type filter's drop-down, for the "Item Filter" toolbar (its menuAction()).
    TItemFilterMenu *TypeFilterMenu() const { return FFilterMenu; }
    TItemListColumnChooser *ColumnChooser() const { return FColumns; }

    // Settings. Appearance: the four area styles, the date style, the deleting warning and
    // Scramble. Layout: the columns and the sort column and direction. StoreLayout writes the
    // layout and Scramble back.
    void ApplyAppearance(const TUserSettings &settings);
    void ApplyLayout(const TUserSettings &settings);
    void StoreLayout(TUserSettings &settings) const;
    // The help file whose topics the questions name.
    void SetHelpFile(const QString &helpFile) { FHelpFile = helpFile; }

    // The vault (re)filled the list (a folder gained the focus, a paste or a load): every entry
    // is shown, the list is sorted, the first selected entry (else the first entry, which is
    // selected) is focused and shown in the details pane.
    void FolderLoaded();
    // Entries were changed in place or appended by other code: the list is re-sorted, the focus
    // stays on its entry and the details pane shows it again.
    void ItemsChanged();
    // Appends an item as the only selected, focused entry, re-sorts and scrolls it into view.
    void AddItem(TItem item);

    // The focused entry (-1 or nullptr when there is none or it is hidden).
    int FocusedRow() const;
    TItem *FocusedItem();
    // The selected entries that are shown, in list order.
    std::vector<int> SelectedRows() const;
    TItemList SelectedItems() const;
    // The item commands' condition: a focused entry and at least one selected entry.
    bool HasItemSelection() const;
    // Makes row the only selected entry and focuses it (-1: nothing selected or focused).
    void FocusRow(int row);
    // The keyboard focus entered the list: its focused entry becomes the selected one when it is
    // not selected, as a click on it would make it, so that the item commands apply to what the
    // person sees focused.
    void SelectFocusedRow();

    // Commands.
    void DeleteSelected(); // "&Delete selected items", the Delete key
    void RemoveAllItems(); // "Remove all items..."
    void SelectAll();      // "Se&lect all": the shown entries
    void DeselectAll();    // "D&e-select all"
    void MoveUp();         // "Move selected items up": the focused entry
    void MoveDown();       // "Move selected items down"
    void SetScramble(bool scramble);
    bool Scramble() const;
    void SortBy(int column); // a header click
    void SortList();         // re-sort by the current sort column and direction
    TSortState SortState() const { return FSort; }
    void SetTypeFilter(int filterIndex); // a choice of the type filter menu
    void ShowColumnChooser();            // ColButton: the header's pop-up at the button
    void AddColumnsShownEntries(QMenu *menu);
    void MarkSelected(bool hot); // "Mark as Hot or Important" / "Mark as Normal"
    bool CopyDetails();          // "Copy to clipboard" of the details pane
    void ClearItemDetails();

    // Takes the selected shown entries out of the list (for a drop onto another folder or a
    // cut) and returns them in list order; the entry after them is focused as after a delete.
    // The caller reports the change (OnModified is not run).
    TItemList ExtractSelectedItems();
    // The data of a drag of the selected entries, or null when there is nothing to drag.
    QMimeData *MakeDragData();

    // Hooks.
    std::function<void()> OnSelectionChanged;               // selection or focus changed
    std::function<void()> OnModified;                       // the vault's items changed
    std::function<void()> OnEditItem;                       // double click or Enter on an entry
    std::function<void(const TItemDragData &)> OnStartDrag; // a drag of items is starting
    std::function<void()> OnAllItemsRemoved;                // every folder was emptied
    std::function<void(QPoint)> OnListContextMenu;          // the list's pop-up at a global point
    std::function<void()> OnDetailsHelp;                    // the details pane's "Help"

private:
    // Runs a change of order or count that returns the row to focus, then shows the rows,
    // selection and focus again and reports the selection.
    void Restructure(const std::function<int()> &change);
    void ApplyVisibility();
    void PushSelection(int focusRow);
    void PullSelection();
    void SelectionChanged();
    void ShowFocusedDetails();
    void Modified();
    void SetSort(const TSortState &state);
    // Re-sorts and returns where the entry at row went.
    int Resort(int row);
    void Move(const std::function<int(int)> &move);
    void ReorderDrop(int target, TDropPlace place);

    TVault &FVault;
    TItemListRows FRows;
    TItemListModel *FModel;
    TItemListView *FList;
    TDetailsPane *FDetails;
    kit::TnoltMemo *FNotes;
    TItemListColumnChooser *FColumns;
    TItemFilterMenu *FFilterMenu;
    TSortState FSort;
    QString FHelpFile;
    bool FWarnIfDeleting = true;
    bool FSyncing = false;   // the controller itself is changing the view's selection
    bool FFiltering = false; // a filter run is in progress
    TItemDragData FDrag;     // the drag made last
};

} // namespace bv
