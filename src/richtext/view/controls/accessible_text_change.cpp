/*
 * Finds the one replaced stretch between two texts by stripping their common start and then their
 * common end. The longest possible start is tried first, then a start cut at the hint, which wins
 * only if it gives an equally small change.
 */
#include "richtext/view/controls/accessible_text_change.h"

#include <algorithm>
#include <limits>

namespace dv {

namespace {

// The change between the common start (at most prefixLimit characters) and the common end of the two texts.
TDVTextChange ChangeAfterPrefix(const QString &before, const QString &after, qsizetype prefixLimit)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype limit = std::min(shorter, prefixLimit);
    qsizetype prefix = 0;
    while (prefix < limit && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may not run into the prefix, or the lengths passed to mid would turn negative for
    // repeated characters.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {static_cast<int>(prefix), before.mid(prefix, before.size() - prefix - suffix),
            after.mid(prefix, after.size() - prefix - suffix)};
}

} // namespace

TDVTextChange TextChangeBetween(const QString &before, const QString &after, int hint)
{
    TDVTextChange smallest = ChangeAfterPrefix(before, after, std::numeric_limits<qsizetype>::max());
    if (hint < 0 || hint >= smallest.Position)
        return smallest;
    TDVTextChange atHint = ChangeAfterPrefix(before, after, hint);
    // For "aa" to "aaa" with hint 1, the first try inserts "a" at 2 and the second inserts "a" at
    // 1, so position 1 is taken.
    const bool asSmall =
        atHint.Removed.size() == smallest.Removed.size() && atHint.Inserted.size() == smallest.Inserted.size();
    return asSmall ? atHint : smallest;
}

} // namespace dv
