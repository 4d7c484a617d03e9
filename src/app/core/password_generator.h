#pragma once

#include "platform/random_source.h"

#include <QString>

namespace bv {

// How the generator sets the case of the letters it drew.
enum class TPassGenCase { Upper, Lower, Mix };

// What a generated password is made of, as the password generator's controls set it.
// The defaults are a new user's: mixed-case letters and digits, so the first Generate gives a
// usable password.
struct TPassGenOptions
{
    TPassGenCase Case = TPassGenCase::Mix;
    bool IncludeAlpha = true;
    bool IncludeNum = true;
    bool IncludeSymbols = false;
    bool IncludeSpaces = false;
    int MinLength = 6;
    int MaxLength = 12;
};

// The characters each class is drawn from.
inline constexpr char PassGenUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr char PassGenLower[] = "abcdefghijklmnopqrstuvwxyz";
inline constexpr char PassGenDigits[] = "0123456789";
// The symbols come from two runs of the ASCII table, each picked half of the time.
inline constexpr char PassGenSymbolsFirst[] = "!\"#$%&'()*+,-.";
inline constexpr char PassGenSymbolsSecond[] = ":;<=>?@";

// A random password. The password grows in passes; each pass appends, for every checked class,
// one letter (lower or upper case, even odds), one digit and one symbol, then a space with odds
// of 15 in 100 when spaces are checked. It stops when it has reached MaxLength characters, when
// it is longer than MinLength and a draw with odds of 15 in 100 says so, or when a pass appended
// nothing. The case choice then upper- or lower-cases the whole password, and it is cut to
// MaxLength characters. Without any class checked, or with MaxLength 0 or less, the password is
// empty. Every draw comes from `random`.
QString GeneratePassword(const TPassGenOptions &options, platform::RandomSource &random = platform::AppRandomSource());

} // namespace bv
