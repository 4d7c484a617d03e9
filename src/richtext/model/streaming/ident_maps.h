#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>

namespace dv {

// A name the class library gives an integer value of a type (clRed, crHandPoint, ANSI_CHARSET): such
// values are streamed as identifiers, every other value as a number.
struct TDVIdentMapEntry
{
    int32_t Value;
    const char *Name;
};
using TDVIdentMap = std::span<const TDVIdentMapEntry>;

// The first name of value in map, if any.
std::optional<QByteArray> IntToIdent(TDVIdentMap map, int32_t value);
// The value of a name of map, compared ignoring case.
std::optional<int32_t> IdentToInt(TDVIdentMap map, const QByteArray &name);

// The colour names (clBlack .. clWhite, clMoneyGreen .. clMedGray, the system colours, clNone, clDefault).
TDVIdentMap ColorIdents();
// The cursor names (crDefault .. crSizeAll).
TDVIdentMap CursorIdents();
// The font character-set names (ANSI_CHARSET .. OEM_CHARSET).
TDVIdentMap CharsetIdents();

} // namespace dv
