#pragma once

#include <QString>

namespace bv::platform {

// Replaces '%', control characters and every character of `reserved` (ASCII only) by "%XX" (two upper-case
// hex digits of the character code), so that the result contains none of them and
// PercentUnescape gives the original back. Other characters are kept as they are.
QString PercentEscape(const QString &text, const QString &reserved);

// Undoes PercentEscape; a '%' not followed by two hex digits stays as it is.
QString PercentUnescape(const QString &text);

} // namespace bv::platform
