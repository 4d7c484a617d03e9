#pragma once

#include "base/color.h"
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/dv_rect.h"
#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/para_types.h"

#include <QString>
#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVCustomIniFile;

struct TDVDeviceResolution;

// The line pattern of a paragraph border.
enum TDVBorderStyle : uint8_t {
    dvbNone = 0,
    dvbSingle = 1,
    dvbDouble = 2,
    dvbTriple = 3,
    dvbThickInside = 4,  // two lines, the inner one twice as wide
    dvbThickOutside = 5, // two lines, the outer one twice as wide
};

// The border of a paragraph style: one, two or three lines of one colour around the text rectangle, moved
// out by BorderOffsets, on the sides that VisibleBorders names.
class TDVBorder : public TDVPersistent
{
public:
    TDVBorder() = default;
    TDVBorder(const TDVBorder &) = default;
    TDVBorder &operator=(const TDVBorder &) = default;

    QString ClassName() const override { return QStringLiteral("TDVBorder"); }
    const TDVPropertyTable *PropertyTable() const override;

    bv::TColor Color = bv::clWindowText;
    TDVBorderStyle Style = dvbNone;
    int32_t Width = 1;         // of one line, in screen pixels
    int32_t InternalWidth = 1; // gap between the lines
    TDVBooleanRect VisibleBorders{true};
    TDVRect BorderOffsets;

    // From another TDVBorder every property; any other source raises EConvertError.
    void Assign(const TDVPersistent &source) override;

    bool IsEqual(const TDVBorder &value) const;
    // Compares the parts whose paragraph-property bits (dvpiBorder_*) are not in ignoreList.
    bool MatchesExcept(const TDVBorder &value, TDVParaInfoProperties ignoreList) const;
    // Copies from source exactly the parts whose dvpiBorder_* bits are in props.
    void CopyProperties(const TDVBorder &source, TDVParaInfoProperties props);
    // Higher is more alike; sides drawn by one border only cost the most.
    int32_t SimilarityTo(const TDVBorder &value) const;

    // Screen drawing around rect (the paragraph's text rectangle): nothing without a style; otherwise rect
    // moved out by BorderOffsets, lines of Width pixels with InternalWidth gaps, in Color.
    void Draw(const bv::platform::TRect &rect, bv::platform::Canvas &canvas) const;
    // Printing: rect is already in device pixels; the offsets and widths are scaled by res, and the line
    // colour follows colorMode.
    void DrawScaled(const bv::platform::TRect &rect, bv::platform::Canvas &canvas, const TDVDeviceResolution &res,
                    TDVColorMode colorMode) const;
    // Draws the lines of the border, innermost first, around r (the text rectangle plus offsets): w the
    // width of one line, iw the gap, onePixel the device length of one screen pixel.
    void DrawLines(bv::platform::TRect r, bv::platform::Canvas &canvas, int32_t w, int32_t iw, int32_t onePixel,
                   TDVColorMode colorMode) const;

    // The thickness of the whole border in screen pixels (0 without a border).
    int32_t GetTotalWidth() const;

    // The keys pattern % "Width", "Style", "Color", "InternalWidth" (each written only when it differs from
    // its default), then the offsets under pattern % "Offsets%s" and the sides under pattern % "Visible%s".
    void ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern);
    void WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const;

private:
    // Whether side lines would be drawn: a style is set and the side is visible.
    bool DrawsSide(bool visible) const { return Style != dvbNone && visible; }
};

// The CSS name of a border style: "none", "solid", "double"; empty for a value outside the enumeration.
QString CSSBorderStyleName(int style);
// The border width the CSS writer declares (differs from GetTotalWidth for the multi-line styles).
int32_t CSSBorderWidth(const TDVBorder &border);

} // namespace dv
