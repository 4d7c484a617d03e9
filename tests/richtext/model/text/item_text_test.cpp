/*
 * Checks the helpers that treat a QByteArray as item text, with one byte per character or, under
 * dvioUnicode, two bytes with the low byte first. Positions count characters from 1 in both forms,
 * so the first test runs the same cases through each. The others cover the raw Unicode form
 * itself, its length check, the search in UTF-16 units and the skipping of a byte order mark.
 */
#include "richtext/model/text/item_text.h"

#include "richtext/model/base/dv_error.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(ItemText, CountsCopiesDeletesAndInsertsByCharacter)
{
    struct Case
    {
        const char *text;
        // Counts that run past the end are cut: 5 and 10 copy "ef". Position 0 differs between the
        // two calls, as copying treats it as 1 and gives "ab" while deleting removes nothing.
        int first, count;
        const char *copy, *afterDelete;
    } cases[] = {
        {"abcdef", 2, 3, "bcd", "aef"},  {"abcdef", 5, 10, "ef", "abcd"}, {"abcdef", 0, 2, "ab", "abcdef"},
        {"abcdef", 7, 1, "", "abcdef"},  {"abcdef", 1, 0, "", "abcdef"},  {"", 1, 1, "", ""},
        {"abcdef", 3, -1, "", "abcdef"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.first) + " " + std::to_string(c.count));
        for (uint8_t options : {uint8_t(0), dvioUnicode}) {
            const bool unicode = options == dvioUnicode;
            const auto form = [&](const char *s) {
                return unicode ? WideStringToRawUnicode(QString::fromLatin1(s)) : QByteArray(s);
            };
            const QByteArray text = form(c.text);
            EXPECT_EQ(GetItemTextLength(text, options), static_cast<int>(strlen(c.text)));
            EXPECT_EQ(CopyItemText(text, c.first, c.count, options), form(c.copy));
            // DeleteItemText changes its argument, so it works on a copy and the source stays
            // usable.
            QByteArray deleted = text;
            DeleteItemText(deleted, c.first, c.count, options);
            EXPECT_EQ(deleted, form(c.afterDelete));
        }
    }
    for (uint8_t options : {uint8_t(0), dvioUnicode}) {
        const auto form = [&](const char *s) {
            return options ? WideStringToRawUnicode(QString::fromLatin1(s)) : QByteArray(s);
        };
        // The new text goes before the character at index. Indexes past the end append and those
        // below 1 insert at the front.
        for (auto [index, expected] :
             {std::pair{1, "XYabc"}, {3, "abXYc"}, {4, "abcXY"}, {9, "abcXY"}, {-2, "XYabc"}}) {
            QByteArray text = form("abc");
            InsertItemText(form("XY"), text, index, options);
            EXPECT_EQ(text, form(expected)) << index;
        }
    }
}

TEST(ItemText, UnicodeCharactersAreTwoBytesLowByteFirst)
{
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("a \u4E00 "));
    EXPECT_EQ(text.size(), 8);
    // The ideograph is the third character and so starts at byte 4. The explicit length is needed
    // because its low byte is zero, which would end a C string.
    EXPECT_EQ(text.mid(4, 2), QByteArray("\x00\x4E", 2));
    // Without dvioUnicode the same data counts as eight one-byte characters.
    EXPECT_EQ(GetItemTextLength(text, 0), 8);
    EXPECT_EQ(CopyItemText(text, 3, 1, dvioUnicode), WideStringToRawUnicode(QStringLiteral("\u4E00")));
    EXPECT_EQ(RawUnicodeToWideString(text), QStringLiteral("a \u4E00 "));

    EXPECT_FALSE(IsItemTextSpace(text, 1, dvioUnicode));
    EXPECT_TRUE(IsItemTextSpace(text, 2, dvioUnicode));
    EXPECT_TRUE(IsItemTextSpace(text, 4, dvioUnicode));
    // Positions 5 and 0 lie outside the four characters and give false rather than an error.
    EXPECT_FALSE(IsItemTextSpace(text, 5, dvioUnicode));
    EXPECT_FALSE(IsItemTextSpace(text, 0, dvioUnicode));
    // U+2020 has a low byte of 32 but is not a space
    EXPECT_FALSE(IsItemTextSpace(WideStringToRawUnicode(QStringLiteral("\u2020")), 1, dvioUnicode));
    EXPECT_TRUE(IsItemTextSpace("a b", 2, 0));
    EXPECT_FALSE(IsItemTextSpace("a b", 1, 0));
}

TEST(ItemText, OddRawUnicodeLengthIsAnError)
{
    EXPECT_NO_THROW(CheckUnicodeByteLength(4));
    EXPECT_NO_THROW(CheckUnicodeByteLength(0));
    // Caught by hand because the message is checked as well as the type.
    try {
        CheckUnicodeByteLength(3);
        FAIL() << "no error";
    } catch (const EDocViewError &e) {
        EXPECT_STREQ(e.what(), "Can't perform Unicode operation");
    }
    EXPECT_THROW(RawUnicodeToWideString(QByteArray("abc")), EDocViewError);
}

TEST(ItemText, FindWideCharLooksAtCountUnitsOnly)
{
    const char16_t text[] = u"abcab";
    EXPECT_EQ(FindWideChar(text, u'b', 5), text + 1);
    // The "c" is the third unit, just beyond the two that may be looked at.
    EXPECT_EQ(FindWideChar(text, u'c', 2), nullptr);
    EXPECT_EQ(FindWideChar(text, u'a', 0), nullptr);
    EXPECT_EQ(FindWideChar(text, u'z', 5), nullptr);
}

TEST(ItemText, SkipUnicodeBOM)
{
    char16_t marked[] = {0xFEFF, u'A'};
    // SkipUnicodeBOM takes the pointer by reference and moves it past the mark, hence a separate
    // variable for each array.
    char16_t *p = marked;
    SkipUnicodeBOM(p, 2);
    EXPECT_EQ(p, marked + 1);

    // the bytes FE FF 00 41: a byte-swapped mark, then a byte-swapped 'A'
    const QByteArray bytes("\xFE\xFF\x00\x41", 4);
    char16_t swapped[2];
    memcpy(swapped, bytes.constData(), 4);
    p = swapped;
    SkipUnicodeBOM(p, 2);
    EXPECT_EQ(p, swapped + 1);
    // A swapped mark also has the units after it swapped in the buffer itself, so 0x4100 is now
    // 0x0041.
    EXPECT_EQ(*p, u'A');

    char16_t plain[] = {u'A'};
    p = plain;
    SkipUnicodeBOM(p, 1);
    EXPECT_EQ(p, plain);
    // With a count of 0 there is no unit to test, and the pointer stays.
    SkipUnicodeBOM(p, 0);
    EXPECT_EQ(p, plain);
}

} // namespace
} // namespace dv
