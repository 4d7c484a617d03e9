#pragma once

#include "platform/canvas_types.h"
#include "richtext/model/streaming/persistent.h"

#include <cstdint>

namespace dv {

class TDVCustomIniFile;
struct TDVDeviceResolution;

// Four distances, one per side of a rectangle: how far a paragraph's border or background lies outside its
// text rectangle.
class TDVRect : public TDVPersistent
{
public:
    TDVRect() = default;
    TDVRect(const TDVRect &) = default;
    TDVRect &operator=(const TDVRect &) = default;

    QString ClassName() const override { return QStringLiteral("TDVRect"); }
    const TDVPropertyTable *PropertyTable() const override;

    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    // From another TDVRect the four sides; any other source raises EConvertError.
    void Assign(const TDVPersistent &source) override;
    // Copies the flagged sides of source; returns this object.
    TDVRect &CopySides(const TDVRect &source, bool useLeft, bool useTop, bool useRight, bool useBottom);
    void SetAll(int32_t value);

    // r := (Left, Top, Right, Bottom).
    void GetAsRect(bv::platform::TRect &r) const;
    // Each side of r becomes the larger of itself and the matching side here.
    void RaiseRect(bv::platform::TRect &r) const;
    // Moves every side of r outwards by the matching distance.
    void InflateRect(bv::platform::TRect &r) const;
    // The same with the distances scaled to the device (left and right in X, top and bottom in Y).
    void InflateRectScaled(bv::platform::TRect &r, const TDVDeviceResolution &res) const;

    bool IsEqual(const TDVRect &value) const;
    // The sides not ignored are equal.
    bool MatchesExcept(const TDVRect &value, bool ignoreLeft, bool ignoreTop, bool ignoreRight,
                       bool ignoreBottom) const;
    // The value similarity of each side with the given weight, summed (this object's sides as reference).
    int32_t SimilarityTo(const TDVRect &value, int32_t weight) const;

    // The keys pattern % "Left", "Right", "Top", "Bottom": integers, default 0, written only when not 0.
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
};

} // namespace dv
