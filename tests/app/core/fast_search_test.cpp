#include "app/core/fast_search.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace bv;

namespace {

// Plain scan over every position, the reference for the skipping search.
qsizetype NaiveFind(QByteArrayView buffer, QByteArrayView pattern, bool caseSensitive)
{
    const auto &up = UpperCaseTable();
    auto fold = [&](char c) { return caseSensitive ? uint8_t(c) : up[uint8_t(c)]; };
    if (pattern.isEmpty())
        return -1;
    for (qsizetype pos = 0; pos + pattern.size() <= buffer.size(); ++pos) {
        qsizetype i = 0;
        while (i < pattern.size() && fold(buffer[pos + i]) == fold(pattern[i]))
            ++i;
        if (i == pattern.size())
            return pos;
    }
    return -1;
}

} // namespace

TEST(FastSearch, UpperCaseTableFollowsTheAnsiCodePage)
{
    const std::pair<uint8_t, uint8_t> table[] = {
        {'a', 'A'},   {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {'@', '@'}, {0x00, 0x00}, {0xE9, 0xC9}, // e acute
        {0xFE, 0xDE},                                                                             // thorn
        {0xF7, 0xF7}, // division sign has no case
        {0xDF, 0xDF}, // sharp s has no single-byte upper case
        {0xB5, 0xB5}, // micro sign: its upper case is not in the code page
        {0xFF, 0x9F}, // y diaeresis
        {0x9A, 0x8A}, // s caron
        {0x9C, 0x8C}, // oe ligature
        {0x9E, 0x8E}, // z caron
        {0xC9, 0xC9},
    };
    for (const auto &[from, to] : table)
        EXPECT_EQ(UpperCaseTable()[from], to) << int(from);
}

TEST(FastSearch, SearchBufTable)
{
    const struct
    {
        QByteArray buffer, pattern;
        qsizetype sensitive, insensitive;
    } cases[] = {
        {"hello world", "world", 6, 6},
        {"hello world", "WORLD", -1, 6},
        {"Hello", "hello", -1, 0},
        {"aaab", "aab", 1, 1},
        {"abcabd", "abd", 3, 3},
        {"abc", "abc", 0, 0},
        {"ab", "abc", -1, -1},
        {"abc", "", -1, -1},
        {"", "a", -1, -1},
        {"xyz", "z", 2, 2},
        {"xyZ", "z", -1, 2},
        {"caf\xE9", "CAF\xC9", -1, 0},
        {"stra\xDF"
         "e",
         "STRASSE", -1, -1},
        {"x\xFFy", "\x9F", -1, 1},
        {QByteArray("a\0b\0c", 5), QByteArray("\0c", 2), 3, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SearchBuf(c.buffer, c.pattern), c.sensitive)
            << c.buffer.toStdString() << " / " << c.pattern.toStdString();
        EXPECT_EQ(SearchBufNoCase(c.buffer, c.pattern), c.insensitive)
            << c.buffer.toStdString() << " / " << c.pattern.toStdString();
    }
}

TEST(FastSearch, SkippingSearchAgreesWithAPlainScan)
{
    QRandomGenerator rng(2024);
    const QByteArray alphabet("abAB\xE9\xC9 ");
    auto randomText = [&](int n) {
        QByteArray s(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            s[i] = alphabet[rng.bounded(alphabet.size())];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QByteArray buffer = randomText(rng.bounded(60));
        const QByteArray pattern = randomText(1 + rng.bounded(6));
        ASSERT_EQ(SearchBuf(buffer, pattern), NaiveFind(buffer, pattern, true)) << buffer.toStdString();
        ASSERT_EQ(SearchBufNoCase(buffer, pattern), NaiveFind(buffer, pattern, false)) << buffer.toStdString();
    }
}

TEST(FastSearch, PosNoCaseFromTable)
{
    const struct
    {
        QByteArray text, pattern;
        qsizetype start, expected;
    } cases[] = {
        {"abcABC", "abc", 1, 1}, {"abcABC", "abc", 2, 4},   {"abcABC", "ABC", 4, 4}, {"abcABC", "abc", 5, 0},
        {"abcABC", "abc", 7, 0}, {"abcABC", "abc", 100, 0}, {"abc", "abcd", 1, 0},   {"abcd", "CD", 3, 3},
        {"abcd", "bcd", 3, 0},   {"abc", "", 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PosNoCaseFrom(c.text, c.pattern, c.start), c.expected)
            << c.text.toStdString() << " / " << c.pattern.toStdString() << " from " << c.start;
    EXPECT_THROW(PosNoCaseFrom("abc", "a", 0), std::runtime_error);
}

TEST(FastSearch, ReplaceAllTable)
{
    const struct
    {
        QByteArray source, search, replacement;
        bool caseSensitive;
        QByteArray expected;
    } cases[] = {
        {"file.bsf.BSF", ".BSF", "", false, "file"},
        {"file.bsf.BSF", ".BSF", "", true, "file.bsf"},
        {"", "a", "b", true, ""},
        {"aaaa", "aa", "b", true, "bb"},
        {"aaa", "aa", "b", true, "ba"},
        {"a-b-c", "-", "<->", true, "a<->b<->c"},
        {"x", "x", "longer text", true, "longer text"},
        {"no hit here", "zz", "y", true, "no hit here"},
        {"abc", "", "y", true, "abc"},
        {"ab", "abc", "y", true, "ab"},
        {"Caf\xE9 CAF\xC9", "caf\xE9", "tea", false, "tea tea"},
        {QByteArray("a\0b", 3), QByteArray("\0", 1), "0", true, "a0b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAll(c.source, c.search, c.replacement, c.caseSensitive), c.expected)
            << c.source.toStdString() << " / " << c.search.toStdString();

    // Many occurrences in a long text: every one replaced, nothing else touched.
    const QByteArray longText = QByteArray("password; ").repeated(10000);
    EXPECT_EQ(ReplaceAll(longText, "PASSWORD", "pw", false), QByteArray("pw; ").repeated(10000));
}
