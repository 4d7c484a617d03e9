/*
 * Tests the password generator in two ways. With its default random source, many runs are checked
 * for properties: length bounds, permitted characters, the presence of requested classes and a
 * rough evenness. With a scripted source, the exact password and the bound of each draw are fixed,
 * so these tests also pin the order in which the generator draws; adding, dropping or moving a
 * draw breaks them even if the passwords stay valid.
 */
#include "app/core/password_generator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using bv::GeneratePassword;
using bv::TPassGenCase;
using bv::TPassGenOptions;
using bv::platform::ScriptedRandomSource;

namespace {

TPassGenOptions Options(bool alpha, bool num, bool symbols, bool spaces, int min, int max,
                        TPassGenCase letterCase = TPassGenCase::Mix)
{
    TPassGenOptions options;
    options.Case = letterCase;
    options.IncludeAlpha = alpha;
    options.IncludeNum = num;
    options.IncludeSymbols = symbols;
    options.IncludeSpaces = spaces;
    options.MinLength = min;
    options.MaxLength = max;
    return options;
}

bool Contains(const QString &password, const char *set)
{
    for (QChar c : password) {
        if (QLatin1String(set).contains(c))
            return true;
    }
    return false;
}

// Has no slash, which lies between the full stop and the digits in ASCII; the patterns below skip
// it with the two ranges "!-." and ":-@".
const char Symbols[] = "!\"#$%&'()*+,-.:;<=>?@";

} // namespace

TEST(PasswordGenerator, EveryRequestedClassAppearsWithinTheLengthBounds)
{
    // Each minimum is at least the number of classes asked for, so the first pass, which adds one
    // character of each, always fits below the maximum.
    struct Case
    {
        const char *name;
        TPassGenOptions options;
        const char *allowed; // a regular expression for the whole password
    } cases[] = {
        {"letters", Options(true, false, false, false, 6, 12), "[A-Za-z]+"},
        {"digits", Options(false, true, false, false, 6, 12), "[0-9]+"},
        {"symbols", Options(false, false, true, false, 6, 12), "[!-.:-@]+"},
        {"all but spaces", Options(true, true, true, false, 3, 20), "[A-Za-z0-9!-.:-@]+"},
        {"all", Options(true, true, true, true, 10, 40), "[A-Za-z0-9!-.:-@ ]+"},
        {"upper", Options(true, true, false, false, 6, 12, TPassGenCase::Upper), "[A-Z0-9]+"},
        {"lower", Options(true, true, false, false, 6, 12, TPassGenCase::Lower), "[a-z0-9]+"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRegularExpression allowed(QStringLiteral("^%1$").arg(QLatin1String(c.allowed)));
        for (int run = 0; run < 300; ++run) {
            const QString password = GeneratePassword(c.options);
            ASSERT_TRUE(allowed.match(password).hasMatch()) << password.toStdString();
            // Every pass appends one of each class, and the loop runs past the minimum.
            ASSERT_GT(password.size(), c.options.MinLength) << password.toStdString();
            ASSERT_LE(password.size(), c.options.MaxLength) << password.toStdString();
            // Either case will do here; the allowed pattern is what holds the upper and lower rows
            // to their own case.
            const bool hasLetter = Contains(password, bv::PassGenUpper) || Contains(password, bv::PassGenLower);
            ASSERT_TRUE(hasLetter || !c.options.IncludeAlpha) << password.toStdString();
            ASSERT_TRUE(Contains(password, bv::PassGenDigits) || !c.options.IncludeNum) << password.toStdString();
            ASSERT_TRUE(Contains(password, Symbols) || !c.options.IncludeSymbols) << password.toStdString();
        }
    }
}

TEST(PasswordGenerator, MinimumAboveMaximumGivesExactlyTheMaximum)
{
    // The maximum wins over the minimum. A pass adds a letter and a digit, so an odd length of 9
    // can only come from cutting a pass short.
    for (int run = 0; run < 100; ++run)
        ASSERT_EQ(GeneratePassword(Options(true, true, false, false, 30, 9)).size(), 9);
}

TEST(PasswordGenerator, NothingToDrawOrNoRoomGivesAnEmptyPassword)
{
    EXPECT_EQ(GeneratePassword(Options(true, true, true, true, 6, 0)), QString());
    EXPECT_EQ(GeneratePassword(Options(true, true, true, true, 6, -5)), QString());
    // With no class chosen a pass could add nothing, so the generator has to return at once
    // instead of looping towards the minimum of 6.
    EXPECT_EQ(GeneratePassword(Options(false, false, false, false, 6, 12)), QString());
}

TEST(PasswordGenerator, TheWholeAlphabetIsDrawn)
{
    // Letters, digits and symbols together, many times: every character of every class shows up,
    // the last letter and digit included.
    QString all;
    // Passwords here are longer than 20 characters, so 3000 of them give at least 63,000, about a
    // third of them letters. That is some 400 for each of the 52 letters, enough to make a missing
    // one a fault in the drawing and not bad luck.
    for (int run = 0; run < 3000; ++run)
        all += GeneratePassword(Options(true, true, true, false, 20, 30));
    for (const char *set : {bv::PassGenUpper, bv::PassGenLower, bv::PassGenDigits, Symbols}) {
        for (const char *c = set; *c; ++c)
            EXPECT_TRUE(all.contains(QLatin1Char(*c))) << "never drew " << *c;
    }
    // Roughly uniform: "Z" and "9" are about as frequent as "A" and "0".
    EXPECT_GT(all.count(QLatin1Char('Z')) * 2, all.count(QLatin1Char('A')));
    // Fails when "9" comes up half as often as "0" or less. With some 2,100 expected of each
    // digit, chance alone does not get there.
    EXPECT_GT(all.count(QLatin1Char('9')) * 2, all.count(QLatin1Char('0')));
}

TEST(PasswordGenerator, DrawsComeFromTheGivenSource)
{
    // Letters only, mixed case, at most three: each pass draws the case (lower below 50), the
    // letter, the space chance and the stop chance.
    ScriptedRandomSource random{99, 25, 0, 0, /**/ 0, 25, 0, 0, /**/ 99, 0, 0, 0};
    // Letter 25 gives "Z" or "z" and letter 0 gives "A"; the stop draws of 0 let the loop go on to
    // the maximum of 3. The space chance is drawn although spaces are off, and the last pass still
    // makes its space and stop draws with the password full.
    EXPECT_EQ(GeneratePassword(Options(true, false, false, false, 0, 3), random), QStringLiteral("ZzA"));
    EXPECT_EQ(random.Bounds(), (std::vector<std::uint32_t>{100, 26, 100, 100, 100, 26, 100, 100, 100, 26, 100, 100}));

    // Digits and symbols with spaces: "9", the second symbol set's "@", a space; then the stop draw.
    ScriptedRandomSource second{9, 0, 6, 85, 85};
    // Draw 0 of 100 picks the second symbol set, whose seven characters end in "@" at index 6. The
    // first 85 adds the space, the second stops the loop, as 3 characters exceed the minimum of 1.
    // With letters off there is no case or letter draw.
    EXPECT_EQ(GeneratePassword(Options(false, true, true, true, 1, 10), second), QStringLiteral("9@ "));
    EXPECT_EQ(second.Bounds(), (std::vector<std::uint32_t>{10, 100, 7, 100, 100}));
}

TEST(PasswordGenerator, CaseChoiceAppliesToTheWholePassword)
{
    // The case is drawn even when it is fixed: 0 would mean lower case in a mix, yet letter 3
    // comes out as "D". If that draw were skipped, 0 would be taken as the letter and give "A".
    // The final 99 stops after one pass.
    ScriptedRandomSource upper{0, 3, 0, 99};
    EXPECT_EQ(GeneratePassword(Options(true, false, false, false, 0, 5, TPassGenCase::Upper), upper),
              QStringLiteral("D"));
    ScriptedRandomSource lower{99, 3, 0, 99};
    EXPECT_EQ(GeneratePassword(Options(true, false, false, false, 0, 5, TPassGenCase::Lower), lower),
              QStringLiteral("d"));
}
