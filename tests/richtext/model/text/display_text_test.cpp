/*
 * Checks how the text of a run is turned into the text that is drawn: soft hyphens are replaced,
 * removed or shown, zero width characters are taken out, and letters become capitals. One form of
 * PrepareDisplayText takes these choices as arguments. The other reads them from a TFontInfo and
 * from the global SpecialCharacterDisplay. Tests that change a global put it back at their end,
 * since later tests in the same process read it too.
 */
#include "richtext/model/text/display_text.h"

#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/nt_platform.h"

#include <QString>
#include <gtest/gtest.h>

namespace dv {
namespace {

// The first flag marks the text as UTF-16 and the second asks for capitals. Some cases below add a
// code page as a third value for byte text.
constexpr TDisplayTextStyle UnicodeStyle{true, false};
// The four lowest bits together. Leaving out bit 8, which gives 7, stops soft hyphens from being
// shown.
constexpr uint8_t AllSpecial = 15;

TEST(PrepareDisplayText, SoftHyphensOfUnicodeText)
{
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("ab\u00ADcd\u00AD"));
    struct Case
    {
        // An inner soft hyphen becomes a zero width space, or nothing if zero width characters are
        // removed. keepLast spares one at the very end of the text, but showing takes precedence
        // and turns both into U+00AC.
        bool keepLast, removeZeroWidth, showSpecial;
        uint8_t special;
        QString expected;
    } cases[] = {
        {true, false, false, AllSpecial, QStringLiteral("ab\u200Bcd\u00AD")},
        {true, true, false, AllSpecial, QStringLiteral("abcd\u00AD")},
        {false, false, false, AllSpecial, QStringLiteral("ab\u200Bcd\u200B")},
        {false, true, false, AllSpecial, QStringLiteral("abcd")},
        {true, false, true, AllSpecial, QStringLiteral("ab\u00ACcd\u00AC")}, // shown: the last one too
        {true, true, true, 7, QStringLiteral("abcd\u00AD")},                 // soft hyphens not among the shown
    };
    for (const Case &c : cases)
        EXPECT_EQ(RawUnicodeToWideString(
                      PrepareDisplayText(text, UnicodeStyle, c.keepLast, c.removeZeroWidth, c.showSpecial, c.special)),
                  c.expected)
            << c.keepLast << c.removeZeroWidth << c.showSpecial << int(c.special);
}

TEST(PrepareDisplayText, RemovesEveryZeroWidthCharacter)
{
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("\u200Ba\u200D\u2060b\u200B"));
    EXPECT_EQ(PrepareDisplayText(text, UnicodeStyle, false, true, false, AllSpecial),
              WideStringToRawUnicode(QStringLiteral("ab")));
    // Without removal the zero width characters pass through as they are.
    EXPECT_EQ(PrepareDisplayText(text, UnicodeStyle, false, false, false, AllSpecial), text);
}

TEST(PrepareDisplayText, SingleByteTextKeepsSoftHyphensAndZeroWidthBytes)
{
    // Removal and showing are both on, yet the byte 0xAD stays: these steps apply to Unicode text.
    const QByteArray text("ab\xAD");
    EXPECT_EQ(PrepareDisplayText(text, {false, false}, false, true, true, AllSpecial), text);
}

TEST(PrepareDisplayText, CapitalsKeepTheLength)
{
    // The literals are split after \xDF because a hex escape would otherwise take in the following
    // "e" as another digit.
    EXPECT_EQ(PrepareDisplayText("stra\xDF"
                                 "e \xE9t\xE9 \xFF 1",
                                 {false, true}, false, false, false, AllSpecial),
              QByteArray("STRA\xDF"
                         "E \xC9T\xC9 \x9F 1"));                          // sharp s has no one-letter capital
    EXPECT_EQ(AnsiUpperCase("\x9A\x9C\xB5"), QByteArray("\x8A\x8C\xB5")); // the micro sign's capital is not in it
    // In a multi-byte code page the bytes of a longer character never change: Shift-JIS E0 61 is one
    // ideograph, whose bytes the ANSI page would read as "\xE0a"; the Mac Japanese page reads it alike.
    for (const int codePage : {932, 10001})
        EXPECT_EQ(PrepareDisplayText("a\xE0\x61z", {false, true, codePage}, false, false, false, AllSpecial),
                  QByteArray("A\xE0\x61Z"))
            << codePage;
    // With no code page given the same bytes are read one at a time, so 0xE0 becomes 0xC0 and 0x61
    // becomes 0x41.
    EXPECT_EQ(PrepareDisplayText("a\xE0\x61z", {false, true}, false, false, false, AllSpecial),
              QByteArray("A\xC0\x41Z"));

    // The soft hyphen is not the last character here, as a letter outside the BMP follows it. It
    // therefore becomes a zero width space even though keepLast is set. That letter is a surrogate
    // pair and so is its capital, which keeps the length.
    const QByteArray unicode =
        WideStringToRawUnicode(QStringLiteral("stra\u00DFe \u0434\u00AD") + QString::fromUcs4(U"\U00010428", 1));
    EXPECT_EQ(RawUnicodeToWideString(PrepareDisplayText(unicode, {true, true}, true, false, false, AllSpecial)),
              QStringLiteral("STRA\u00DFE \u0414\u200B") + QString::fromUcs4(U"\U00010400", 1));

    // With the flag off Unicode text gets no capitals, while its soft hyphens are still replaced.
    DVIsNTPlatform = false;
    EXPECT_EQ(RawUnicodeToWideString(PrepareDisplayText(unicode, {true, true}, true, false, false, AllSpecial)),
              QStringLiteral("stra\u00DFe \u0434\u200B") + QString::fromUcs4(U"\U00010428", 1));
    DVIsNTPlatform = true;
}

TEST(PrepareDisplayText, UnchangedTextSharesTheCallersData)
{
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("plain"));
    const QByteArray result = PrepareDisplayText(text, UnicodeStyle, false, true, true, AllSpecial);
    // Equal data pointers show that the result shares the QByteArray's buffer and that nothing was
    // copied.
    EXPECT_EQ(result.constData(), text.constData());
    const QByteArray capitals("ABC 123");
    EXPECT_EQ(PrepareDisplayText(capitals, {false, true}, false, false, false, AllSpecial).constData(),
              capitals.constData());
}

} // namespace
} // namespace dv

namespace dv {
namespace {

TEST(PrepareDisplayText, ForATextStyle)
{
    TFontInfo style;
    style.Unicode = true;
    style.StyleEx = {dvfsAllCaps};
    const QByteArray text = WideStringToRawUnicode(QStringLiteral("ab\u00ADc"));
    EXPECT_EQ(RawUnicodeToWideString(PrepareDisplayText(text, style, false, false, true)), QStringLiteral("AB\u00ACC"));
    // Bit 8 is now missing, so the soft hyphen is no longer shown and becomes a zero width space.
    SpecialCharacterDisplay = 7;
    EXPECT_EQ(RawUnicodeToWideString(PrepareDisplayText(text, style, false, false, true)), QStringLiteral("AB\u200BC"));
    SpecialCharacterDisplay = 15;
    style.Unicode = false;
    style.StyleEx = {};
    EXPECT_EQ(PrepareDisplayText("ab\xAD", style, false, true, true), QByteArray("ab\xAD"));
}

} // namespace
} // namespace dv
