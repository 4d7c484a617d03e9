#pragma once

#include "app/core/password_generator.h"

#include <QString>

namespace bv::platform {
class Registry;
}

namespace bv {

// The password generator's options as kept under its "PassGen" key: "TypeUpper", "TypeLower",
// "TypeMix", "IncludeAlpha", "IncludeNum", "IncludeSpaces", "IncludeSymbols", "MinLength" and
// "MaxLength". Reading changes only what is stored; of the three case values the first that is
// true sets the case.
void ReadPassGenOptions(const platform::Registry &registry, const QString &key, TPassGenOptions &options);
void WritePassGenOptions(platform::Registry &registry, const QString &key, const TPassGenOptions &options);

} // namespace bv
