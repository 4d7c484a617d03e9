/*
 * Writes style sheets as CSS under different flags and compares single lines or whole rules with
 * the expected text. Each test changes a fresh sheet, passes it through CssLines to get the output
 * as lines, and picks out one class with Rule. The tests cover the plain output, hover rules for
 * links, output relative to a base style, classes only, and the encoding of style names.
 */
#include "richtext/model/styles/style_sheet.h"

#include "platform/sys_color.h"

#include <QBuffer>

#include <algorithm>

#include <gtest/gtest.h>

namespace dv {
namespace {

// Splitting at the line feed leaves a carriage return at the end of each line except the last,
// whose line end is chopped first. Direct comparisons with these lines therefore need "\r" in the
// expected text.
QByteArrayList CssLines(const TDVStyle &sheet, uint8_t flags)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    sheet.WriteStyleSheetCSS(buffer, flags);
    QByteArray css = buffer.data();
    EXPECT_TRUE(css.endsWith("\r\n"));
    css.chop(2);
    return css.split('\n');
}

// The lines from the one equal to selector up to its closing "}", both included.
QByteArrayList Rule(const QByteArrayList &lines, const QByteArray &selector)
{
    // The whole line must match, name comment included. An absent rule gives an empty list, which
    // the tests use to tell that a selector was not written.
    const qsizetype at = lines.indexOf(selector + '\r');
    if (at < 0)
        return {};
    QByteArrayList rule;
    for (qsizetype i = at; i < lines.size(); ++i) {
        // Carriage returns are dropped here, so expected rules are written without them, unlike
        // lines compared directly.
        rule.append(lines[i].chopped(lines[i].endsWith('\r') ? 1 : 0));
        if (lines[i] == "}\r")
            break;
    }
    return rule;
}

class StyleSheetCss : public ::testing::Test
{
protected:
    // With the fixed Windows default colours, the hex values written for system colours do not
    // depend on the desktop the tests run on.
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }
    TDVStyle sheet;
};

TEST_F(StyleSheetCss, NewSheetWritesBodyRulesClassesAndNoHoverRules)
{
    const QByteArrayList lines = CssLines(sheet, 0);
    EXPECT_EQ(lines[0], "/* ========== Text Styles ========== */\r");
    EXPECT_EQ(lines[1], "hr { color: #000000}\r");
    EXPECT_EQ(lines[2], "body, table /* Normal text */\r");
    // Classes carry only their differences from style 0, which the body already declares. Their selectors name
    // no element: word processors that import pages pass over "span.dvts1" and leave the text unformatted.
    EXPECT_EQ(Rule(lines, ".dvts1 /* Heading */"),
              (QByteArrayList{".dvts1 /* Heading */", "{", " font-weight: bold;", " color: #0000ff;", "}"}));
    EXPECT_FALSE(Rule(lines, ".dvts3 /* Keywords */").isEmpty());
    EXPECT_FALSE(Rule(lines, ".dvts4 /* Jump 1 */").isEmpty());
    EXPECT_FALSE(Rule(lines, ".dvts5 /* Jump 2 */").isEmpty());
    // The link styles have no hover colour of their own and a new sheet sets none, so even they
    // get no hover rule.
    for (const QByteArray &line : lines)
        EXPECT_FALSE(line.contains(":hover")) << line.constData();
    EXPECT_TRUE(lines.contains("/* ========== Para Styles ========== */\r"));
    EXPECT_FALSE(Rule(lines, "p,ul,ol /* Paragraph Style */").isEmpty());
    EXPECT_EQ(Rule(lines, ".dvps1 /* Centered */"),
              (QByteArrayList{".dvps1 /* Centered */", "{", " text-align: center;", "}"}));
}

TEST_F(StyleSheetCss, LinksGetHoverRulesFromTheSheetsOrTheirOwnColours)
{
    // The sheet's colour serves both links, as neither has its own; style 5 adds only a
    // background. Plain styles get no rule from it, hence the count of two below.
    sheet.HoverColor = bv::clRed;
    sheet.TextStyles()[5]->HoverBackColor = bv::clYellow;
    const QByteArrayList lines = CssLines(sheet, 0);
    EXPECT_TRUE(lines.contains("a.dvts4:hover { color: #ff0000; }\r"));
    EXPECT_TRUE(lines.contains("a.dvts5:hover { color: #ff0000; background-color: #ffff00; }\r"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QByteArray &l) { return l.contains(":hover"); }), 2);
}

TEST_F(StyleSheetCss, HoverRuleOfALinkBasedOnALinkWritesOnlyDifferences)
{
    sheet.TextStyles()[4]->HoverColor = bv::clRed;
    sheet.TextStyles()[4]->HoverBackColor = bv::clYellow;
    sheet.TextStyles()[5]->HoverColor = bv::clRed; // same colour as its base, no background
    sheet.TextStyles()[5]->BaseStyleNo = 4;
    const QByteArrayList lines = CssLines(sheet, cssDiffFromBase);
    EXPECT_TRUE(lines.contains("a.dvts4:hover { color: #ff0000; background-color: #ffff00; }\r"));
    // The equal text colour is left out. The base's yellow background has to be undone explicitly,
    // because style 5 has none, so "transparent" is written.
    EXPECT_TRUE(lines.contains("a.dvts5:hover { background-color: transparent; }\r"));
    // Style 5 against its base style 4: nothing differs in the plain declarations.
    EXPECT_EQ(Rule(lines, ".dvts5 /* Jump 2 */"), (QByteArrayList{".dvts5 /* Jump 2 */", "{", "}"}));
}

TEST_F(StyleSheetCss, ClassesOnlyMakesEveryStyleAClassWithFullDeclarations)
{
    // A style that is not standard is written without its name in a comment, so its selector below
    // is the bare ".dvps1".
    sheet.ParaStyles()[1]->Standard = false;
    const QByteArrayList lines = CssLines(sheet, cssClassesOnly);
    EXPECT_FALSE(Rule(lines, ".dvts0 /* Normal text */").isEmpty());
    // The size is written here although the default output leaves it out of this class: without a
    // body rule to inherit from, each class must be complete.
    EXPECT_TRUE(Rule(lines, ".dvts1 /* Heading */").contains(" font-size: 10pt;"));
    EXPECT_FALSE(Rule(lines, ".dvps0 /* Paragraph Style */").isEmpty());
    EXPECT_TRUE(Rule(lines, ".dvps1").contains(" text-align: center;")); // not standard: no name comment
    EXPECT_FALSE(lines.contains("body, table /* Normal text */\r"));
}

TEST_F(StyleSheetCss, LeftAlignmentCanBeLeftOutAndNamesWrittenInUtf8)
{
    sheet.ParaStyles()[0]->StyleName = QStringLiteral("Absatz \u00DC");
    const QByteArrayList skip = CssLines(sheet, cssSkipLeftAlignment | cssUtf8);
    // The same letter is two bytes, C3 9C, with the UTF-8 flag and the single byte DC without it.
    const QByteArrayList rule = Rule(skip, "p,ul,ol /* Absatz \xC3\x9C */");
    ASSERT_FALSE(rule.isEmpty());
    EXPECT_FALSE(rule.contains(" text-align: left;"));

    const QByteArrayList ansi = CssLines(sheet, 0);
    EXPECT_FALSE(Rule(ansi, "p,ul,ol /* Absatz \xDC */").isEmpty());
}

} // namespace
} // namespace dv
