/*
 * Holds the four per-side flags of a rectangle and moves them between objects and ini keys. The
 * bulk setters and comparisons funnel into SetValues and EqualsValues, while partial copying,
 * partial comparing and ini access go through the side helpers of rect_sides.h. Ini storage treats
 * a visible side as the default, so reading and writing must agree on true as that default.
 */
#include "richtext/model/draw/boolean_rect.h"

#include "richtext/model/draw/rect_sides.h"
#include "richtext/model/styles/style_ini.h"

namespace dv {

void TDVBooleanRect::Assign(const TDVPersistent &source)
{
    if (const auto *rect = dynamic_cast<const TDVBooleanRect *>(&source))
        *this = *rect;
    else
        TDVPersistent::Assign(source);
}

void TDVBooleanRect::SetAll(bool value)
{
    SetValues(value, value, value, value);
}

// The arguments run left, top, right, bottom, while the fields are declared Top, Left, Right,
// Bottom; with four bools a swapped pair would still compile.
void TDVBooleanRect::SetValues(bool left, bool top, bool right, bool bottom)
{
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
}

TDVBooleanRect &TDVBooleanRect::CopySides(const TDVBooleanRect &source, bool useLeft, bool useTop, bool useRight,
                                          bool useBottom)
{
    CopyFlaggedSides(*this, source, useLeft, useTop, useRight, useBottom);
    return *this;
}

bool TDVBooleanRect::IsEqual(const TDVBooleanRect &value) const
{
    return EqualsValues(value.Left, value.Top, value.Right, value.Bottom);
}

bool TDVBooleanRect::EqualsValues(bool left, bool top, bool right, bool bottom) const
{
    return Left == left && Top == top && Right == right && Bottom == bottom;
}

bool TDVBooleanRect::IsAllEqualTo(bool value) const
{
    return EqualsValues(value, value, value, value);
}

bool TDVBooleanRect::MatchesExcept(const TDVBooleanRect &value, bool ignoreLeft, bool ignoreTop, bool ignoreRight,
                                   bool ignoreBottom) const
{
    return SidesMatchExcept(*this, value, ignoreLeft, ignoreTop, ignoreRight, ignoreBottom);
}

void TDVBooleanRect::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    // A side without a key becomes true, so reading replaces the old state of the object instead
    // of merging into it.
    ForSidesInKeyOrder(*this, [&](const QString &name, bool &side) {
        side = IniReadYesNo(ini, section, IniKey(pattern, name), true);
    });
}

void TDVBooleanRect::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    ForSidesInKeyOrder(*this, [&](const QString &name, bool side) {
        IniWriteBoolIfChanged(ini, section, IniKey(pattern, name), side, true);
    });
}

} // namespace dv
