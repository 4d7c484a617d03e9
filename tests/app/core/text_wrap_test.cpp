/*
 * Checks how WrapTextLines splits text into lines of a given width, first on small examples and
 * then on a long generated text.
 */
#include "app/core/text_wrap.h"

#include <gtest/gtest.h>

using bv::WrapTextLines;

TEST(TextWrap, BreaksAfterSpacesHyphensAndTabs)
{
    // The character a line breaks after stays on that line and counts towards the width. Surplus
    // spaces are dropped: "a" with six spaces at width 4 keeps three of them.
    struct Case
    {
        const char *text;
        int width;
        QStringList lines;
    } cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"exactly10!", 10, {"exactly10!"}},
        {"one two three four", 10, {"one two ", "three four"}},
        {"one two three fourth", 10, {"one two ", "three ", "fourth"}},
        {"well-known words", 10, {"well-", "known ", "words"}},
        {"tab\tseparated text", 10, {"tab\t", "separated ", "text"}},
        {"a      b", 4, {"a   ", "b"}},
        {"abcdefghijklmnop", 10, {"abcdefghij", "klmnop"}},
        {"line one\r\nline two\nthree\rfour", 20, {"line one", "line two", "three", "four"}},
        {"para\r\n\r\nnext", 20, {"para", "", "next"}},
        {"ends with space ", 15, {"ends with ", "space "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapTextLines(QString::fromLatin1(c.text), c.width), c.lines);
    }
}

TEST(TextWrap, NoLineExceedsTheWidthAndNothingIsLost)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("word%1%2").arg(i).arg(i % 7 == 0 ? QStringLiteral("-") : QStringLiteral(" "));
    // A run without any place to break has to be cut at the width itself.
    text += QString(200, QLatin1Char('x'));
    const QStringList lines = WrapTextLines(text, 80);
    EXPECT_GT(lines.size(), 10);
    QString joined;
    for (const QString &line : lines) {
        EXPECT_LE(line.size(), 80) << line.toStdString();
        joined += line;
    }
    // Joining restores the text only because it has single spaces and no line ends.
    EXPECT_EQ(joined, text);
}
