#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace dv {

// The tag of an item or checkpoint. A document whose options contain dvoTagsArePChars keeps string tags
// (absent = nil, or a zero-terminated string owned by the tag's holder); any other document keeps plain
// 32-bit integers. Which of the two forms counts is the document's choice, so both live here.
struct TDVTag
{
    int32_t Value = 0;
    std::optional<QByteArray> Text;

    static TDVTag FromInteger(int32_t value) { return TDVTag{value, std::nullopt}; }
    static TDVTag FromString(const QByteArray &text) { return TDVTag{0, text}; }
    bool IsNil() const { return !Text.has_value(); }
};

// A copy for a new holder: with string tags a new string (nil stays nil), otherwise the integer.
TDVTag CopyTag(const TDVTag &tag, bool tagsAreStrings);

// Integers: equal values. Strings: both nil, or both present with contents equal up to their first zero
// byte (a nil tag never equals an empty string).
bool CompareTags(const TDVTag &tag1, const TDVTag &tag2, bool tagsAreStrings);

} // namespace dv
