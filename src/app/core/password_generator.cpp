#include "app/core/password_generator.h"

#include <string_view>

namespace bv {

namespace {

// One character of `set`, every one equally likely.
QChar Draw(platform::RandomSource &random, std::string_view set)
{
    return QLatin1Char(set[random.Bounded(static_cast<std::uint32_t>(set.size()))]);
}

// True with odds of 15 in 100.
bool FifteenInHundred(platform::RandomSource &random)
{
    return random.Bounded(100) > 84;
}

// True with even odds.
bool HeadsOrTails(platform::RandomSource &random)
{
    return random.Bounded(100) < 50;
}

} // namespace

QString GeneratePassword(const TPassGenOptions &options, platform::RandomSource &random)
{
    QString result;
    const bool anyClass = options.IncludeAlpha || options.IncludeNum || options.IncludeSymbols || options.IncludeSpaces;
    while (anyClass && result.size() < options.MaxLength) {
        const qsizetype before = result.size();
        if (options.IncludeAlpha)
            result += HeadsOrTails(random) ? Draw(random, PassGenLower) : Draw(random, PassGenUpper);
        if (options.IncludeNum)
            result += Draw(random, PassGenDigits);
        if (options.IncludeSymbols)
            result += HeadsOrTails(random) ? Draw(random, PassGenSymbolsSecond) : Draw(random, PassGenSymbolsFirst);
        if (FifteenInHundred(random) && options.IncludeSpaces)
            result += QLatin1Char(' ');
        if (result.size() > options.MinLength && FifteenInHundred(random))
            break;
        if (result.size() > options.MaxLength || result.size() == before)
            break;
    }
    switch (options.Case) {
    case TPassGenCase::Upper:
        result = result.toUpper();
        break;
    case TPassGenCase::Lower:
        result = result.toLower();
        break;
    case TPassGenCase::Mix:
        break;
    }
    return result.left(qMax(options.MaxLength, 0));
}

} // namespace bv
