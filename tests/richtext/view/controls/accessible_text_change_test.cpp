// The change told to assistive technology between two versions of a text.
#include "richtext/view/controls/accessible_text_change.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Hint is the caret position. Where equal characters let the same change sit at several places,
// the one nearest the hint is expected: "aa" to "aaa" can be an insertion at 0, 1 or 2, and hints
// 0 and 2 each get their own position.
TEST(AccessibleTextChangeTest, TheSmallestChangeAtTheCaretWhereEqualCharactersHideIt)
{
    struct Case
    {
        const char *Name;
        QString Before, After;
        int Hint;
        int Position;
        QString Removed, Inserted;
    };
    // Deleting one b from "abbbc" fits positions 1 to 3, so a hint of 4 is held to 3. In "xyz" the
    // y can only go at 1, so a hint of 0 does not move it.
    const Case cases[] = {
        {"typed in the middle", "abd", "abcd", 2, 2, "", "c"},
        {"typed before an equal character", "aa", "aaa", 0, 0, "", "a"},
        {"typed after a run of equal characters", "aa", "aaa", 2, 2, "", "a"},
        {"deleted from a run", "abbbc", "abbc", 1, 1, "b", ""},
        {"a hint past the change keeps the change", "abbbc", "abbc", 4, 3, "b", ""},
        {"a hint before a change it cannot move to", "xyz", "xz", 0, 1, "y", ""},
        {"replaced", "one two", "one 2", 4, 4, "two", "2"},
        {"everything replaced", "ab", "cd", 0, 0, "ab", "cd"},
        {"a new text", "", "ab", 0, 0, "", "ab"},
        {"all removed", "ab", "", 0, 0, "ab", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TDVTextChange change = TextChangeBetween(c.Before, c.After, c.Hint);
        EXPECT_EQ(change.Position, c.Position);
        EXPECT_EQ(change.Removed, c.Removed);
        EXPECT_EQ(change.Inserted, c.Inserted);
        // The change read back gives the new text.
        EXPECT_EQ(QString(c.Before).replace(change.Position, change.Removed.size(), change.Inserted), c.After);
    }
}

} // namespace
} // namespace dv
