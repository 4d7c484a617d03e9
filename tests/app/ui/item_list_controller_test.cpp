/*
 * These tests drive the item list controller on a shown window and check what comes out on both
 * sides: the items stored in the vault, and what the list, header, notes memo and details pane
 * show. A test puts items into the focused folder with Load, acts through controller calls, menu
 * actions or synthetic mouse and key events, then reads the stored order as a string of one-letter
 * descriptions. Answers to message boxes have to be queued in Script before the action that asks.
 * Modified and Script.Shown() add up through a test, so a later expectation includes the counts of
 * the earlier steps.
 */
#include "item_list_fixture.h"

#include "app/core/item_list_columns.h"
#include "app/core/item_list_drag.h"
#include "app/core/item_list_sort.h"
#include "app/core/vault_file.h"
#include "app/ui/item_list_column_chooser.h"
#include "app/ui/item_list_filter_menu.h"
#include "app/ui/item_list_header.h"
#include "support/double_density.h"
#include "support/temp_dir.h"
#include "widget_events.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using bvtest::Descriptions;
using bvtest::LettersList;
using bvtest::ListItem;

namespace {

using ItemList = bvtest::ItemListFixture;

// Five items whose order differs in every column; described "a".."e" in list order.
TItemList Sample()
{
    // The arguments are type code, description, user name, password and expiry date. "B" and "e"
    // tie on purpose: both have type 0, and their user names and passwords differ in case alone,
    // so a sort by those columns also shows what happens to ties.
    return {
        ListItem(40, "a", "mike", "Pw3", 45000),    ListItem(0, "B", "Alice", "pw1", 0),
        ListItem(70, "c", "bob", "pw0", 44000.5),   ListItem(20, "D", "", "", 46000),
        ListItem(0, "e", "alice", "PW1", 44000.25),
    };
}

// The rows selected in the list control itself.
std::vector<int> ViewSelection(const TItemListView *list)
{
    // selectedRows() reports a row if all of its columns are selected, and in no promised order,
    // hence the sort before comparing with a literal list.
    std::vector<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Clicks in the middle of a section, away from its edges, where a press would start resizing
// instead of sorting. The position comes from the viewport, so it also fits columns that were
// moved or scrolled.
void ClickHeader(QHeaderView *header, int column, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    bvtest::SendMouse(header->viewport(), QEvent::MouseButtonPress, point, button, button);
    // On release the button is no longer among those held down, so the held buttons are none while
    // the button that caused the event is still named.
    bvtest::SendMouse(header->viewport(), QEvent::MouseButtonRelease, point, Qt::NoButton, button);
}

// Replaces the selection and leaves the current index alone, so focus and selection can differ
// afterwards; tests that need a certain focus set it separately.
void SelectRows(TItemListView *list, std::initializer_list<int> rows)
{
    // The rows are gathered first and applied in one step, so the selection changes once. Each
    // range spans all the columns, without which selectedRows() would not count the row.
    QItemSelection selection;
    for (int row : rows)
        selection.select(list->model()->index(row, 0), list->model()->index(row, ItemListColumnCount - 1));
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace

// The selection is stored in the items' own Selected flags and restored from them by loading. With
// b and d flagged, both rows are selected and the focus goes to the first, row 1, whose notes and
// details are shown.
TEST_F(ItemList, LoadingFocusesTheFirstSelectedEntryElseTheFirstOne)
{
    TItemList items = LettersList("abcd");
    items[1].Data.Selected = 1;
    items[3].Data.Selected = 1;
    items[1].Notes = "notes of b";
    Load(items);
    EXPECT_EQ(Controller->FocusedRow(), 1);
    EXPECT_EQ(ViewSelection(List()), (std::vector<int>{1, 3}));
    EXPECT_EQ(Controller->Notes()->toPlainText(), QStringLiteral("notes of b"));
    EXPECT_EQ(Details()->model()->rowCount(), 7);
    EXPECT_TRUE(Controller->HasItemSelection());

    Load(LettersList("xyz"));
    EXPECT_EQ(Controller->FocusedRow(), 0);
    EXPECT_EQ(ViewSelection(List()), std::vector<int>{0});
    // With no flag set, the first entry is selected by default, and that choice is written back to
    // the item.
    EXPECT_EQ(Vault.Items()[0].Data.Selected, 1);

    Load({});
    // An empty folder has no focused row, which is reported as -1, and the details pane is emptied
    // rather than left with the previous entry.
    EXPECT_EQ(Controller->FocusedRow(), -1);
    EXPECT_FALSE(Controller->HasItemSelection());
    EXPECT_EQ(Details()->model()->rowCount(), 0);
}

TEST_F(ItemList, HeaderClicksSortEveryColumnWithAndWithoutScramble)
{
    QHeaderView *header = List()->header();
    for (bool scramble : {false, true}) {
        Controller->SetScramble(scramble);
        for (int column = 0; column < ItemListColumnCount; ++column) {
            SCOPED_TRACE(::testing::Message() << "column " << column << (scramble ? " scrambled" : ""));
            Load(Sample()); // sorted by the previous column
            // Copied after loading and before the click: equal entries keep an order that depends
            // on where they stood, so the expected order must start from the same list as the
            // controller's.
            TItemList expected = Vault.Items();
            ClickHeader(header, column);
            // A click on the column already sorted by turns the direction round, so a second one
            // brings it back to ascending.
            if (Controller->SortState().Direction == sdDescending)
                ClickHeader(header, column); // start from ascending
            ApplyOrder(expected, SortOrder(expected, {column, sdAscending}));
            EXPECT_EQ(Descriptions(Vault.Items()), Descriptions(expected)); // the stored order changed
            EXPECT_EQ(header->sortIndicatorSection(), column);
            EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

            ClickHeader(header, column, Qt::RightButton); // opens the column choices, sorts nothing
            EXPECT_EQ(Controller->SortState(), (TSortState{column, sdAscending}));
            QMenu *choices = Controller->ColumnChooser()->HeaderMenu();
            EXPECT_TRUE(choices->isVisible());
            // Closed again so that the visibility check of the next round cannot pass on a menu
            // left open by this one.
            choices->hide();

            ClickHeader(header, column);
            // Sorted on from the ascending result, as the second click does, so that ties come out
            // the same way.
            ApplyOrder(expected, SortOrder(expected, {column, sdDescending}));
            EXPECT_EQ(Descriptions(Vault.Items()), Descriptions(expected));
            EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
        }
        // The masked columns still sort by the real passwords: "", "pw0", "pw1"/"PW1", "Pw3".
        TUserSettings unsorted;
        // These settings have no sort column, so applying them drops the last sort and Load leaves
        // the items in the order of Sample. The scramble is not part of the layout and stays as
        // set above.
        Controller->ApplyLayout(unsorted);
        Load(Sample());
        Controller->SortBy(icPassword);
        // Ascending and regardless of case: D has no password, c has "pw0", B and e tie on "pw1"
        // and keep their list order, and a has "Pw3".
        EXPECT_EQ(Descriptions(Vault.Items()), "DcBea");
        // The mask has one "x" for each character of the text, so an empty text stays empty.
        EXPECT_EQ(ColumnTexts(icPassword), scramble ? "|xxx|xxx|xxx|xxx" : "|pw0|pw1|PW1|Pw3");
        EXPECT_EQ(ColumnTexts(icUserName), scramble ? "|xxx|xxxxx|xxxxx|xxxx" : "|bob|Alice|alice|mike");
    }
}

// The items change rows when sorted, so focus and selection have to follow the items and not the
// row numbers. Rows 2 and 4 are c and e; by expiry date the order is B (0), e (44000.25), c
// (44000.5), a (45000), D (46000), which puts e on row 1 and c on row 2.
TEST_F(ItemList, SortingKeepsTheFocusAndSelectionOnTheirItems)
{
    Load(Sample());
    SelectRows(List(), {2, 4});
    // NoUpdate moves the current index without touching the selection made above.
    List()->selectionModel()->setCurrentIndex(Controller->Model()->index(4, 0), QItemSelectionModel::NoUpdate);
    Controller->SortBy(icExpiryDate);
    EXPECT_EQ(Descriptions(Vault.Items()), "BecaD");
    EXPECT_EQ(Controller->FocusedRow(), 1); // "e"
    EXPECT_EQ(ViewSelection(List()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Descriptions(Controller->SelectedItems()), "ec");
}

TEST_F(ItemList, SelectAllUnderATypeFilterDeletesOnlyTheShownItems)
{
    TItemList items;
    // The size before the insertion serves as the description, so the items are called "0" to "7"
    // and match their rows. The two with code 70 are on rows 6 and 7.
    for (int32_t code : {0, 20, 30, 40, 50, 60, 70, 70})
        items.push_back(ListItem(code, std::to_string(items.size()).c_str()));
    Load(items);
    TItemFilterMenu *menu = Controller->TypeFilterMenu();
    menu->FilterAction(7)->trigger(); // "Show only Website items"
    EXPECT_EQ(menu->title(), QStringLiteral("Website items"));
    EXPECT_TRUE(menu->FilterAction(0)->isChecked());
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(List()->isRowHidden(row, {}), row < 6) << row;
    // Loading had selected row 0. The filter hides that row, so it loses its selection and the
    // details pane is emptied; otherwise a command could act on an entry that is not shown.
    EXPECT_TRUE(ViewSelection(List()).empty());
    EXPECT_EQ(Details()->model()->rowCount(), 0);

    // Ctrl+A in the list and the "Select all" command both select the shown entries only.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(List(), &selectAll);
    EXPECT_EQ(Controller->SelectedRows(), (std::vector<int>{6, 7}));
    // Cleared in between, so that the next check proves the command and not the key press before
    // it.
    Controller->DeselectAll();
    Controller->SelectAll();
    EXPECT_EQ(ViewSelection(List()), (std::vector<int>{6, 7}));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(Vault.Items()[size_t(row)].Data.Selected, row < 6 ? 0 : 1) << row;

    // One answer is enough, because a single question covers both selected items.
    Script.Answer(mrYes);
    List()->selectionModel()->setCurrentIndex(Controller->Model()->index(7, 0), QItemSelectionModel::NoUpdate);
    Controller->DeleteSelected();
    EXPECT_EQ(Script.Shown().size(), 1u);
    EXPECT_EQ(Descriptions(Vault.Items()), "012345");
    // Six items are left, but the filter hides them all, so there is no row that could take the
    // focus.
    EXPECT_EQ(Controller->FocusedRow(), -1);
    EXPECT_EQ(Modified, 1);

    menu->FilterAction(0)->trigger();
    EXPECT_EQ(menu->title(), QStringLiteral("All types of items"));
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(List()->isRowHidden(row, {})) << row;
}

TEST_F(ItemList, DeleteAsksThenFocusesTheEntryAfterTheDeletedOnes)
{
    Load(LettersList("abcde"));
    SelectRows(List(), {1, 2});
    EXPECT_EQ(Controller->SelectedRows(), (std::vector<int>{1, 2}));

    // Sends the key to the list as a user would, so the path from the key press to the question
    // and the deletion is tested too.
    auto pressDelete = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(List(), &press);
        QApplication::sendEvent(List(), &release);
    };
    // A refusal must leave both the items and the modified state as they were.
    Script.Answer(mrNo);
    pressDelete();
    EXPECT_EQ(Descriptions(Vault.Items()), "abcde");
    EXPECT_EQ(Modified, 0);

    Script.Answer(mrYes);
    pressDelete();
    EXPECT_EQ(Descriptions(Vault.Items()), "ade");
    // Without rows 1 and 2 of "abcde", the entry that followed them, d, moves up to row 1 and
    // takes focus, selection and details.
    EXPECT_EQ(Controller->FocusedRow(), 1);
    EXPECT_EQ(ViewSelection(List()), std::vector<int>{1});
    EXPECT_EQ(Details()->model()->index(0, 1).data().toString(), QStringLiteral("d"));
    EXPECT_EQ(Modified, 1);

    TUserSettings settings;
    // With the warning off, the deletion below must not ask. No answer is queued for it, and the
    // count of boxes shown stays at 2.
    settings.WarnIfDeleting = false;
    Controller->ApplyAppearance(settings);
    SelectRows(List(), {1, 2});
    Controller->DeleteSelected();
    EXPECT_EQ(Descriptions(Vault.Items()), "a");
    EXPECT_EQ(Controller->FocusedRow(), 0); // the last two of three leave: the one before them
    EXPECT_EQ(Script.Shown().size(), 2u);
    EXPECT_EQ(Script.Unanswered(), 0);
}

TEST_F(ItemList, RemoveAllItemsAsksThreeTimesThenEmptiesEveryFolder)
{
    // The other folder is filled first and then left, so its items are held in the folder node
    // while the removal runs from the first folder.
    Vault.SetFocusedFolder(Other);
    Vault.Items() = LettersList("xy");
    Vault.SetFocusedFolder(Folder);
    Load(LettersList("abc"));
    int emptied = 0;
    Controller->OnAllItemsRemoved = [&] { ++emptied; };

    for (int answer : {mrYes, mrYes, mrNo})
        Script.Answer(answer);
    Controller->RemoveAllItems();
    EXPECT_EQ(Script.Shown().size(), 3u);
    EXPECT_EQ(Descriptions(Vault.Items()), "abc");
    EXPECT_EQ(Other->Data.ItemCount, 2);
    // Both counters start at 0 and only go up, so a sum of 0 means that neither callback ran.
    EXPECT_EQ(emptied + Modified, 0);

    for (int answer : {mrYes, mrYes, mrYes})
        Script.Answer(answer);
    // The three questions are asked afresh; the two agreed to before the refusal do not count. The
    // callbacks run once for the whole removal, not once for each folder.
    Controller->RemoveAllItems();
    EXPECT_EQ(Script.Shown().size(), 6u);
    EXPECT_EQ(Controller->Model()->rowCount(), 0);
    EXPECT_EQ(Folder->Data.ItemCount, 0);
    EXPECT_EQ(Other->Data.ItemCount, 0);
    EXPECT_TRUE(Other->Items.isEmpty());
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(Modified, 1);
}

TEST_F(ItemList, MovesAndDropsReorderTheStoredItems)
{
    Load(LettersList("dcbae"));
    Controller->SortBy(icDescription);
    EXPECT_EQ(Descriptions(Vault.Items()), "abcde");
    Controller->FocusRow(0);

    Controller->MoveDown(); // bacde
    // After a move by hand the order no longer follows a column, so the sort is dropped and the
    // header shows no indicator. Were the sort kept, the next sorting would undo the move.
    EXPECT_EQ(Controller->SortState().Column, TSortState::NoColumn);
    EXPECT_EQ(List()->header()->sortIndicatorSection(), -1);
    EXPECT_EQ(Controller->FocusedRow(), 1);
    Controller->MoveDown(); // bcade
    Controller->FocusRow(4);
    Controller->MoveDown(); // the last entry stays, the vault is still marked modified
    EXPECT_EQ(Descriptions(Vault.Items()), "bcade");
    // Three calls of MoveDown have been counted, including the one that moved nothing; loading,
    // sorting and focusing do not count.
    EXPECT_EQ(Modified, 3);
    Controller->MoveUp(); // bcaed
    EXPECT_EQ(Controller->FocusedRow(), 3);

    // A drop of the focused entry "e" below "b", then of "c" above "e".
    EXPECT_EQ(List()->DropPlaceAt(CellCentre(0) + QPoint(0, 8)), TDropPlace::Below);
    // A row is split into an upper edge, a middle and a lower edge: 8 pixels off the centre is
    // already in an edge zone.
    EXPECT_EQ(List()->DropPlaceAt(CellCentre(0) - QPoint(0, 8)), TDropPlace::Above);
    EXPECT_EQ(List()->DropPlaceAt(CellCentre(0)), TDropPlace::On);
    // The focused entry is the one moved: e leaves row 3 of "bcaed" and lands right after b on row
    // 0, giving "becad".
    List()->OnReorderDrop(0, TDropPlace::Below);
    EXPECT_EQ(Descriptions(Vault.Items()), "becad");
    EXPECT_EQ(Controller->FocusedRow(), 1);
    Controller->FocusRow(2);
    // A drop on the middle of a row also finds a place: c from row 2 goes before e on row 1,
    // giving "bcead". With the MoveUp and both drops the count reaches 6.
    List()->OnReorderDrop(1, TDropPlace::On);
    EXPECT_EQ(Descriptions(Vault.Items()), "bcead");
    EXPECT_EQ(Modified, 6);

    // The order is what the folder keeps: it survives packing and unpacking the folder.
    Vault.SetFocusedFolder(Other);
    // FolderLoaded has to follow each change of the focused folder, as it makes the controller
    // take over the items the vault now holds.
    Controller->FolderLoaded();
    Vault.SetFocusedFolder(Folder);
    Controller->FolderLoaded();
    EXPECT_EQ(Descriptions(Vault.Items()), "bcead");
    EXPECT_EQ(Controller->FocusedRow(), 1); // "c", the entry selected when the folder was left

    // ... and saving the password file and opening it again.
    const bvtest::TempDir dir;
    const QString fileName = dir.file(QStringLiteral("reordered.bvf"));
    // The save below is handed the tree, so the open list of the focused folder has to be put back
    // into it first, or the new order would not reach the file.
    Vault.CommitFocusedFolder();
    SaveVaultFile(Vault.Tree(), fileName, {}, DefaultCipherId, false, Folder->Data.FolderId);
    TVaultLoadResult loaded = LoadVaultFile(fileName, [](const QString &) { return std::nullopt; });
    ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    TVault reopened;
    ASSERT_NE(AdoptLoadedVault(reopened, loaded), nullptr);
    EXPECT_EQ(Descriptions(reopened.Items()), "bcead");
}

TEST_F(ItemList, MovesNeedAFocusedEntry)
{
    Load(LettersList("ab"));
    Controller->DeselectAll();
    // Selection and current index are separate in Qt, so both are cleared to have no focused entry
    // at all.
    List()->selectionModel()->clearCurrentIndex();
    Controller->MoveDown();
    EXPECT_EQ(Modified, 0);
    EXPECT_EQ(Details()->model()->rowCount(), 0);
}

TEST_F(ItemList, ColumnChoicesOfBothMenusStayInStep)
{
    QMenu view;
    // The View menu and the header's menu have separate actions for the same columns. Both list
    // the columns in the same order, so an index such as 3 means "Password" in either, and a
    // change made in one must show in the check marks of the other.
    Controller->AddColumnsShownEntries(&view);
    QMenu *popup = Controller->ColumnChooser()->HeaderMenu();
    ASSERT_EQ(view.actions().size(), 5);
    EXPECT_FALSE(view.actions()[0]->isVisible()); // "Type"
    EXPECT_EQ(view.actions()[3]->text(), QStringLiteral("Password"));
    EXPECT_EQ(popup->actions().last()->text(), QStringLiteral("Cancel"));

    view.actions()[3]->trigger(); // hide "Password" in the View menu
    EXPECT_TRUE(List()->header()->isSectionHidden(icPassword));
    EXPECT_FALSE(popup->actions()[3]->isChecked());
    popup->actions()[3]->trigger(); // and show it again from the header's menu
    EXPECT_FALSE(List()->header()->isSectionHidden(icPassword));
    EXPECT_TRUE(view.actions()[3]->isChecked());
    // The type column has an entry to keep the indexes in line with the columns, but even
    // triggering it by code must not hide the column.
    popup->actions()[0]->trigger(); // the hidden "Type" entry does nothing
    EXPECT_FALSE(List()->header()->isSectionHidden(icType));
}

TEST_F(ItemList, ColumnLayoutSortAndScrambleAreStoredAndApplied)
{
    TUserSettings settings;
    Controller->StoreLayout(settings);
    EXPECT_EQ(settings.Columns, DefaultColumnLayouts());
    EXPECT_EQ(settings.SortColumn, -1);

    QHeaderView *header = List()->header();
    header->resizeSection(icPassword, 140);
    // moveSection takes visual places, hence the visualIndex call for the source. Moving the
    // expiry date from place 4 to 1 pushes the columns between one place to the right.
    header->moveSection(header->visualIndex(icExpiryDate), 1);
    Controller->ColumnChooser()->SetVisible(icPassword, false);
    Controller->SortBy(icUserName);
    Controller->SetScramble(true);
    Controller->StoreLayout(settings);
    // Width, place and visibility: the password column went from place 3 to 4 by the move above. A
    // hidden section has size 0 in Qt, yet the stored width must be the 140 it had before, or the
    // column would come back without any width.
    EXPECT_EQ(settings.Columns[icPassword], (TColumnLayout{140, 4, false}));
    EXPECT_EQ(settings.Columns[icExpiryDate], (TColumnLayout{96, 1, true}));
    EXPECT_EQ(settings.SortColumn, icUserName);
    EXPECT_TRUE(settings.Scramble);

    QWidget otherHost;
    TVault otherVault;
    // A second controller with its own vault and window shows that the settings alone carry the
    // layout. It is declared after both, so it is destroyed before them.
    TItemListController other(otherVault, &otherHost);
    other.ApplyLayout(settings);
    other.ApplyAppearance(settings);
    TUserSettings again;
    other.StoreLayout(again);
    EXPECT_EQ(again.Columns, settings.Columns);
    EXPECT_EQ(again.SortColumn, settings.SortColumn);
    EXPECT_EQ(again.SortDirection, settings.SortDirection);
    EXPECT_TRUE(again.Scramble);
    EXPECT_TRUE(other.List()->header()->isSectionHidden(icPassword));

    // Places that are not each column once are ignored.
    TUserSettings broken = settings;
    // Type and expiry date now both claim place 1 and no column has place 0. Such a set of places
    // is dropped as a whole, and the controller keeps the places it had.
    broken.Columns[0].Position = 1;
    other.ApplyLayout(broken);
    other.StoreLayout(again);
    EXPECT_EQ(again.Columns[icExpiryDate].Position, 1);
    EXPECT_EQ(again.Columns[icType].Position, 0);
}

TEST_F(ItemList, DoubleClickEditsAndDragsCarryTheFolderAndRows)
{
    Load(LettersList("abc"));
    int edits = 0;
    Controller->OnEditItem = [&] { ++edits; };
    bvtest::DoubleClickAt(List()->viewport(), CellCentre(2));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Controller->FocusedRow(), 2);
    // Three entries do not fill the list, so a point near its lower edge hits no entry and must
    // not open the editor.
    bvtest::DoubleClickAt(List()->viewport(), QPoint(5, List()->viewport()->height() - 3)); // below the entries
    EXPECT_EQ(edits, 1);

    SelectRows(List(), {0, 2});
    // The caller owns the returned data, so it is put in a unique_ptr. With nothing selected the
    // result is null, as the end of this test checks.
    std::unique_ptr<QMimeData> data(Controller->MakeDragData());
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->hasText()); // secrets never leave as text
    const auto drag = DecodeItemDrag(data->data(ItemDragMimeType));
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->FolderId, Folder->Data.FolderId);
    EXPECT_EQ(drag->Rows, (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(IsOwnItemDrag(*drag));

    // What a drop onto another folder takes: the dragged entries, the next one focused.
    const TItemList taken = Controller->ExtractSelectedItems();
    EXPECT_EQ(Descriptions(taken), "ac");
    EXPECT_EQ(Descriptions(Vault.Items()), "b");
    EXPECT_EQ(Controller->FocusedRow(), 0);
    // The entry focused after the extraction is cleared from the selection first, so that there is
    // nothing to drag.
    Controller->DeselectAll();
    EXPECT_EQ(Controller->MakeDragData(), nullptr);
}

// The mark goes by selection, not by focus, and marking two items counts as one change.
TEST_F(ItemList, HotMarksGoOnTheSelectedItems)
{
    Load(LettersList("abc"));
    SelectRows(List(), {0, 2});
    Controller->MarkSelected(true);
    EXPECT_EQ(Vault.Items()[0].Data.HotMark, 1);
    EXPECT_EQ(Vault.Items()[1].Data.HotMark, 0);
    EXPECT_EQ(Vault.Items()[2].Data.HotMark, 1);
    EXPECT_EQ(Modified, 1);
    Controller->DeselectAll();
    Controller->MarkSelected(false); // nothing selected: nothing happens
    EXPECT_EQ(Vault.Items()[0].Data.HotMark, 1);
    EXPECT_EQ(Modified, 1);
}

TEST_F(ItemList, AddedAndEditedItemsAreSortedAndFocused)
{
    Load(LettersList("bdf"));
    Controller->SortBy(icDescription);
    // The new item is put in its sorted place at once instead of at the end: "c" lands on row 1 of
    // "bcdf" and is the sole entry selected.
    Controller->AddItem(ListItem(0, "c"));
    EXPECT_EQ(Descriptions(Vault.Items()), "bcdf");
    EXPECT_EQ(Controller->FocusedRow(), 1);
    EXPECT_EQ(Controller->SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(Modified, 1);

    Controller->FocusedItem()->Data.Description.assign(QByteArray("e"));
    // The description was written straight into the item, so the controller has to be told. It
    // then sorts again with the focus staying on the item: "c" renamed to "e" goes from row 1 to
    // row 2, behind d.
    Controller->ItemsChanged();
    EXPECT_EQ(Descriptions(Vault.Items()), "bdef");
    EXPECT_EQ(Controller->FocusedRow(), 2);
    EXPECT_EQ(Details()->model()->index(0, 1).data().toString(), QStringLiteral("e"));
}

// At 200 % the type picture is drawn with the screen's own pixels and sits in its row.
TEST_F(ItemList, TypePicturesAreSharpAndInTheirRowsAt200Percent)
{
    Load({ListItem(itWebsite, "Shop")});
    const QRect cell = List()->visualRect(Controller->Model()->index(0, icType));
    // The image has two pixels for each logical one, so positions taken from the list are doubled
    // before they are looked up in it.
    const QImage image = bvtest::RenderedAt(*List()->viewport(), 2.0);
    // The 16 by 16 picture is expected 2 pixels from the cell's left edge and centred in its
    // height.
    const QRect picture(cell.left() + 2, cell.top() + (cell.height() - 16) / 2, 16, 16);
    EXPECT_FALSE(bvtest::IsEnlarged(image, picture));
    // The rows of device pixels the picture covers, against the row's background.
    const QRgb background = image.pixel(2 * (cell.left() + 1), 2 * cell.center().y());
    // The start values are crossed over, so if no pixel differs from the background, bottom stays
    // below top and the assertion after the loop fails.
    int top = image.height(), bottom = -1;
    // Starts at the top of the list and not of the cell, so that a picture drawn too high is found
    // as well.
    for (int y = 0; y < 2 * cell.bottom(); ++y)
        for (int x = 2 * picture.left(); x < 2 * (picture.right() + 1); ++x)
            if (image.pixel(x, y) != background) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, top);
    EXPECT_GE(top, 2 * cell.top());
    // Compares the middles in device pixels with a tolerance of 4, which is 2 logical pixels. In a
    // cell 20 high at the top of the list, the picture covers rows 4 to 35, so its middle is (4 +
    // 35 + 1) / 2 = 20, the same as 2 * 10.
    EXPECT_LE(std::abs((top + bottom + 1) / 2 - 2 * (cell.top() + cell.height() / 2)), 4)
        << top << ".." << bottom << " in " << 2 * cell.top() << ".." << 2 * cell.bottom();
}

// A text cut off by its column's right edge, or by the list's, shows whole as the cell's tool tip, in
// every column; one shown whole shows none. A scrambled one shows its mask, never the clear text.
TEST_F(ItemList, ACutOffTextShowsWholeAsAToolTip)
{
    const char *longText = "Insurance policies, pensions and other long-term contracts";
    Load({ListItem(0, "Mail", "a long user name that does not fit its column"), ListItem(0, longText)});
    QHeaderView *header = List()->header();
    // Asked over the middle of the cell's visible part.
    auto toolTipAt = [this](int row, int column) {
        // A column wider than the list reaches past its edge, and the middle of the whole cell
        // could lie where no mouse can point.
        const QPoint point =
            (List()->visualRect(Controller->Model()->index(row, column)) & List()->viewport()->rect()).center();
        QHelpEvent help(QEvent::ToolTip, point, List()->viewport()->mapToGlobal(point));
        QApplication::sendEvent(List()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The same long description is cut off at 120 pixels and fits in 520, but in a list about 300
    // wide the 520 pixel column runs out of view, so the tool tip must depend on the visible part
    // and not on the column width alone.
    const struct
    {
        const char *what;
        int listWidth;
        int descriptionWidth;
        int row;
        int column;
        // An empty text means that no tool tip is expected. The scrambled case expects 45 times
        // "x", one for each character of the user name.
        QString tip;
        bool scramble = false;
    } cases[] = {
        {"a short description", 600, 120, 0, icDescription, {}},
        {"cut off by its column", 600, 120, 1, icDescription, QString::fromLatin1(longText)},
        {"a long user name", 600, 120, 0, icUserName, QStringLiteral("a long user name that does not fit its column")},
        {"shown whole in a wide column", 600, 520, 1, icDescription, {}},
        {"cut off by the list's edge", 300, 520, 1, icDescription, QString::fromLatin1(longText)},
        {"a long user name, scrambled", 600, 120, 0, icUserName, QString(45, QLatin1Char('x')), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Controller->SetScramble(c.scramble);
        // The extra 20 pixels make up for the margins that the window's layout puts round the
        // list.
        Host.resize(c.listWidth + 20, 480);
        header->resizeSection(icUserName, 80);
        header->resizeSection(icDescription, c.descriptionWidth);
        // Lets the resizing reach the list, as the cell positions asked for below depend on it.
        QApplication::processEvents();
        // A hidden tool tip goes away on a timer: wait until the last one has gone.
        QToolTip::hideText();
        // The wait is limited to 5 seconds, so a tool tip that stays open fails the assertion
        // instead of hanging the test.
        QElapsedTimer waited;
        waited.start();
        while (QToolTip::isVisible() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(QToolTip::isVisible());
        EXPECT_EQ(toolTipAt(c.row, c.column), c.tip);
    }
    // The tool tip belongs to the whole application, so the last one is closed before other tests
    // run.
    QToolTip::hideText();
}

// A text too long for its column ends in an ellipsis, not in a letter cut through (a card number
// that lost its last digits unseen), at 100 % and 200 %: the last marks of the cell are dots on the
// line the digits stand on.
TEST_F(ItemList, ALongTextEndsInAnEllipsis)
{
    Load({ListItem(0, "Mail"), ListItem(itCreditCard, "Visa", "4929123456781234")});
    // Sixteen digits do not fit in 80 pixels, so the user name of row 1 has to be shortened.
    List()->header()->resizeSection(icUserName, 80);
    QApplication::processEvents();
    const QRect cell = List()->visualRect(Controller->Model()->index(1, icUserName));
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = bvtest::RenderedAt(*List()->viewport(), ratio);
        // Inside the cell's grid lines, against the cell's own background.
        const QRect area(QPoint(int(cell.left() * ratio), int((cell.top() + 1) * ratio)),
                         QPoint(int(cell.right() * ratio) - 1, int(cell.bottom() * ratio) - 1));
        const QRgb background = image.pixel(area.topLeft());
        // A pixel counts as ink if its grey value is more than 60 away from the background, in
        // either direction. Faint edge smoothing is left out, and dark and light colour schemes
        // both work.
        const auto ink = [&](int x, int y) { return std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 60; };
        // Crossed start values again: without any ink, bottom - top is negative and the assertion
        // below fails.
        int top = area.bottom(), bottom = area.top(), right = area.left() - 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (ink(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    right = std::max(right, x);
                }
        // Dots alone would be too low to pass, so this also shows that some digits stand before
        // the ellipsis.
        ASSERT_GT(bottom - top, 4 * ratio) << "the digits are drawn";
        // The last mark is a dot: its ink lies in the bottom quarter of the digits' height.
        const int dotTop = bottom - (bottom - top) / 4;
        // With ink from row 10 to row 22, dotTop is 22 - 12 / 4 = 19, so rows 10 to 18 must be
        // blank in the rightmost column that has ink. A digit cut through would leave ink there.
        for (int y = top; y < dotTop; ++y)
            EXPECT_FALSE(ink(right, y)) << "ink at the top of the last mark, row " << y - top;
    }
}
