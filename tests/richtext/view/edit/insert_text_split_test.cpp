/*
 * Checks how SplitInsertedText cuts a text into pieces at line, paragraph, page and tab
 * separators. Pieces writes the result as one short string, so each case can compare the cuts and
 * the kind of break before each piece at once.
 */
#include "richtext/view/edit/insert_text_split.h"

#include <gtest/gtest.h>

#include <string>

namespace dv {
namespace {

// The pieces as "T" (a tab) or "[text]", a text preceded by "|" for a paragraph break, "/" for a line break
// and "^" for a page break.
std::string Pieces(const QString &units, bool unicode, bool tabsAsItems, bool pageBreaks = true)
{
    std::string shape;
    for (const TDVTextPiece &piece : SplitInsertedText(units, unicode, tabsAsItems, pageBreaks)) {
        if (!shape.empty())
            shape += ' ';
        if (piece.IsTab) {
            shape += 'T';
            continue;
        }
        // A tab never gets here: a break in front of a tab comes as an empty piece before it, as
        // "a\r\tb" shows with "|[] T".
        if (piece.BreakBefore)
            shape += piece.LineBreak ? "/" : "|";
        if (piece.PageBreak)
            shape += '^';
        // A piece holds only a start and a length within the given text, so its characters are cut
        // out of units here.
        shape += "[" + units.mid(piece.Start, piece.Length).toStdString() + "]";
    }
    return shape;
}

TEST(InsertTextSplitTest, SeparatorsBreakTheTextIntoPieces)
{
    struct Case
    {
        const char16_t *text;
        bool unicode;
        bool tabsAsItems;
        const char *expected;
    };
    // CR LF and LF CR count as one break, CR CR as two with an empty piece between. A break at
    // either end leaves an empty piece on its outer side, so "\r\n" alone gives two, whereas a
    // lone tab gives just "T".
    const Case cases[] = {
        {u"a\r\nb", false, false, "[a] |[b]"},       {u"a\n\rb", false, false, "[a] |[b]"},
        {u"a\r\rb", false, false, "[a] |[] |[b]"},   {u"\r\n", false, false, "[] |[]"},
        {u"a\fb", false, false, "[a] |^[b]"},        {u"a\vb", false, false, "[a\vb]"},
        {u"a\vb", true, false, "[a] /[b]"},          {u"a\u2028b\u2029c", true, false, "[a] /[b] |[c]"},
        {u"a\vb\fc", true, false, "[a] /[b] /^[c]"}, {u"a\tb", false, false, "[a\tb]"},
        {u"a\t\tb", false, true, "[a] T T [b]"},     {u"\t", true, true, "T"},
        {u"a\r\tb", false, true, "[a] |[] T [b]"},   {u"a\t\r\nb", false, true, "[a] T |[b]"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Pieces(text, c.unicode, c.tabsAsItems), c.expected) << text.toStdString();
    }
}

TEST(InsertTextSplitTest, FormFeedIsOnlyAParagraphBreakWherePagesCannotBreak)
{
    EXPECT_EQ(Pieces(QStringLiteral("a\fb"), false, false, false), "[a] |[b]");
}

} // namespace
} // namespace dv
