#include "richtext/model/text/caret_clusters.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dv {
namespace {

struct ClusterCase
{
    const char *Name;
    const char16_t *Text;
    // Every position the caret may stand at, as UTF-16 indexes.
    std::vector<qsizetype> Boundaries;
};

const ClusterCase Cases[] = {
    {"a letter with two marks", u"a\u0301\u0308b", {0, 3, 4}},
    {"a space carrying a diaeresis", u"x \u0308y", {0, 1, 3, 4}},
    {"a space carrying a diaeresis after Devanagari", u"\u0915 \u0308x", {0, 1, 3, 4}},
    {"a diaeresis after a tab", u"a\t\u0308b", {0, 1, 2, 3, 4}},
    {"a Devanagari conjunct", u"\u0915\u094D\u0937", {0, 2, 3}},
    {"a conjunct with a vowel sign", u"\u0915\u094D\u0937\u093F", {0, 2, 4}},
    {"a conjunct of three consonants", u"\u0938\u094D\u0924\u094D\u0930", {0, 2, 4, 5}},
    {"a zero width joiner after the virama", u"\u0915\u094D\u200D\u0937", {0, 4}},
    {"a zero width non-joiner after the virama", u"\u0915\u094D\u200C\u0937", {0, 3, 4}},
    {"a virama before a space", u"\u0915\u094D a", {0, 2, 3, 4}},
    {"a virama at the end", u"\u0915\u094D", {0, 2}},
    {"a Bengali conjunct", u"\u0995\u09CD\u09B7", {0, 2, 3}},
    {"a Tamil conjunct", u"\u0B95\u0BCD\u0BB7", {0, 2, 3}},
    {"a Brahmi conjunct of surrogate pairs", u"\U00011013\U00011046\U00011032", {0, 4, 6}},
    {"an emoji sequence joined by a zero width joiner", u"\U0001F469\u200D\U0001F4BBx", {0, 5, 6}},
    {"Hangul leading consonant and vowel jamo", u"\u1100\u1161a", {0, 2, 3}},
    {"no text", u"", {0}},
};

// The boundary a step from position reaches, read off the expected list: a position outside the text counts as
// the end nearest to it; then the first boundary after it or the last before it, or the end it stands at.
qsizetype Expected(const std::vector<qsizetype> &boundaries, qsizetype position, bool forward)
{
    position = std::clamp(position, boundaries.front(), boundaries.back());
    if (forward) {
        const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), position);
        return next == boundaries.end() ? boundaries.back() : *next;
    }
    const auto previous = std::lower_bound(boundaries.begin(), boundaries.end(), position);
    return previous == boundaries.begin() ? boundaries.front() : *(previous - 1);
}

TEST(CaretClusters, BoundariesLeaveMarksOnTheirBaseAndSplitConjunctsAfterTheVirama)
{
    for (const ClusterCase &c : Cases) {
        SCOPED_TRACE(c.Name);
        const QString text = QString::fromUtf16(c.Text);
        const TCaretClusters clusters(text);
        std::vector<qsizetype> found;
        for (qsizetype position = 0; position <= text.size(); ++position)
            if (clusters.IsBoundary(position))
                found.push_back(position);
        EXPECT_EQ(found, c.Boundaries);
        // Outside the text counts as a boundary.
        EXPECT_TRUE(clusters.IsBoundary(-1));
        EXPECT_TRUE(clusters.IsBoundary(text.size() + 1));
    }
}

TEST(CaretClusters, StepsVisitEveryBoundaryInBothDirections)
{
    for (const ClusterCase &c : Cases) {
        SCOPED_TRACE(c.Name);
        const QString text = QString::fromUtf16(c.Text);
        const TCaretClusters clusters(text);
        std::vector<qsizetype> forward{0};
        while (forward.back() < text.size() && forward.size() <= c.Boundaries.size())
            forward.push_back(clusters.Next(forward.back()));
        EXPECT_EQ(forward, c.Boundaries);
        std::vector<qsizetype> backward{text.size()};
        while (backward.back() > 0 && backward.size() <= c.Boundaries.size())
            backward.push_back(clusters.Previous(backward.back()));
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, c.Boundaries);
        // From any position, inside a cluster or outside the text, a step reaches the nearest boundary.
        for (qsizetype position = -2; position <= text.size() + 2; ++position) {
            EXPECT_EQ(clusters.Next(position), Expected(c.Boundaries, position, true)) << "Next from " << position;
            EXPECT_EQ(clusters.Previous(position), Expected(c.Boundaries, position, false))
                << "Previous from " << position;
        }
    }
}

} // namespace
} // namespace dv
