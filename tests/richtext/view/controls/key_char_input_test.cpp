#include "richtext/view/controls/key_char_input.h"

#include "key_modifiers.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::Alt;
using dv_test::Ctrl;
using dv_test::None;
using dv_test::Shift;
constexpr int Western = 1252;
constexpr int Cyrillic = 1251;
constexpr int CentralEuropean = 1250;
constexpr int NoCodePage = 0;

struct CharCase
{
    const char *Name;
    QString Text;
    Qt::KeyboardModifiers Shift;
    int KeyboardCodePage;
    bool UnicodeStyle;
    TDVKeyText Expected;
    // The current text style's code page.
    int StyleCodePage = Western;
};

TEST(KeyCharInputTest, KeyTextIsTypedAsSingleByteOrUnicodeCharacters)
{
    using K = TDVKeyText;
    const QString cyrillicA(QChar(0x0430));
    const QString euro(QChar(0x20AC));
    const QString eAcute(QChar(0xE9));
    const QString aOgonek(QChar(0x0105));
    const CharCase cases[] = {
        {"nothing typed", QString(), None, Western, false, {}},
        {"letter", "a", None, Western, false, {K::ktKeyChar, u'a', 'a', {}}},
        {"shifted letter", "A", Shift, Western, true, {K::ktKeyChar, u'A', 'A', {}}},
        {"accented letter in its code page",
         QString(QChar(0xE9)),
         None,
         Western,
         false,
         {K::ktKeyChar, 0xE9, '\xE9', {}}},
        {"character of the keyboard's and the style's code page",
         cyrillicA,
         None,
         Cyrillic,
         false,
         {K::ktKeyChar, 0x0430, '\xE0', {}},
         Cyrillic},
        {"character of the keyboard's code page beyond the style's",
         cyrillicA,
         None,
         Cyrillic,
         false,
         {K::ktWide, 0, 0, cyrillicA}},
        {"character beyond the keyboard's code page", cyrillicA, None, Western, false, {K::ktWide, 0, 0, cyrillicA}},
        // The byte is the style's, whatever the keyboard's language: a Western style takes the Western byte of a
        // letter a Cyrillic keyboard's code page lacks, and no byte of a letter only the keyboard's has.
        {"Cyrillic keyboard, letter of the Western style",
         eAcute,
         None,
         Cyrillic,
         false,
         {K::ktKeyChar, 0xE9, '\xE9', {}}},
        {"Central European keyboard, letter the Western style lacks",
         aOgonek,
         None,
         CentralEuropean,
         false,
         {K::ktWide, 0, 0, aOgonek}},
        {"Central European style, Western keyboard",
         aOgonek,
         None,
         Western,
         false,
         {K::ktKeyChar, 0x0105, '\xB9', {}},
         CentralEuropean},
        // A Unicode style takes the byte of the keyboard's code page, which the key press converts back.
        {"Unicode style, byte of the keyboard's code page",
         aOgonek,
         None,
         CentralEuropean,
         true,
         {K::ktKeyChar, 0x0105, '\xB9', {}}},
        {"several characters", "ab", None, Western, false, {K::ktWide, 0, 0, "ab"}},
        {"AltGr character", euro, Ctrl | Alt, Western, false, {K::ktKeyChar, 0x20AC, '\x80', {}}},
        {"system character", "f", Alt, Western, false, {}},
        {"Ctrl with a printable character", "1", Ctrl, Western, false, {}},
        {"Ctrl letter gives a control character", "\x1a", Ctrl, Western, false, {K::ktControl, 0x1A, 0, {}}},
        {"TAB is typed", "\t", None, Western, false, {K::ktKeyChar, u'\t', '\t', {}}},
        {"Ctrl+TAB types nothing itself", "\t", Ctrl, Western, false, {}},
        {"CR", "\r", None, Western, false, {K::ktControl, u'\r', 0, {}}},
        {"DEL", QString(QChar(127)), None, Western, false, {K::ktControl, 127, 0, {}}},
        // A keyboard without a single-byte code page types UTF-16 into a Unicode style, with the style
        // sheet's code page giving the stand-in.
        {"unicode keyboard", euro, None, NoCodePage, true, {K::ktTypedChar, 0x20AC, '\x80', {}}},
        {"unicode keyboard, no stand-in", cyrillicA, None, NoCodePage, true, {K::ktTypedChar, 0x0430, '?', {}}},
        {"unicode keyboard, dead-key sequence", "`a", None, NoCodePage, true, {K::ktTypedText, 0, 0, "`a"}},
        {"unicode keyboard, single-byte style", "a", None, NoCodePage, false, {K::ktKeyChar, u'a', 'a', {}}},
    };
    for (const CharCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TDVKeyText result =
            ClassifyKeyText(c.Text, c.Shift, {c.KeyboardCodePage, Western, c.StyleCodePage, c.UnicodeStyle});
        EXPECT_EQ(result.Kind, c.Expected.Kind);
        EXPECT_EQ(result.Char, c.Expected.Char);
        EXPECT_EQ(result.Ansi, c.Expected.Ansi);
        EXPECT_EQ(result.Text, c.Expected.Text);
    }
}

} // namespace
} // namespace dv
