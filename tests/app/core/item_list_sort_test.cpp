/*
 * Checks the sorting of the item list, from the text comparison up to header clicks, and the texts
 * shown in its cells and type filter. SortOrder only works out an order, a list of old positions,
 * and ApplyOrder then rearranges the values by it. The sort state pairs a column with a direction.
 * The sample items hold ties on purpose, so that the tests show what happens to equal entries.
 */
#include "app/core/item_list_sort.h"

#include "app/core/compare_text.h"
#include "app/core/item_list_columns.h"
#include "app/core/item_list_filter.h"
#include "app/core/item_list_samples.h"

#include "support/qt_string_print.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

using namespace bv;
using bvtest::Descriptions;
using bvtest::ListItem;

namespace {

int Sign(int value)
{
    // A comparison promises only the sign of its result, so results are reduced to -1, 0 or 1
    // before they are compared.
    return (value > 0) - (value < 0);
}

// Five items whose order differs in every column; described "a".."e" in list order.
TItemList Sample()
{
    // "B" and "e" tie on type, on user name and on password once case is ignored. "c" and "e"
    // expire on the same day, 44000, and differ only in the time, so dropping the fraction would
    // put "c" before "e".
    return {
        ListItem(40, "a", "mike", "Pw3", 45000),    ListItem(0, "B", "Alice", "pw1", 0),
        ListItem(70, "c", "bob", "pw0", 44000.5),   ListItem(20, "D", "", "", 46000),
        ListItem(0, "e", "alice", "PW1", 44000.25),
    };
}

} // namespace

TEST(CompareText, IgnoresTheCaseOfAsciiLettersOnly)
{
    // '[' lies between the upper-case and lower-case letters, so its case shows that letters are
    // folded to upper case: 'a' becomes 'A', which is below '['. Bytes from 0x80 up are compared
    // unsigned and unfolded, hence "\x80" after "z" and "\xe9" different from "\xc9".
    struct Case
    {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},   {"abc", "abd", -1},    {"Abd", "abC", 1}, {"ab", "abc", -1},
        {"", "", 0},         {"", "a", -1},         {"Z", "a", 1},     {"[", "a", 1}, // '[' follows 'A'..'Z'
        {"\xe9", "\xc9", 1}, {"a\xe9", "A\xe9", 0}, {"\x80", "z", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.sign);
        // Swapping the arguments must flip the sign, which a sort depends on.
        EXPECT_EQ(Sign(CompareText(c.b, c.a)), -c.sign);
    }
}

TEST(ItemListSort, EveryColumnInBothDirections)
{
    // Descending is not ascending read backwards: by type, "B" and "e" both have code 0 and stay
    // in that order, giving "caDBe" rather than "caDeB".
    struct Case
    {
        int column;
        const char *ascending;
        const char *descending;
    } cases[] = {
        {icType, "BeDac", "caDBe"},                               // equal codes keep their order in both directions
        {icDescription, "aBcDe", "eDcBa"},                        // case-insensitive
        {icUserName, "DBeca", "acBeD"},                           // "" < "Alice" = "alice" < "bob" < "mike"
        {icPassword, "DcBea", "aBecD"},                           // "" < "pw0" < "pw1" = "PW1" < "Pw3"
        {icExpiryDate, "BecaD", "DaceB"},  {5, "aBcDe", "aBcDe"}, // no such column: everything equal
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        for (TSortDirection direction : {sdAscending, sdDescending}) {
            // Each direction needs a fresh sample, since ApplyOrder changes the list and equal
            // entries keep the order they start with.
            TItemList items = Sample();
            const std::vector<int> order = SortOrder(items, {c.column, direction});
            ApplyOrder(items, order);
            EXPECT_EQ(Descriptions(items), direction == sdAscending ? c.ascending : c.descending);
        }
    }
}

TEST(ItemListSort, UnsortedKeepsTheOrderAndHeaderClicksFlipOnlyTheSortColumn)
{
    TItemList items = Sample();
    EXPECT_EQ(SortOrder(items, {TSortState::NoColumn, sdDescending}), (std::vector<int>{0, 1, 2, 3, 4}));

    TSortState state;
    state = SortAfterHeaderClick(state, icPassword);
    EXPECT_EQ(state, (TSortState{icPassword, sdAscending}));
    state = SortAfterHeaderClick(state, icPassword);
    EXPECT_EQ(state, (TSortState{icPassword, sdDescending}));
    state = SortAfterHeaderClick(state, icType); // a new column keeps the direction
    EXPECT_EQ(state, (TSortState{icType, sdDescending}));
}

TEST(ItemListSort, ApplyOrderPutsEveryValueWhereTheOrderSays)
{
    // Every order of five values: the identity, swaps, one long cycle, several cycles.
    std::vector<int> order{0, 1, 2, 3, 4};
    do {
        std::vector<std::string> values{"a", "b", "c", "d", "e"};
        ApplyOrder(values, order);
        std::string expected, applied;
        for (size_t i = 0; i < order.size(); ++i) {
            // Position i receives the old value at order[i], so the order 2, 0, 1, 3, 4 turns
            // "abcde" into "cabde".
            expected += char('a' + order[i]);
            applied += values[i];
        }
        EXPECT_EQ(applied, expected);
    } while (std::next_permutation(order.begin(), order.end()));

    std::vector<std::string> none;
    ApplyOrder(none, {});
    EXPECT_TRUE(none.empty());
}

TEST(ItemListColumns, CellTextsWithAndWithoutScramble)
{
    const TItem item = ListItem(60, "Tools", "me", "abc", 0);
    // Code 15 belongs to no type, so the type cell is empty.
    const TItem unknown = ListItem(15, "?", "", "\xe9t\xe9", 45000);
    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble);
        EXPECT_EQ(ItemListCellText(item, icType, scramble, 0), QStringLiteral("Software"));
        EXPECT_EQ(ItemListCellText(item, icDescription, scramble, 0), QStringLiteral("Tools"));
        // Scrambling puts one x for each character, so the length still shows, and it touches only
        // the user name and password columns.
        EXPECT_EQ(ItemListCellText(item, icUserName, scramble, 0), scramble ? "xx" : "me");
        EXPECT_EQ(ItemListCellText(item, icPassword, scramble, 0), scramble ? "xxx" : "abc");
        EXPECT_EQ(ItemListCellText(item, icExpiryDate, scramble, 0), QStringLiteral("Never"));
        EXPECT_EQ(ItemListCellText(unknown, icType, scramble, 0), QString());
        EXPECT_EQ(ItemListCellText(unknown, icUserName, scramble, 0), QString()); // an empty field stays empty
        EXPECT_EQ(ItemListCellText(unknown, icPassword, scramble, 0),
                  scramble ? QStringLiteral("xxx") : QStringLiteral("\u00e9t\u00e9"));
    }
    // Day 45000 in date style 9, which prints dd/mm/yy.
    EXPECT_EQ(ItemListCellText(unknown, icExpiryDate, false, 9), QStringLiteral("15/03/23"));
    EXPECT_EQ(ItemListCellText(item, 5, false, 0), QString());
    EXPECT_EQ(ItemListColumnCaption(2), QStringLiteral("Username / Id"));
    EXPECT_EQ(ItemListColumnCaption(5), QString());
}

TEST(ItemListFilter, IndexesCodesAndCaptions)
{
    // Index 0 and any index past the seven types, such as 8, mean no filter and give -1. The codes
    // jump from 0 to 20, so they cannot be worked out as index times ten less ten.
    struct Case
    {
        int index;
        int32_t code;
        const char *entry;
        const char *caption;
    } cases[] = {
        {0, -1, "Show all types of items", "All types of items"},
        {1, 0, "Show only General items", "General items"},
        {2, 20, "Show only ATM Cash Card items", "ATM Cash Card items"},
        {3, 30, "Show only Banking items", "Banking items"},
        {4, 40, "Show only Credit Card items", "Credit Card items"},
        {5, 50, "Show only Office and Business items", "Office and Business items"},
        {6, 60, "Show only Software items", "Software items"},
        {7, 70, "Show only Website items", "Website items"},
        {8, -1, "Show all types of items", "All types of items"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(TypeFilterCode(c.index), c.code);
        EXPECT_EQ(TypeFilterEntryCaption(c.index), QLatin1String(c.entry));
        EXPECT_EQ(TypeFilterCaption(c.index), QLatin1String(c.caption));
    }
}
