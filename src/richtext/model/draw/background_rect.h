#pragma once

#include "base/color.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/dv_rect.h"
#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/para_types.h"

#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVCustomIniFile;
struct TDVDeviceResolution;

// The background of a paragraph style: a colour (clNone for none) filling the text rectangle moved out by
// BorderOffsets.
class TDVBackgroundRect : public TDVPersistent
{
public:
    TDVBackgroundRect() = default;
    TDVBackgroundRect(const TDVBackgroundRect &) = default;
    TDVBackgroundRect &operator=(const TDVBackgroundRect &) = default;

    QString ClassName() const override { return QStringLiteral("TDVBackgroundRect"); }
    const TDVPropertyTable *PropertyTable() const override;

    TDVRect BorderOffsets;
    bv::TColor Color = bv::clNone;

    // From another TDVBackgroundRect the colour and offsets; any other source raises EConvertError.
    void Assign(const TDVPersistent &source) override;

    // Moves the sides of r out by the offsets (scaled to the device for printing).
    void ExpandRect(bv::platform::TRect &r) const;
    void ExpandRectScaled(bv::platform::TRect &r, const TDVDeviceResolution &res) const;

    // Fills rect in Color as the colour mode wants it; nothing without a colour or in the black-and-white
    // modes. printing is accepted for the callers' sake and not used.
    void Draw(const bv::platform::TRect &rect, bv::platform::Canvas &canvas, bool printing,
              TDVColorMode colorMode) const;

    bool IsEqual(const TDVBackgroundRect &value) const;
    // Compares the parts whose paragraph-property bits (dvpiBackground_*) are not in ignoreList.
    bool MatchesExcept(const TDVBackgroundRect &value, TDVParaInfoProperties ignoreList) const;
    // Copies from source exactly the parts whose dvpiBackground_* bits are in props.
    void CopyProperties(const TDVBackgroundRect &source, TDVParaInfoProperties props);
    int32_t SimilarityTo(const TDVBackgroundRect &value) const;

    // The key pattern % "Color" (written only when not clNone), then the offsets under pattern % "Offsets%s".
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;
};

} // namespace dv
