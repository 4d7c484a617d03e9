#include "base/code_page.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <unicode/ucnv.h>
#include <vector>

using namespace bv;

namespace {

QByteArray AllBytes()
{
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}

// ICU's own Windows-1252 table, an independent check of the built-in one.
QString IcuWindows1252(const QByteArray &bytes)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter *converter = ucnv_open("windows-1252", &error);
    QString result(bytes.size(), Qt::Uninitialized);
    const int32_t n = ucnv_toUChars(converter, reinterpret_cast<UChar *>(result.data()), result.size(),
                                    bytes.constData(), bytes.size(), &error);
    ucnv_close(converter);
    EXPECT_FALSE(U_FAILURE(error)) << u_errorName(error);
    result.truncate(n);
    return result;
}

} // namespace

TEST(CodePage, Windows1252RoundTripsEveryByte)
{
    const QByteArray bytes = AllBytes();
    const QString text = AnsiToWide(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text, IcuWindows1252(bytes));
    const struct
    {
        int byte;
        char16_t unit;
    } pinned[] = {{0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
                  {0x9D, 0x009D}, {0x9F, 0x0178}, {0x99, 0x2122}, {0xA0, 0x00A0}, {0xFF, 0x00FF}, {0x00, 0x0000}};
    for (const auto &p : pinned)
        EXPECT_EQ(text[p.byte].unicode(), p.unit) << std::hex << p.byte;

    bool lossy = true;
    EXPECT_EQ(WideToAnsi(text, &lossy), bytes);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(CodePageToWide(bytes, CP_ACP), text);
    EXPECT_EQ(WideToCodePage(text, 1252), bytes);
}

TEST(CodePage, Windows1252ReplacesMissingCharactersWithAQuestionMark)
{
    const struct
    {
        QString text;
        QByteArray bytes;
        bool lossy;
    } cases[] = {
        {u"caf\u00e9 \u20ac5"_qs,
         "caf\xe9 \x80"
         "5",
         false},
        {u"\u0100"_qs, "?", true},             // no best fit to "A"
        {u"\u0080"_qs, "?", true},             // a C1 control the page has no byte for
        {u"a\U0001F600b"_qs, "a?b", true},     // a surrogate pair is one character
        {u"x"_qs + QChar(0xD800), "x?", true}, // a lone surrogate
        {u"\u0416\u00e9"_qs, "?\xe9", true},
        {QString(), QByteArray(), false},
    };
    for (const auto &c : cases) {
        bool lossy = !c.lossy;
        EXPECT_EQ(WideToAnsi(c.text, &lossy), c.bytes) << c.text.toStdString();
        EXPECT_EQ(lossy, c.lossy) << c.text.toStdString();
    }
    EXPECT_EQ(WideToAnsi(u"\u0100"_qs), "?");
}

TEST(CodePage, OtherCodePagesGoThroughIcu)
{
    const struct
    {
        int codePage;
        QString text;
        QByteArray bytes;
        bool lossy;
    } cases[] = {
        {1251, u"\u041f\u0440\u0438\u0432\u0435\u0442"_qs, "\xcf\xf0\xe8\xe2\xe5\xf2", false},
        {1250, u"\u0141\u00f3d\u017a"_qs, "\xa3\xf3\x64\x9f", false},
        {65001, u"\u20ac\U0001F600"_qs, "\xe2\x82\xac\xf0\x9f\x98\x80", false},
        {932, u"\u65e5\u672c"_qs, "\x93\xfa\x96\x7b", false},
        {437, u"\u2591\u00e9"_qs, "\xb0\x82", false},
        {1253, u"\u03a9"_qs, "\xd9", false},
        {1251, u"a\u00e9"_qs, "a?", true},
        {1250, u"\U0001F600"_qs, "?", true},
        {932, u"\u0416x\u00e9"_qs, "\x84\x47x?", true},
        {65001, u"a"_qs + QChar(0xDC00), "a\xef\xbf\xbd", true}, // a lone surrogate
    };
    for (const auto &c : cases) {
        bool lossy = !c.lossy;
        EXPECT_EQ(WideToCodePage(c.text, c.codePage, &lossy), c.bytes) << c.codePage;
        EXPECT_EQ(lossy, c.lossy) << c.codePage;
        if (!c.lossy) {
            EXPECT_EQ(CodePageToWide(c.bytes, c.codePage), c.text) << c.codePage;
        }
    }
    // Every byte of these single-byte pages comes back as it went in.
    for (int codePage : {1250, 1251}) {
        bool lossy = true;
        EXPECT_EQ(WideToCodePage(CodePageToWide(AllBytes(), codePage), codePage, &lossy), AllBytes()) << codePage;
        EXPECT_FALSE(lossy);
    }
    // Invalid input bytes decode to the replacement character instead of failing.
    EXPECT_EQ(CodePageToWide("a\xff", CP_UTF8), u"a\ufffd"_qs);
}

TEST(CodePage, SupportedAndUnsupportedCodePages)
{
    for (int codePage : {0,    437,  850,  874,   932,   936,   949,   950,   1250,  1251,  1252,  1253,  1254, 1255,
                         1256, 1257, 1258, 10000, 10001, 10002, 10003, 10006, 10007, 10008, 10029, 10081, 65001}) {
        EXPECT_TRUE(IsSupportedCodePage(codePage)) << codePage;
        EXPECT_EQ(WideToCodePage(u"Az09 ~"_qs, codePage), "Az09 ~") << codePage;
        EXPECT_EQ(CodePageToWide("Az09 ~", codePage), u"Az09 ~"_qs) << codePage;
    }
    for (int codePage : {1, 1200, 1259, 28591, -1}) {
        EXPECT_FALSE(IsSupportedCodePage(codePage)) << codePage;
        EXPECT_THROW(CodePageToWide("a", codePage), std::invalid_argument) << codePage;
        EXPECT_THROW(WideToCodePage(u"a"_qs, codePage), std::invalid_argument) << codePage;
        EXPECT_THROW(WideToCodePageCut(u"a"_qs, codePage, 5), std::invalid_argument) << codePage;
    }
}

TEST(CodePage, CutsKeepWholeCharacters)
{
    const QString emoji = u"abc\U0001F600d"_qs; // the pair is one character, one "?" in single-byte pages
    const struct
    {
        int codePage;
        QString text;
        int maxBytes;
        QByteArray bytes;
        bool lossy;
    } cases[] = {
        {1252, emoji, 3, "abc", false}, // the substituted character is not kept
        {1252, emoji, 4, "abc?", true},
        {1252, emoji, 5, "abc?d", true},
        {1252, emoji, 99, "abc?d", true},
        {1252, u"ab"_qs, 0, "", false},
        {1252, u"ab"_qs, -3, "", false},
        {1251, emoji, 4, "abc?", true},
        {65001, u"a\u20ac\U0001F600"_qs, 1, "a", false},
        {65001, u"a\u20ac\U0001F600"_qs, 3, "a", false},
        {65001, u"a\u20ac\U0001F600"_qs, 4, "a\xe2\x82\xac", false},
        {65001, u"a\u20ac\U0001F600"_qs, 7, "a\xe2\x82\xac", false},
        {65001, u"a\u20ac\U0001F600"_qs, 8, "a\xe2\x82\xac\xf0\x9f\x98\x80", false},
        {932, u"a\u65e5\u672c"_qs, 2, "a", false},
        {932, u"a\u65e5\u672c"_qs, 3, "a\x93\xfa", false},
        {932, u"a\u65e5\u672c"_qs, 4, "a\x93\xfa", false},
        {932, u"a\u65e5\u672c"_qs, 5, "a\x93\xfa\x96\x7b", false},
    };
    for (const auto &c : cases) {
        bool lossy = !c.lossy;
        EXPECT_EQ(WideToCodePageCut(c.text, c.codePage, c.maxBytes, &lossy), c.bytes)
            << c.codePage << " max " << c.maxBytes;
        EXPECT_EQ(lossy, c.lossy) << c.codePage << " max " << c.maxBytes;
    }
    bool lossy = false;
    EXPECT_EQ(WideToAnsiCut(u"\u00e9\u20ac\u0100xyz"_qs, 3, &lossy), "\xe9\x80?");
    EXPECT_TRUE(lossy);
}

namespace {

// What ICU itself reads from bytes of a converter, an independent check of the character table.
QString IcuRead(const char *converterName, const QByteArray &bytes)
{
    UErrorCode error = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(converterName, &error);
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), static_cast<int32_t>(text.size()),
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &error);
    ucnv_close(converter);
    EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
    return text.left(length);
}

// The byte positions between characters of text read in a code page.
std::vector<qsizetype> Boundaries(const TCodePageText &text)
{
    std::vector<qsizetype> boundaries;
    for (qsizetype b = 0; b <= static_cast<qsizetype>(text.UnitEnd.size()); ++b)
        if (text.IsBoundary(b))
            boundaries.push_back(b);
    return boundaries;
}

} // namespace

// Every page whose converter takes more than one byte for a character is read character by character,
// the Mac pages of East Asian scripts as much as the Windows ones; a second byte that is a backslash or
// an ASCII letter is part of its character. Bytes a page does not define read as ICU reads them.
TEST(CodePage, MultiBytePagesAreReadCharacterByCharacter)
{
    for (int codePage : {0, 437, 1250, 1251, 1252, 1256, 10000, 10007, 10029})
        EXPECT_FALSE(IsMultiByteCodePage(codePage)) << codePage;
    for (int codePage : {1, 1361, -1})
        EXPECT_FALSE(IsMultiByteCodePage(codePage)) << "unknown " << codePage;
    const struct
    {
        int codePage;
        const char *converter;
        QByteArray bytes;
        QString text;
        std::vector<qsizetype> boundaries;
    } cases[] = {
        {932, "Shift_JIS", "a\x93\xfa\x95\\b", u"a\u65e5\u8868b"_qs, {0, 1, 3, 5, 6}},
        {10001, "Shift_JIS", "\x93\xfa\x96\x7b\x8c\xea", u"\u65e5\u672c\u8a9e"_qs, {0, 2, 4, 6}},
        {10002, "Big5", "\xa4\xa4\xa4\xe5 x", u"\u4e2d\u6587 x"_qs, {0, 2, 4, 5, 6}},
        {10003, "EUC-KR", "\xc7\xd1\xb1\xb9\xbe\xee", u"\ud55c\uad6d\uc5b4"_qs, {0, 2, 4, 6}},
        {10008, "GB2312", "\xd6\xd0\xce\xc4", u"\u4e2d\u6587"_qs, {0, 2, 4}},
        {936, "GBK", "\xd6\xd0z", u"\u4e2dz"_qs, {0, 2, 3}},
        {949, "EUC-KR", "\xc7\xd1", u"\ud55c"_qs, {0, 2}},
        {65001, "UTF-8", "a\xe2\x82\xac\xf0\x9f\x98\x80", u"a\u20ac\U0001F600"_qs, {0, 1, 4, 8}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_TRUE(IsMultiByteCodePage(c.codePage));
        const TCodePageText read = CodePageText(c.bytes, c.codePage);
        EXPECT_EQ(read.Text, c.text);
        EXPECT_EQ(read.Text, IcuRead(c.converter, c.bytes));
        EXPECT_EQ(Boundaries(read), c.boundaries);
        // The bytes of a character share the end of its UTF-16 units: the last unit of the text ends the last.
        EXPECT_EQ(read.UnitEnd.back(), read.Text.size());
        ASSERT_TRUE(MultiByteCharacters(c.bytes, c.codePage).has_value());
        EXPECT_EQ(MultiByteCharacters(c.bytes, c.codePage)->UnitEnd, read.UnitEnd);
    }
    EXPECT_FALSE(MultiByteCharacters("ab", 1252).has_value());

    // Damaged text: a first byte with a second byte that cannot follow it, and a first byte at the end.
    for (const QByteArray &damaged : {QByteArray("\x93 a\x93"), QByteArray("\x81"), QByteArray("\xa4\xa4\xa4")}) {
        for (int codePage : {932, 10001, 10002, 10003, 10008}) {
            SCOPED_TRACE(codePage);
            const TCodePageText read = CodePageText(damaged, codePage);
            EXPECT_EQ(read.Text, CodePageToWide(damaged, codePage));
            ASSERT_EQ(read.UnitEnd.size(), static_cast<size_t>(damaged.size()));
            qsizetype previous = 1;
            for (const qsizetype end : read.UnitEnd) {
                EXPECT_GE(end, previous);
                EXPECT_LE(end, read.Text.size());
                previous = end;
            }
        }
    }
    // Steps between characters, as the caret takes them.
    const TCodePageText read = CodePageText("a\x93\xfa"
                                            "b",
                                            932);
    EXPECT_EQ(read.Next(1), 3);
    EXPECT_EQ(read.Next(2), 3);
    EXPECT_EQ(read.Next(9), 4);
    EXPECT_EQ(read.Previous(3), 1);
    EXPECT_EQ(read.Previous(2), 1);
    EXPECT_EQ(read.Previous(0), 0);
}
