/*
 * Checks the charset and code page tables and the text conversions that use them. Charset numbers
 * are mapped to code pages and languages, and some of those code pages then go into conversions
 * between byte text and raw Unicode, which is a QByteArray of UTF-16 units. WideStringToRawUnicode
 * builds that form for inputs and expected results. The cases also fix what happens with unknown
 * code pages, characters a code page lacks, combining marks and raw text of odd length.
 */
#include "richtext/model/text/code_page_conversion.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/text/item_text.h"

#include <QString>
#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(CharsetTables, CodePagesAndLanguages)
{
    // Each row holds a charset, its code page and its language. Charset 99 gives code page 0 and
    // language 0x0400, the same as charset 2.
    const std::tuple<uint8_t, int, uint16_t> cases[] = {
        {0, 1252, 0x0409},   {1, 0, 0},           {2, 0, 0x0400},      {77, 10000, 0x0400}, {128, 932, 0x0411},
        {129, 949, 0x0412},  {130, 1361, 0x0812}, {134, 936, 0x0804},  {136, 950, 0x0404},  {161, 1253, 0x0408},
        {162, 1254, 0x041F}, {163, 1258, 0x042A}, {177, 1255, 0x040D}, {178, 1256, 0},      {186, 1257, 0},
        {204, 1251, 0x0419}, {222, 874, 0x041E},  {238, 1250, 0x0400}, {255, 1, 0x0400},    {99, 0, 0x0400},
    };
    for (const auto &[charset, codePage, language] : cases) {
        EXPECT_EQ(CharsetToCodePage(charset), codePage) << int(charset);
        EXPECT_EQ(CharsetToLanguage(charset), language) << int(charset);
    }
    // Back from the code page: the charset that writes in it, the ANSI charset for others.
    for (const uint8_t charset : {0, 77, 78, 81, 89, 128, 134, 161, 177, 186, 204, 222, 238})
        EXPECT_EQ(CodePageToCharset(CharsetToCodePage(charset)), charset) << int(charset);
    // No charset in the rows above has code page 437, so the way back ends at the ANSI charset, 0.
    EXPECT_EQ(CodePageToCharset(437), 0);
    // The sublanguage is shifted left by 10 bits and joined to the primary language: 1 << 10 is
    // 0x0400, which with 0x09 makes 0x0409.
    EXPECT_EQ(MakeLangId(0x09, 1), 0x0409);
    EXPECT_EQ(MakeLcid(MakeLangId(0x04, 2), 0), 0x0804u);
    // The second argument goes into the upper 16 bits, so 1 over language 0x0411 gives 0x00010411.
    EXPECT_EQ(MakeLcid(0x0411, 1), 0x00010411u);
}

TEST(CodePageConversion, AnsiToUnicodeFallsBackToTheAnsiCodePage)
{
    EXPECT_TRUE(ConvertAnsiToUnicode(1251, QByteArray()).isEmpty());
    EXPECT_EQ(ConvertAnsiToUnicode(1251, "\xC0\xE1"), WideStringToRawUnicode(QStringLiteral("\u0410\u0431")));
    // The letter takes one byte and the ideograph two, so three bytes become two UTF-16 units.
    EXPECT_EQ(ConvertAnsiToUnicode(932, "a\x88\xEA"), WideStringToRawUnicode(QStringLiteral("a\u4E00")));
    // Mac text: the code pages of the Mac charsets
    EXPECT_EQ(ConvertAnsiToUnicode(CharsetToCodePage(77), "caf\x8E"), WideStringToRawUnicode(QStringLiteral(u"café")));
    EXPECT_EQ(ConvertAnsiToUnicode(CharsetToCodePage(78), "\x93\xFA"), WideStringToRawUnicode(QStringLiteral(u"日")));
    EXPECT_EQ(ConvertAnsiToUnicode(CharsetToCodePage(89), "\x8F"), WideStringToRawUnicode(QStringLiteral(u"П")));
    // unknown code pages (and the charset 255 maps to such) read as Windows-1252
    EXPECT_EQ(ConvertAnsiToUnicode(1, "\x80\xE9"), WideStringToRawUnicode(QStringLiteral("\u20AC\u00E9")));
    EXPECT_EQ(ConvertAnsiToUnicode(12345, "\x80"), WideStringToRawUnicode(QStringLiteral("\u20AC")));
    // 0xE1 is the Greek alpha, U+03B1, in Windows-1253, and UTF-8 writes that as CE B1.
    EXPECT_EQ(ConvertAnsiToUTF8(1253, "\xE1"), QByteArray("\xCE\xB1"));
    EXPECT_TRUE(ConvertAnsiToUTF8(1253, QByteArray()).isEmpty());
}

TEST(CodePageConversion, UnicodeToAnsi)
{
    struct Case
    {
        int codePage;
        QString text;
        QByteArray expected;
        // False when the conversion loses something, be it a character replaced by a question mark
        // or a mark that is dropped. Composing a letter with its mark loses nothing, so that
        // counts as convertible.
        bool convertible;
    } cases[] = {
        {1252, QString(), QByteArray(), true},
        {1252, QStringLiteral("caf\u00E9 \u20AC"), "caf\xE9 \x80", true},
        {1252, QStringLiteral("a\u4E00b"), "a?b", false},
        {1251, QStringLiteral("\u0410b"),
         "\xC0"
         "b",
         true},
        {1252, QStringLiteral("e\u0301"), "\xE9", true}, // composed where the code page has it
        {1252, QStringLiteral("a\u0304x"), "ax", false}, // else the mark is dropped, which loses it
        {1252, QStringLiteral("\u0301a"), "a", false},   // a mark with no base that the code page lacks
        // Vietnamese: the code page has the horned u and the tone mark but not the two composed.
        {1258, QStringLiteral("t\u01B0\u0301"), "t\xFD\xEC", true},
        {1258, QStringLiteral("\u0301"), "\xEC", true},
        {1258, QStringLiteral("a\u0304"), "a", false},
        {1252, QStringLiteral("\u4E00\u0301"), "?", false},
        {932, QStringLiteral("\u4E00"), "\x88\xEA", true},
        {54321, QStringLiteral("\u00E9"), "\xE9", true}, // unknown code page: Windows-1252
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.codePage));
        EXPECT_EQ(ConvertUnicodeToAnsi(c.codePage, WideStringToRawUnicode(c.text)), c.expected);
        EXPECT_EQ(CanConvertUnicodeToAnsi(c.codePage, WideStringToRawUnicode(c.text)), c.convertible);
    }
    // Three bytes cannot be whole UTF-16 units, so both functions throw instead of converting the
    // part that fits.
    EXPECT_THROW(ConvertUnicodeToAnsi(1252, QByteArray("abc")), EDocViewError);
    EXPECT_THROW(CanConvertUnicodeToAnsi(1252, QByteArray("abc")), EDocViewError);
}

TEST(CodePageConversion, KeyboardCodePageFollowsTheInputLanguage)
{
    // The language alone does not settle the code page: Serbian depends on the script and Chinese
    // on the territory. Hindi has no ANSI code page of its own and gets 1252.
    const std::pair<QLocale, int> cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 1252},
        {QLocale(QLocale::Russian), 1251},
        {QLocale(QLocale::Polish), 1250},
        {QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia), 1251},
        {QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia), 1250},
        {QLocale(QLocale::Greek), 1253},
        {QLocale(QLocale::Turkish), 1254},
        {QLocale(QLocale::Hebrew), 1255},
        {QLocale(QLocale::Arabic, QLocale::Egypt), 1256},
        {QLocale(QLocale::Lithuanian), 1257},
        {QLocale(QLocale::Vietnamese), 1258},
        {QLocale(QLocale::Thai), 874},
        {QLocale(QLocale::Japanese), 932},
        {QLocale(QLocale::Korean), 949},
        {QLocale(QLocale::Chinese, QLocale::China), 936},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), 950},
        {QLocale(QLocale::Hindi), 1252},
    };
    for (const auto &[locale, codePage] : cases)
        EXPECT_EQ(AnsiCodePageOfLocale(locale), codePage) << locale.name().toStdString();
    // The keyboard's code page depends on the machine running the test, so the expected text is
    // converted with whatever page is reported instead of being a fixed character.
    const int keyboard = GetKeyboardCodePage();
    EXPECT_EQ(ConvertKeyboardAnsiToUnicode("\xE9"), ConvertAnsiToUnicode(keyboard, "\xE9"));
}

} // namespace
} // namespace dv
