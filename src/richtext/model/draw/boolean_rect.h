#pragma once

#include "richtext/model/streaming/persistent.h"

namespace dv {

class TDVCustomIniFile;

// Four yes/no values, one per side of a rectangle: which sides of a paragraph border are drawn.
class TDVBooleanRect : public TDVPersistent
{
public:
    explicit TDVBooleanRect(bool value = true) { SetAll(value); }
    TDVBooleanRect(const TDVBooleanRect &) = default;
    TDVBooleanRect &operator=(const TDVBooleanRect &) = default;

    QString ClassName() const override { return QStringLiteral("TDVBooleanRect"); }
    const TDVPropertyTable *PropertyTable() const override;

    bool Top = true;
    bool Left = true;
    bool Right = true;
    bool Bottom = true;

    // From another TDVBooleanRect the four sides; any other source raises EConvertError.
    void Assign(const TDVPersistent &source) override;
    void SetAll(bool value);
    void SetValues(bool left, bool top, bool right, bool bottom);
    // Copies the flagged sides of source; returns this object.
    TDVBooleanRect &CopySides(const TDVBooleanRect &source, bool useLeft, bool useTop, bool useRight, bool useBottom);

    bool IsEqual(const TDVBooleanRect &value) const;
    bool EqualsValues(bool left, bool top, bool right, bool bottom) const;
    // All four sides equal value.
    bool IsAllEqualTo(bool value) const;
    // The sides not ignored are equal.
    bool MatchesExcept(const TDVBooleanRect &value, bool ignoreLeft, bool ignoreTop, bool ignoreRight,
                       bool ignoreBottom) const;

    // The keys pattern % "Left", "Right", "Top", "Bottom" as "Yes"/"No", default Yes: only "No" is written.
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
};

} // namespace dv
