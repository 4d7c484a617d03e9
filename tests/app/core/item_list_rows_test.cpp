/*
 * Checks the row operations of the item list: selecting, filtering by type, taking rows out,
 * moving, dropping and sorting. TItemListRows works directly on the item list it is given, so the
 * tests change items through either one and read the result from the other. Selection and hot mark
 * are part of each item's data and travel with it. Hidden rows stay in the list but are passed
 * over by selecting, taking and moving. The last test carries the changes through a vault's commit
 * and reload.
 */
#include "app/core/item_list_rows.h"

#include "app/core/item_list_columns.h"
#include "app/core/item_list_filter.h"
#include "app/core/item_list_samples.h"
#include "app/core/item_type_table.h"
#include "app/core/vault.h"

#include <gtest/gtest.h>

using namespace bv;
using bvtest::Descriptions;
using bvtest::LettersList;
using bvtest::ListItem;

namespace {

// Selects the rows marked 'x' in a pattern like "-xx--".
void SelectPattern(TItemListRows &rows, const char *pattern)
{
    // Every row the pattern covers is set, so a '-' also clears an earlier selection; rows past
    // its end are left alone.
    for (int row = 0; pattern[row]; ++row)
        rows.SetSelected(row, pattern[row] == 'x');
}

// The selection as a pattern like "-xx--".
std::string SelectionPattern(const TItemListRows &rows)
{
    std::string pattern;
    for (int row = 0; row < rows.Count(); ++row)
        pattern += rows.IsSelected(row) ? 'x' : '-';
    return pattern;
}

// One item of each type, in the order of the type codes, described "0".."6".
TItemList OneOfEachType()
{
    TItemList items;
    for (const TItemTypeInfo &type : ItemTypes())
        items.push_back(ListItem(type.Type, ""));
    // The type table need not be in code order, so the items are sorted first and numbered
    // afterwards. That makes the description equal the row: "2" is Banking and "6" is Website.
    std::sort(items.begin(), items.end(),
              [](const TItem &a, const TItem &b) { return a.Data.ItemType < b.Data.ItemType; });
    for (size_t i = 0; i < items.size(); ++i)
        items[i].Data.Description.assign(QByteArray::number(qsizetype(i)));
    return items;
}

} // namespace

TEST(ItemListRows, NodeAfterDeletionTakesTheNextUnselectedEntryElseTheLastOne)
{
    // The expected number is the row before anything is removed. The search goes forward from the
    // first selected row to the next shown, unselected one, and if there is none, backward from
    // the end. In "-xxhx" nothing suits after row 1, and walking back past rows 4 to 1 ends at row
    // 0.
    struct Case
    {
        const char *selected; // 'x' selected, 'h' hidden by the filter, '-' shown and unselected
        int expected;
    } cases[] = {
        {"-----", -1},               // nothing selected
        {"-xx--", 3},                // entries 2 and 3 of five: the old entry 4
        {"---xx", 2},                // the last two of five: entry 3
        {"xxxxx", -1},               // everything leaves
        {"x-x-x", 1},                // the first gap after the first selected entry
        {"--x-x", 3},  {"-xxhx", 0}, // a hidden entry is never focused: walk back from the end
        {"hxh-h", 3},  {"hxxhh", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        TItemList items = LettersList("abcde");
        TItemListRows rows(items);
        rows.Reset();
        for (int row = 0; row < 5; ++row)
            items[size_t(row)].Data.ItemType = c.selected[row] == 'h' ? int32_t(itWebsite) : int32_t(itGeneral);
        // Filtering clears the selection, so the pattern must be applied after it.
        rows.FilterByType(itGeneral);
        SelectPattern(rows, c.selected);
        EXPECT_EQ(rows.NodeAfterDeletion(), c.expected);
    }
}

TEST(ItemListRows, TakingRowsKeepsTheRestAndSelectsTheEntryToFocus)
{
    TItemList items = LettersList("abcde");
    TItemListRows rows(items);
    SelectPattern(rows, "-xx--");
    // -2 is neither a row nor the -1 for no entry, so the checks below prove that TakeRows wrote
    // the value.
    int focus = -2;
    const TItemList taken = rows.TakeRows(rows.SelectedRows(), &focus);
    EXPECT_EQ(Descriptions(taken), "bc");
    EXPECT_EQ(Descriptions(items), "ade");
    // Here the row is counted after the removal: "d" was row 3, and two rows before it have gone.
    EXPECT_EQ(focus, 1); // "d", the old entry 4
    EXPECT_EQ(SelectionPattern(rows), "-x-");

    SelectPattern(rows, "xxx");
    rows.TakeRows(rows.SelectedRows(), &focus);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(focus, -1);
}

TEST(ItemListRows, SelectAllUnderATypeFilterSelectsAndDeletesOnlyWhatIsShown)
{
    // Eight rows in all, of which only rows 6 and 7 are Website items.
    TItemList items = OneOfEachType();
    items.push_back(ListItem(itWebsite, "w"));
    TItemListRows rows(items);
    rows.Reset();
    items[2].Data.Selected = 1; // selected before the filter: the filter clears it

    rows.FilterByType(TypeFilterCode(7)); // "Show only Website items"
    EXPECT_EQ(SelectionPattern(rows), "--------");
    for (int row = 0; row < rows.Count(); ++row)
        EXPECT_EQ(rows.IsShown(row), row >= 6) << row;

    rows.SelectAll();
    EXPECT_EQ(SelectionPattern(rows), "------xx");
    EXPECT_EQ(rows.SelectedRows(), (std::vector<int>{6, 7}));
    int focus = -2;
    rows.TakeRows(rows.SelectedRows(), &focus);
    EXPECT_EQ(Descriptions(items), "012345");
    EXPECT_EQ(focus, -1); // every shown entry left; the hidden ones stay unfocused

    rows.FilterByType(-1);
    for (int row = 0; row < rows.Count(); ++row)
        EXPECT_TRUE(rows.IsShown(row)) << row;
}

TEST(ItemListRows, ASelectedHiddenEntryNeverLeavesTheList)
{
    TItemList items = OneOfEachType();
    TItemListRows rows(items);
    rows.FilterByType(itBanking);
    // SelectedRows must test whether a row is shown as well as the selected byte; otherwise "0"
    // would be taken out together with "2".
    items[0].Data.Selected = 1; // hidden, selected by someone writing the byte directly
    items[2].Data.Selected = 1;
    EXPECT_EQ(rows.SelectedRows(), std::vector<int>{2});
    rows.TakeRows(rows.SelectedRows());
    EXPECT_EQ(Descriptions(items), "013456");
}

TEST(ItemListRows, MovesStepOverHiddenEntriesAndStopAtTheEnds)
{
    // A move goes past the next shown entry, not just past the hidden ones. With "c" hidden,
    // moving "d" up from row 3 puts it before "b", at row 1, and the order becomes "adbce".
    struct Case
    {
        const char *name;
        int row;
        bool up;
        const char *expected;
        int newRow;
    } cases[] = {
        {"down from the middle", 1, false, "acbde", 2},     {"up from the middle", 3, true, "abdce", 2},
        {"up from the top", 0, true, "abcde", 0},           {"down from the bottom", 4, false, "abcde", 4},
        {"up over a hidden entry", 3, true, "adbce", 1}, // "c" is hidden
        {"down over a hidden entry", 1, false, "acdbe", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TItemList items = LettersList("abcde");
        TItemListRows rows(items);
        // The word "hidden" in the case name switches the filter on, so renaming a case can change
        // what it tests.
        if (std::string(c.name).find("hidden") != std::string::npos) {
            items[2].Data.ItemType = itBanking;
            rows.FilterByType(itGeneral);
        }
        const int moved = c.up ? rows.MoveUp(c.row) : rows.MoveDown(c.row);
        EXPECT_EQ(Descriptions(items), c.expected);
        EXPECT_EQ(moved, c.newRow);
        for (int row = 0; row < rows.Count(); ++row) // the hidden flag went along with "c"
            EXPECT_EQ(rows.IsShown(row), items[size_t(row)].Data.ItemType == itGeneral) << row;
    }
}

TEST(ItemListRows, DropPlacesTheEntryBeforeOrAfterTheTarget)
{
    // The target is a row before the move, and the result is the row after it. Dropping row 0
    // above row 3 takes "a" out first, which shifts "d" to row 2, and "a" lands there. Dropping an
    // entry on itself, or on a row that does not exist such as 9, changes nothing and returns the
    // old row.
    struct Case
    {
        int row;
        int target;
        bool below;
        const char *expected;
        int newRow;
    } cases[] = {
        {0, 3, false, "bcade", 2}, {0, 3, true, "bcdae", 3}, {4, 1, false, "aebcd", 1}, {4, 1, true, "abecd", 2},
        {2, 2, false, "abcde", 2}, {1, 0, true, "abcde", 1}, {1, 9, false, "abcde", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << " to " << c.target << (c.below ? " below" : " above"));
        TItemList items = LettersList("abcde");
        TItemListRows rows(items);
        EXPECT_EQ(rows.MoveNextTo(c.row, c.target, c.below), c.newRow);
        EXPECT_EQ(Descriptions(items), c.expected);
    }
}

TEST(ItemListRows, ReorderedItemsSurviveACommitAndAReload)
{
    TVault vault;
    TFolderNode *folder = vault.Tree().ResetToNewVault();
    TFolderNode *other = vault.Tree().NewFolder(vault.Tree().Home(), "Other");
    vault.SetFocusedFolder(folder);
    vault.Items() = LettersList("abcdef");
    TItemListRows rows(vault.Items());
    rows.Reset();

    rows.MoveDown(0);             // bacdef
    rows.MoveNextTo(5, 0, false); // fbacde
    rows.Sort({-1, sdAscending}); // unsorted: unchanged
    rows.MoveUp(3);               // fbcade
    rows.SetSelected(2, true);
    // No row is passed: the mark goes to the selection made just before, so row 2 has it below and
    // row 3 does not.
    rows.SetHotMark(true);

    vault.SetFocusedFolder(other); // commits the list into its folder
    vault.SetFocusedFolder(folder);
    EXPECT_EQ(Descriptions(vault.Items()), "fbcade");
    EXPECT_EQ(folder->Data.ItemCount, 6);
    EXPECT_EQ(vault.Items()[2].Data.Selected, 1);
    EXPECT_EQ(vault.Items()[2].Data.HotMark, 1);
    EXPECT_EQ(vault.Items()[3].Data.HotMark, 0);

    TItemListRows reloaded(vault.Items());
    reloaded.Sort({icDescription, sdDescending});
    // The commit has to come first, because a reload brings back what the folder holds, which
    // would still be "fbcade".
    vault.CommitFocusedFolder();
    vault.ReloadFocusedFolder();
    EXPECT_EQ(Descriptions(vault.Items()), "fedcba");
}
