/*
 * Holds four side distances and applies them to rectangles, compares them and stores them as ini
 * keys. Work that treats the sides alike, with flags or by key name, is handed to the shared side
 * helpers, while the rectangle methods change the caller's rectangle in place and leave the
 * distances alone.
 */
#include "richtext/model/draw/dv_rect.h"

#include "richtext/model/draw/rect_sides.h"

#include "richtext/model/base/similarity.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/styles/style_ini.h"

#include <algorithm>

namespace dv {

void TDVRect::Assign(const TDVPersistent &source)
{
    if (const auto *rect = dynamic_cast<const TDVRect *>(&source))
        *this = *rect;
    else
        TDVPersistent::Assign(source);
}

TDVRect &TDVRect::CopySides(const TDVRect &source, bool useLeft, bool useTop, bool useRight, bool useBottom)
{
    CopyFlaggedSides(*this, source, useLeft, useTop, useRight, useBottom);
    return *this;
}

void TDVRect::SetAll(int32_t value)
{
    Left = Top = Right = Bottom = value;
}

void TDVRect::GetAsRect(bv::platform::TRect &r) const
{
    // The order here is that of TRect's sides; this class declares Top before Left, so its own
    // order cannot be used.
    r = {Left, Top, Right, Bottom};
}

void TDVRect::RaiseRect(bv::platform::TRect &r) const
{
    r.Left = std::max(r.Left, Left);
    r.Top = std::max(r.Top, Top);
    r.Right = std::max(r.Right, Right);
    r.Bottom = std::max(r.Bottom, Bottom);
}

void TDVRect::InflateRect(bv::platform::TRect &r) const
{
    // Left and top are subtracted and right and bottom added: a rectangle from 10 to 50 with
    // distances 2 and 3 becomes 8 to 53. Negative distances move the sides inwards.
    r.Left -= Left;
    r.Top -= Top;
    r.Right += Right;
    r.Bottom += Bottom;
}

void TDVRect::InflateRectScaled(bv::platform::TRect &r, const TDVDeviceResolution &res) const
{
    // Each distance is scaled by itself before it is applied; r must already be in device units.
    r.Left -= ScaleXToDevice(Left, res);
    r.Top -= ScaleYToDevice(Top, res);
    r.Right += ScaleXToDevice(Right, res);
    r.Bottom += ScaleYToDevice(Bottom, res);
}

bool TDVRect::IsEqual(const TDVRect &value) const
{
    // With no side ignored, all four must match.
    return MatchesExcept(value, false, false, false, false);
}

bool TDVRect::MatchesExcept(const TDVRect &value, bool ignoreLeft, bool ignoreTop, bool ignoreRight,
                            bool ignoreBottom) const
{
    return SidesMatchExcept(*this, value, ignoreLeft, ignoreTop, ignoreRight, ignoreBottom);
}

int32_t TDVRect::SimilarityTo(const TDVRect &value, int32_t weight) const
{
    return ScoreValueSimilarity(Left, value.Left, weight) + ScoreValueSimilarity(Top, value.Top, weight) +
           ScoreValueSimilarity(Right, value.Right, weight) + ScoreValueSimilarity(Bottom, value.Bottom, weight);
}

void TDVRect::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    // A missing key sets its side to 0 rather than keeping the old value, which is what lets
    // WriteToIni leave zero sides out.
    ForSidesInKeyOrder(
        *this, [&](const QString &name, int32_t &side) { side = ini.ReadInteger(section, IniKey(pattern, name), 0); });
}

void TDVRect::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    ForSidesInKeyOrder(*this, [&](const QString &name, int32_t side) {
        IniWriteIntIfChanged(ini, section, IniKey(pattern, name), side, 0);
    });
}

} // namespace dv
