#include "app/core/pass_gen_settings.h"

#include "platform/registry.h"

namespace bv {

namespace {

struct CaseValue
{
    const char *Name;
    TPassGenCase Case;
};

constexpr CaseValue CaseValues[] = {
    {"TypeUpper", TPassGenCase::Upper},
    {"TypeLower", TPassGenCase::Lower},
    {"TypeMix", TPassGenCase::Mix},
};

struct FlagValue
{
    const char *Name;
    bool TPassGenOptions::*Member;
};

constexpr FlagValue FlagValues[] = {
    {"IncludeAlpha", &TPassGenOptions::IncludeAlpha},
    {"IncludeNum", &TPassGenOptions::IncludeNum},
    {"IncludeSpaces", &TPassGenOptions::IncludeSpaces},
    {"IncludeSymbols", &TPassGenOptions::IncludeSymbols},
};

const QString MinLengthValue = QStringLiteral("MinLength");
const QString MaxLengthValue = QStringLiteral("MaxLength");

} // namespace

void ReadPassGenOptions(const platform::Registry &registry, const QString &key, TPassGenOptions &options)
{
    for (const CaseValue &value : CaseValues) {
        if (registry.ReadBool(key, QLatin1String(value.Name)).value_or(false)) {
            options.Case = value.Case;
            break;
        }
    }
    for (const FlagValue &value : FlagValues) {
        if (const auto stored = registry.ReadBool(key, QLatin1String(value.Name)))
            options.*value.Member = *stored;
    }
    options.MinLength = registry.ReadInteger(key, MinLengthValue).value_or(options.MinLength);
    options.MaxLength = registry.ReadInteger(key, MaxLengthValue).value_or(options.MaxLength);
}

void WritePassGenOptions(platform::Registry &registry, const QString &key, const TPassGenOptions &options)
{
    for (const CaseValue &value : CaseValues)
        registry.WriteBool(key, QLatin1String(value.Name), options.Case == value.Case);
    for (const FlagValue &value : FlagValues)
        registry.WriteBool(key, QLatin1String(value.Name), options.*value.Member);
    registry.WriteInteger(key, MinLengthValue, options.MinLength);
    registry.WriteInteger(key, MaxLengthValue, options.MaxLength);
}

} // namespace bv
