/*
 * Keeps the item rows, the list view and the details and notes panes in agreement. FRows decides
 * order, visibility and selection, and the view follows it. A change to the order or number of
 * rows runs inside Restructure, which then reapplies row hiding, selection and focus. Clicks
 * travel the other way, through PullSelection into FRows. FSyncing is set while the controller
 * changes the view's selection, so that the resulting signals are not taken for user input. Both
 * ways end in SelectionChanged, which fills the panes before it calls the owner's hook.
 */
#include "app/ui/item_list_controller.h"

#include "app/core/item_list_filter.h"
#include "app/core/item_list_removal.h"
#include "app/core/vault.h"
#include "app/ui/details_model.h"
#include "app/ui/details_pane.h"
#include "app/ui/item_list_cell.h"
#include "app/ui/item_list_column_chooser.h"
#include "app/ui/item_list_delegate.h"
#include "app/ui/item_list_filter_menu.h"
#include "app/ui/item_list_header.h"
#include "app/ui/item_list_model.h"
#include "app/ui/item_list_view.h"
#include "base/code_page.h"
#include "kit/mm_button.h"
#include "kit/nolt_memo.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>

namespace bv {

TItemListController::TItemListController(TVault &vault, QWidget *parent)
    : QObject(parent), FVault(vault), FRows(vault.Items()), FModel(new TItemListModel(FRows, this)),
      FList(new TItemListView(parent)), FDetails(new TDetailsPane(parent)), FNotes(new kit::TnoltMemo(parent)),
      FFilterMenu(new TItemFilterMenu(parent))
{
    FRows.Reset();
    // The model goes in before the column chooser, which reads the header's section sizes, and
    // before the connections below, since setModel gives the view a new selection model.
    FList->setModel(FModel);
    FColumns = new TItemListColumnChooser(FList->header(), FList);
    FColumns->Apply(DefaultColumnLayouts());
    SetSort(FSort);

    FNotes->setObjectName(QStringLiteral("RzMemo1"));
    FNotes->setReadOnly(true);

    connect(FList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!FSyncing) {
            PullSelection();
            SelectionChanged();
        }
    });
    // The focus can move while the selection stays, as with Ctrl and an arrow key. The panes
    // follow the focused row, so they need refreshing, but there is no selection to pull.
    connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!FSyncing)
            SelectionChanged();
    });
    connect(FList->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
    connect(FList->header(), &QHeaderView::customContextMenuRequested, this,
            [this](QPoint point) { FColumns->HeaderMenu()->popup(FList->header()->mapToGlobal(point)); });
    FList->Header()->OnColButtonClick = [this] { ShowColumnChooser(); };

    FList->DragData = [this] { return MakeDragData(); };
    FList->OnStartDrag = [this] {
        // The owner's hooks are looked up when the event arrives, so they may be assigned after
        // construction or left empty.
        if (OnStartDrag)
            OnStartDrag(FDrag);
    };
    FList->OnReorderDrop = [this](int target, TDropPlace place) { ReorderDrop(target, place); };
    FList->OnDeleteKey = [this] { DeleteSelected(); };
    FList->OnFocusEntered = [this] { SelectFocusedRow(); };
    // A double click and Enter open the focused entry in the item editor.
    FList->OnDoubleClick = [this] {
        if (OnEditItem)
            OnEditItem();
    };
    FList->OnEnterKey = FList->OnDoubleClick;
    FList->OnContextMenu = [this](QPoint point) {
        if (OnListContextMenu)
            OnListContextMenu(point);
    };
    FDetails->OnHelp = [this] {
        if (OnDetailsHelp)
            OnDetailsHelp();
    };
    FFilterMenu->OnFilterChosen = [this](int index) { SetTypeFilter(index); };
}

TItemListController::~TItemListController() = default;

void TItemListController::ApplyAppearance(const TUserSettings &settings)
{
    FList->Delegate()->SetStyle(settings.List);
    SetBaseColor(FList, settings.List.Background);
    FDetails->ApplyStyles(settings.Labels, settings.Data, settings.DataFormatOfDataGrid);
    ApplyAreaStyle(FNotes, settings.Notes);
    FModel->SetDateStyle(settings.DataFormatOfDataGrid);
    FWarnIfDeleting = settings.WarnIfDeleting;
    SetScramble(settings.Scramble);
    FList->viewport()->update();
}

void TItemListController::ApplyLayout(const TUserSettings &settings)
{
    FColumns->Apply(settings.Columns);
    // Any stored direction other than sdDescending counts as ascending. This sets the sort state
    // and the header arrow; the rows keep their order until the next sort.
    SetSort({settings.SortColumn, settings.SortDirection == sdDescending ? sdDescending : sdAscending});
}

void TItemListController::StoreLayout(TUserSettings &settings) const
{
    settings.Columns = FColumns->Layouts();
    settings.SortColumn = FSort.Column;
    settings.SortDirection = FSort.Direction;
    settings.Scramble = Scramble();
}

void TItemListController::FolderLoaded()
{
    Restructure([this] {
        FRows.Reset();
        FRows.Sort(FSort);
        // Read after the sort, so that the first entry is a row number in the new order. A
        // selection that is still there decides the focus; without one, row 0 is selected, and an
        // empty list gives -1.
        const std::vector<int> selected = FRows.SelectedRows();
        if (!selected.empty())
            return selected.front();
        if (FRows.Count() == 0)
            return -1;
        FRows.SelectOnly(0);
        return 0;
    });
}

void TItemListController::ItemsChanged()
{
    // Taken before the rows change, while the number still fits the old order; Resort translates
    // it to the new one.
    const int focus = FocusedRow();
    Restructure([this, focus] {
        FRows.Fit();
        return Resort(focus);
    });
}

void TItemListController::AddItem(TItem item)
{
    Restructure([this, &item] {
        FRows.Items().push_back(std::move(item));
        FRows.Fit();
        FRows.SelectOnly(FRows.Count() - 1);
        // The new item was appended last; Resort tells where sorting has put it.
        return Resort(FRows.Count() - 1);
    });
    FList->scrollTo(FList->currentIndex(), QAbstractItemView::PositionAtCenter);
    Modified();
}

int TItemListController::FocusedRow() const
{
    const QModelIndex current = FList->currentIndex();
    // A current row that the type filter hides does not count as focused.
    return current.isValid() && FRows.IsShown(current.row()) ? current.row() : -1;
}

TItem *TItemListController::FocusedItem()
{
    const int row = FocusedRow();
    // The pointer leads into the item list itself, so use it before the rows are next added to,
    // removed or reordered.
    return row < 0 ? nullptr : &FRows.Items()[size_t(row)];
}

std::vector<int> TItemListController::SelectedRows() const
{
    return FRows.SelectedRows();
}

TItemList TItemListController::SelectedItems() const
{
    TItemList items;
    for (int row : FRows.SelectedRows())
        items.push_back(FRows.Items()[size_t(row)]);
    return items;
}

bool TItemListController::HasItemSelection() const
{
    // The focused row need not be one of the selected rows.
    return FocusedRow() >= 0 && !FRows.SelectedRows().empty();
}

void TItemListController::FocusRow(int row)
{
    // A row that is not shown is passed on as -1, and PushSelection then leaves the view without a
    // current row.
    FRows.SelectOnly(FRows.IsShown(row) ? row : -1);
    PushSelection(row);
    // PushSelection mutes the view's signals, so the panes and the owner have to be told here.
    SelectionChanged();
}

void TItemListController::SelectFocusedRow()
{
    const int row = FocusedRow();
    // A focused row that is already selected is left alone; FocusRow would reduce a selection of
    // several rows to that one.
    if (row >= 0 && !FRows.IsSelected(row))
        FocusRow(row);
}

void TItemListController::DeleteSelected()
{
    // With nothing selected the user is not asked at all.
    if (FRows.SelectedRows().empty() || !ConfirmDeleteItems(FWarnIfDeleting, FHelpFile))
        return;
    Restructure([this] {
        int focus = -1;
        FRows.TakeRows(FRows.SelectedRows(), &focus);
        return focus;
    });
    Modified();
}

void TItemListController::RemoveAllItems()
{
    if (!ConfirmRemoveAllItems(FHelpFile))
        return;
    Restructure([this] {
        // The qualifier is needed: inside the class the plain name finds this method, not the
        // function that empties the vault. FRows is reset within the same model change, so that it
        // matches the emptied list before the view is brought up to date.
        bv::RemoveAllItems(FVault);
        FRows.Reset();
        return -1;
    });
    if (OnAllItemsRemoved)
        OnAllItemsRemoved();
    Modified();
}

void TItemListController::SelectAll()
{
    FRows.SelectAll();
    PushSelection(FocusedRow());
    SelectionChanged();
}

void TItemListController::DeselectAll()
{
    FRows.DeselectAll();
    PushSelection(FocusedRow());
    SelectionChanged();
}

void TItemListController::MoveUp()
{
    Move([this](int row) { return FRows.MoveUp(row); });
}

void TItemListController::MoveDown()
{
    Move([this](int row) { return FRows.MoveDown(row); });
}

void TItemListController::Move(const std::function<int(int)> &move)
{
    const int row = FocusedRow();
    if (!FVault.FocusedFolder() || row < 0)
        return;
    // A sort column left in FSort would let the next Resort undo the order made by hand. The
    // direction is kept.
    SetSort({TSortState::NoColumn, FSort.Direction});
    Restructure([&] { return move(row); });
    FList->scrollTo(FList->currentIndex(), QAbstractItemView::PositionAtCenter);
    Modified();
}

void TItemListController::ReorderDrop(int target, TDropPlace place)
{
    SetSort({TSortState::NoColumn, FSort.Direction});
    const int row = FocusedRow();
    // Dropping the focused row on itself moves nothing. Otherwise the row number MoveNextTo
    // returns becomes the focus.
    if (row >= 0 && target != row && !FRows.SelectedRows().empty())
        Restructure([&] { return FRows.MoveNextTo(row, target, place == TDropPlace::Below); });
    Modified();
}

void TItemListController::SetScramble(bool scramble)
{
    FModel->SetScramble(scramble);
}

bool TItemListController::Scramble() const
{
    return FModel->Scramble();
}

void TItemListController::SortBy(int column)
{
    if (column < 0 || column >= ItemListColumnCount)
        return;
    SetSort(SortAfterHeaderClick(FSort, column));
    SortList();
}

void TItemListController::SortList()
{
    const int focus = FocusedRow();
    Restructure([this, focus] { return Resort(focus); });
}

int TItemListController::Resort(int row)
{
    const std::vector<int> order = FRows.Sort(FSort);
    // The order lists old row numbers by new place. If it is 2, 0, 1, old row 0 is found at index
    // 1, so 1 is returned. A row not in it, such as -1 for no focus, gives -1.
    const auto moved = std::find(order.begin(), order.end(), row);
    return moved == order.end() ? -1 : static_cast<int>(moved - order.begin());
}

void TItemListController::SetSort(const TSortState &state)
{
    FSort = state;
    // A column outside the list, as stored settings may hold, means unsorted.
    if (FSort.Column < 0 || FSort.Column >= ItemListColumnCount)
        FSort.Column = TSortState::NoColumn;
    FList->header()->setSortIndicator(FSort.Column,
                                      FSort.Direction == sdDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TItemListController::SetTypeFilter(int filterIndex)
{
    // A call that arrives while a filter is being applied is dropped.
    if (FFiltering)
        return;
    // Emptied first, so that nothing of an item about to be hidden stays on show. SelectionChanged
    // at the end fills the panes again if the focused row is still shown and selected.
    ClearItemDetails();
    {
        QScopedValueRollback filtering(FFiltering, true);
        FRows.FilterByType(TypeFilterCode(filterIndex));
        ApplyVisibility();
        // Read after the rows are hidden, so that a focused row the filter removes gives -1 and
        // the view loses its current row.
        const int focus = FocusedRow();
        PushSelection(focus);
    }
    FFilterMenu->SetFilterCaption(filterIndex < 0 || filterIndex >= TypeFilterCount ? TypeFilterAll : filterIndex);
    SelectionChanged();
}

void TItemListController::ShowColumnChooser()
{
    const kit::TMMButton *button = FList->Header()->ColButton();
    FColumns->HeaderMenu()->popup(button->mapToGlobal(QPoint(0, 0)));
}

void TItemListController::AddColumnsShownEntries(QMenu *menu)
{
    FColumns->AddEntries(menu);
}

void TItemListController::MarkSelected(bool hot)
{
    if (!FRows.SetHotMark(hot))
        return;
    // Marking changes neither the order nor the number of rows, so a repaint is enough and
    // Restructure is not needed.
    FModel->DataChanged();
    Modified();
}

bool TItemListController::CopyDetails()
{
    return FocusedRow() >= 0 && FDetails->CopyToClipboard();
}

void TItemListController::ClearItemDetails()
{
    FNotes->clear();
    FDetails->Clear();
}

TItemList TItemListController::ExtractSelectedItems()
{
    TItemList taken;
    // Unlike DeleteSelected, this neither asks the user nor calls Modified; both are left to the
    // caller.
    Restructure([this, &taken] {
        int focus = -1;
        taken = FRows.TakeRows(FRows.SelectedRows(), &focus);
        return focus;
    });
    return taken;
}

QMimeData *TItemListController::MakeDragData()
{
    const std::vector<int> rows = FRows.SelectedRows();
    if (rows.empty() || !FVault.ListFolder())
        return nullptr;
    // Kept in FDrag as well as encoded below, because OnStartDrag hands the owner this same
    // record.
    FDrag = {QCoreApplication::applicationPid(), FVault.ListFolder()->Data.FolderId,
             std::vector<int32_t>(rows.begin(), rows.end())};
    auto *data = new QMimeData;
    data->setData(ItemDragMimeType, EncodeItemDrag(FDrag));
    return data;
}

// The callback changes FRows and returns the row to focus, numbered as after the change, or -1 for
// none.
void TItemListController::Restructure(const std::function<int()> &change)
{
    int focus = -1;
    {
        // Changing the model can disturb the view's selection. Without this guard PullSelection
        // would write that passing state over the selection in FRows.
        QScopedValueRollback syncing(FSyncing, true);
        FModel->Change([&] { focus = change(); });
        // The view hides by row number, so after a reorder the old flags would sit on the wrong
        // items.
        ApplyVisibility();
    }
    PushSelection(focus);
    if (focus >= 0)
        FList->scrollTo(FModel->index(focus, 0));
    SelectionChanged();
}

void TItemListController::ApplyVisibility()
{
    for (int row = 0; row < FRows.Count(); ++row)
        FList->setRowHidden(row, QModelIndex(), !FRows.IsShown(row));
}

void TItemListController::PushSelection(int focusRow)
{
    QScopedValueRollback syncing(FSyncing, true);
    // One range per run of consecutive rows: the selection model checks every range against the others.
    QItemSelection selection;
    const std::vector<int> rows = FRows.SelectedRows();
    // Selected rows 2, 3, 4 and 7 give two ranges, 2 to 4 and 7 to 7. The run test relies on the
    // rows being in ascending order.
    for (size_t first = 0; first < rows.size();) {
        size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        selection.select(FModel->index(rows[first], 0), FModel->index(rows[last], ItemListColumnCount - 1));
        first = last + 1;
    }
    QItemSelectionModel *model = FList->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect);
    const bool focusable = FRows.IsShown(focusRow);
    // NoUpdate moves the focus without touching the selection just made; an invalid index clears
    // the focus.
    model->setCurrentIndex(focusable ? FModel->index(focusRow, 0) : QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TItemListController::PullSelection()
{
    const QItemSelectionModel *model = FList->selectionModel();
    // A hidden row is stored as unselected even if a range in the view spans it, so that deleting
    // or dragging does not take items the user cannot see.
    for (int row = 0; row < FRows.Count(); ++row)
        FRows.SetSelected(row, FRows.IsShown(row) && model->isSelected(FModel->index(row, 0)));
}

void TItemListController::SelectionChanged()
{
    ShowFocusedDetails();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TItemListController::ShowFocusedDetails()
{
    const int row = FocusedRow();
    // A focused row that is not selected shows nothing. With several rows selected, the panes show
    // the focused one.
    if (row < 0 || !FRows.IsSelected(row)) {
        ClearItemDetails();
        return;
    }
    const TItem &item = FRows.Items()[size_t(row)];
    // Notes are stored as code page bytes and have to be widened for the memo.
    FNotes->setPlainText(AnsiToWide(item.Notes));
    FDetails->ShowItem(item);
}

void TItemListController::Modified()
{
    if (OnModified)
        OnModified();
}

} // namespace bv
