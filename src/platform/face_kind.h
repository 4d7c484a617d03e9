#pragma once

#include "platform/font.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace bv::platform {

// The look of a face besides its name, as a document's font table describes it: its generic family and
// its pitch. The font engine draws a face that is not installed in an installed face of the same kind, so
// that a missing monospaced face stays monospaced and a missing serif face stays serif.
enum class TFontFamilyKind : std::uint8_t { ffDontCare, ffRoman, ffSwiss, ffModern, ffScript, ffDecorative };

struct TFaceKind
{
    TFontFamilyKind Family = TFontFamilyKind::ffDontCare;
    TFontPitch Pitch = TFontPitch::fpDefault;

    bool operator==(const TFaceKind &) const = default;
};

// The table of face kinds that documents described, shared by the whole program as the installed fonts are.
// Readers of formats with a font table tell it what they read; a later description of a name replaces the
// earlier one. Names are compared without regard to case. A kind that says nothing is not kept.
void RememberFaceKind(const QString &faceName, TFaceKind kind);
std::optional<TFaceKind> RememberedFaceKind(const QString &faceName);

} // namespace bv::platform
