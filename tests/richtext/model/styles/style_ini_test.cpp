/*
 * Checks the integer parser and the helpers that store style settings as ini keys and write CSS
 * declarations. Each ini test writes into an in-memory ini object and reads back from the same
 * object, so the key names chosen by a writer and expected by its reader are tested together.
 */
#include "richtext/model/styles/int_text.h"
#include "richtext/model/styles/style_ini.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(TryStrToInt, ReadsDecimalAndHexadecimalWithinTheIntegerRange)
{
    // Hexadecimal text is taken as a 32-bit pattern, so "$FFFFFFFF" gives -1, while decimal text
    // must fit the signed range and 2147483648 is refused. Blanks are accepted before the number
    // but not after it.
    const struct
    {
        const char *text;
        std::optional<int32_t> expected;
    } cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+3", 3},
        {"$1F", 31},
        {"0x1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"12 ", std::nullopt},
        {"1a", std::nullopt},
        {"0x", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TryStrToInt(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(StrToIntDef(QStringLiteral("x"), 5), 5);
}

TEST(StyleIni, WritesOnlyChangedValuesAndReadsYesNo)
{
    TDVMemIniFile ini;
    // The last two arguments are the value and its default. An equal pair leaves no key behind,
    // which is why Keys lists only "Int" and "Bool" below.
    IniWriteIntIfChanged(ini, "S", "Same", 4, 4);
    IniWriteIntIfChanged(ini, "S", "Int", -3, 4);
    IniWriteBoolIfChanged(ini, "S", "SameBool", true, true);
    IniWriteBoolIfChanged(ini, "S", "Bool", false, true);
    EXPECT_EQ(ini.Keys("S"), (QStringList{"Int", "Bool"}));
    EXPECT_EQ(ini.ReadInteger("S", "Int", 0), -3);
    EXPECT_EQ(ini.ReadString("S", "Bool", ""), "No");

    ini.WriteString("S", "Upper", "yEs");
    EXPECT_TRUE(IniReadYesNo(ini, "S", "Upper", false));
    EXPECT_FALSE(IniReadYesNo(ini, "S", "Bool", true));
    EXPECT_TRUE(IniReadYesNo(ini, "S", "Missing", true));
    EXPECT_FALSE(IniReadYesNo(ini, "S", "Missing", false));
    ini.WriteString("S", "Int", "oops");
    EXPECT_EQ(ini.ReadInteger("s", "int", 9), 9); // unreadable text gives the default; names ignore case
}

TEST(StyleIni, ChunksLongValuesInPiecesOf500)
{
    const struct
    {
        int length;
        QStringList keys;
    } cases[] = {
        {1000, {"K_0", "K_1"}},
        {501, {"K_0", "K_1"}},
        {500, {"K_0"}},
        {0, {}},
    };
    for (const auto &c : cases) {
        TDVMemIniFile ini;
        QString value;
        for (int i = 0; i < c.length; ++i)
            value += QChar(u'a' + i % 26);
        IniWriteChunked(ini, "S", "K", value);
        // A length of 1000 fills two pieces exactly and must not add an empty K_2. An empty value
        // writes no key at all, and reading the absent keys gives the empty string again.
        EXPECT_EQ(ini.Keys("S"), c.keys) << c.length;
        if (c.length == 501) {
            EXPECT_EQ(ini.ReadString("S", "K_1", "").size(), 1);
        }
        EXPECT_EQ(IniReadChunked(ini, "S", "K"), value) << c.length;
    }
}

TEST(StyleIni, KeysAndDeclarations)
{
    EXPECT_EQ(IniKey("%s", "Size"), "Size");
    EXPECT_EQ(IniKey("Style3%s", "Size"), "Style3Size");
    // The inner call gives "PBorder%s": the placeholder inside the inserted name survives, so the
    // outer call can fill it. Nested prefixes depend on this.
    EXPECT_EQ(IniKey(IniKey("P%s", "Border%s"), "Width"), "PBorderWidth");

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    StyleWriteDeclaration(buffer, " a;", false);
    StyleWriteDeclaration(buffer, " b;", true);
    StyleWriteLine(buffer, "c");
    StyleWriteString(buffer, "d");
    EXPECT_EQ(buffer.data(), QByteArray(" a; b;\r\nc\r\nd"));
}

} // namespace
} // namespace dv
