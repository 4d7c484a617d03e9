/*
 * Checks the free text helpers one by one with literal input: tab expansion, character search,
 * address recognition and substring replacement. The last test decides which graphic classes are
 * saved as they are, which depends on the global list HTMLGraphicFormats.
 */
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/graphic_formats.h"
#include "richtext/model/document/text_helpers.h"

#include "richtext/model/draw/graphic.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Writes each unit low byte first, so U+0900 becomes 00 09. The text ends at the first zero unit
// and therefore cannot contain one.
QByteArray Utf16(const char16_t *text)
{
    QByteArray bytes;
    for (; *text != 0; ++text) {
        bytes.append(static_cast<char>(*text & 0xFF));
        bytes.append(static_cast<char>(*text >> 8));
    }
    return bytes;
}

TEST(TextHelpers, ExpandTabsInSingleByteAndUtf16Text)
{
    EXPECT_EQ(ExpandTabs("a\tb\t", 2), "a  b  ");
    EXPECT_EQ(ExpandTabs("a\tb", 0), "ab");
    EXPECT_EQ(ExpandTabsW(Utf16(u"a\tb"), 2), Utf16(u"a  b"));
    // Only whole UTF-16 TABs count: U+0900 has a TAB byte but is no TAB.
    EXPECT_EQ(ExpandTabsW(Utf16(u"\u0900\u0009"), 1), Utf16(u"\u0900 "));
}

TEST(TextHelpers, FindsACharacterInABuffer)
{
    // Positions count from 1 and 0 means not found. The first "b" wins, and the length limits the
    // search: "c" lies beyond the first two characters.
    EXPECT_EQ(FindCharInBuffer("abcb", 'b', 4), 2);
    EXPECT_EQ(FindCharInBuffer("abcb", 'c', 2), 0);
    EXPECT_EQ(FindCharInBuffer("abc", 'a', 0), 0);
    EXPECT_EQ(FindCharInBuffer(nullptr, 'a', 3), 0);
}

TEST(TextHelpers, RecognisesWebAddressesAndEmail)
{
    struct Case
    {
        const char *word;
        bool url;
        bool email;
    };
    // A prefix alone is no address, and case does not matter. An e-mail address needs a dot behind
    // the "@", while "mailto:" counts as both kinds.
    const Case cases[] = {
        {"http://", false, false},    {"http://x", true, false}, {"WWW.Example", true, false}, {"www.", false, false},
        {"MailTo:a@b.c", true, true}, {"ftp.x", true, false},    {"wais:q", true, false},      {"a@b", false, false},
        {"a.b@c", false, false},      {"a.b@c.d", false, true},  {"plain", false, false},      {"news:x", true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsURL(c.word), c.url) << c.word;
        EXPECT_EQ(IsEmailAddress(c.word), c.email) << c.word;
    }
}

TEST(TextHelpers, ReplacesSubstringsUntilNoneIsLeft)
{
    QByteArray text = "aab";
    // The first replacement turns "aab" into "ab", a new match, which then becomes "b".
    ReplaceAllSubstrings(text, "ab", "b");
    EXPECT_EQ(text, "b");
    text = "\xAE x \xAE";
    ReplaceAllSubstrings(text, "\xAE", "->");
    EXPECT_EQ(text, "-> x ->");
    // A replacement holding what it replaces is applied once per occurrence instead of forever.
    text = "a-a";
    ReplaceAllSubstrings(text, "a", "aa");
    EXPECT_EQ(text, "aa-aa");

    QByteArray typed("a\0b\0", 4);
    TCustomDVData::ReplaceNulCharacters(typed);
    EXPECT_EQ(typed, "a?b?");
}

TEST(TextHelpers, GraphicsSavedInTheirOwnFormatAreTheHostsChoice)
{
    const std::unique_ptr<TGraphic> jpeg = CreateGraphicOfClass(TJPEGImage::ClassInfo());
    const std::unique_ptr<TGraphic> bitmap = CreateGraphicOfClass(TBitmap::ClassInfo());
    EXPECT_FALSE(IsSavedAsIsGraphic(*jpeg));
    // While the list is unset no class qualifies. It is global, so it is reset at the end to keep
    // other tests unaffected.
    HTMLGraphicFormats = std::make_unique<std::vector<const TGraphicClass *>>();
    HTMLGraphicFormats->push_back(&TJPEGImage::ClassInfo());
    EXPECT_TRUE(IsSavedAsIsGraphic(*jpeg));
    EXPECT_FALSE(IsSavedAsIsGraphic(*bitmap));
    HTMLGraphicFormats.reset();
}

} // namespace
} // namespace dv
