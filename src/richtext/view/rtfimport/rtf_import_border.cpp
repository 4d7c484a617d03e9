/*
 * Turns RTF paragraph borders into the single border that a paragraph style can hold.
 * GetImportParaBorder records which sides have a line and how far each stands off the text, then
 * picks one side to stand for all. ConvertRTFBorder maps that side's kind and width to a style, a
 * line width and an internal width in pixels.
 */
#include "richtext/view/rtfimport/rtf_import_border.h"

#include "base/delphi_math.h"
#include "richtext/model/rtf/rtf_border.h"

namespace dv {

namespace {

// RTF border kinds, numbered as the reader's keyword table numbers them.
enum : uint8_t {
    rtf_brdr_None = 0,
    rtf_brdr_Thick = TDVRTFBorderSide::ThickType,
    rtf_brdr_Double = 4,
    rtf_brdr_Hairline = TDVRTFBorderSide::HairlineType,
    rtf_brdr_Triple = 11,
    rtf_brdr_ThinThickSmall = 12,
    rtf_brdr_ThickThinSmall = 13,
    rtf_brdr_ThinThickThinSmall = 14,
    rtf_brdr_ThinThickMedium = 15,
    rtf_brdr_ThickThinMedium = 16,
    rtf_brdr_ThinThickThinMedium = 17,
    rtf_brdr_ThinThickLarge = 18,
    rtf_brdr_ThickThinLarge = 19,
    rtf_brdr_ThinThickThinLarge = 20,
    rtf_brdr_WavyDouble = 22,
    rtf_brdr_Last = 27,
};

TDVImportedBorderLine Line(TDVBorderStyle style, int32_t width, int32_t internalWidth)
{
    return TDVImportedBorderLine{style, width, internalWidth};
}

bool HasLine(const TDVRTFBorderSide *side)
{
    return side != nullptr && side->BorderType != rtf_brdr_None;
}

} // namespace

TDVImportedBorderLine ConvertRTFBorder(uint8_t kind, int32_t twips, bool rightOrBottom, double x)
{
    // The width in pixels, still unrounded so that each kind rounds only once: 30 twips at 96 dpi
    // (x = 1/15) make 2, which as a double line gives width 2 and internal width 3.
    const double t = twips * x;
    // Of two lines, the thick one lies inside on the right and bottom sides when the left line is thin.
    const TDVBorderStyle thinFirst = rightOrBottom ? dvbThickInside : dvbThickOutside;
    const TDVBorderStyle thickFirst = rightOrBottom ? dvbThickOutside : dvbThickInside;
    int32_t w = 0;
    switch (kind) {
    case rtf_brdr_None:
        return Line(dvbNone, 0, 0);
    case rtf_brdr_Thick:
        // Twice the stated width: 15 twips at 96 dpi make 2 pixels.
        return Line(dvbSingle, bv::Round(2 * t), 0);
    case rtf_brdr_Double:
    case rtf_brdr_WavyDouble:
        w = bv::Round(t);
        return Line(dvbDouble, w, 2 * w - 1);
    case rtf_brdr_Hairline:
        // A hairline is one pixel whatever width the file states.
        return Line(dvbSingle, 1, 0);
    case rtf_brdr_Triple:
        w = bv::Round(t);
        return Line(dvbTriple, w, 2 * w - 1);
    case rtf_brdr_ThinThickSmall:
        // The second term of the internal width is half of w, rounded up: t = 6 gives w = 3 and 3
        // + 2 = 5.
        w = bv::Round(t / 2);
        return Line(thinFirst, w, w + (w + 1) / 2);
    case rtf_brdr_ThickThinSmall:
        w = bv::Round(t * 3 / 8) + 1;
        return Line(thickFirst, w, w + (w + 1) / 2);
    case rtf_brdr_ThinThickThinSmall:
        w = bv::Round(t / 3);
        return Line(dvbTriple, w, 2 * w - 1);
    case rtf_brdr_ThinThickMedium:
        w = bv::Round(t / 2);
        return Line(thinFirst, w, 2 * w + (w + 1) / 2);
    case rtf_brdr_ThickThinMedium:
        w = bv::Round(t / 2);
        return Line(thickFirst, w, 2 * w + (w + 1) / 2);
    case rtf_brdr_ThinThickThinMedium:
        w = bv::Round(t / 2);
        return Line(dvbTriple, w, 3 * w - 1);
    case rtf_brdr_ThinThickLarge:
        // In the large kinds the line stays at 1 pixel and the stated width goes into the internal
        // width instead.
        return Line(thinFirst, 1, bv::Round(t) + 1);
    case rtf_brdr_ThickThinLarge:
        return Line(thickFirst, 1, bv::Round(t) + 1);
    case rtf_brdr_ThinThickThinLarge:
        return Line(dvbTriple, 1, bv::Round(t));
    default:
        // Kinds up to 27 without a case of their own become a single line of the stated width; a
        // higher number is unknown and gives no border.
        if (kind > rtf_brdr_Last)
            return Line(dvbNone, 0, 0);
        return Line(dvbSingle, bv::Round(t), 0);
    }
}

int32_t TDVImportedParaBorder::TotalWidth() const
{
    // TDVBorder does the sum, so that the rule for how many lines and gaps a style has is not
    // repeated here.
    TDVBorder border;
    border.Style = Line.Style;
    border.Width = Line.Width;
    border.InternalWidth = Line.InternalWidth;
    return border.GetTotalWidth();
}

TDVImportedParaBorder GetImportParaBorder(const TDVRTFParaBorder *border, double x)
{
    TDVImportedParaBorder result;
    if (border == nullptr || !border->IsVisible())
        return result;
    result.HasBorder = true;
    for (int side = 0; side < 4; ++side) {
        const TDVRTFBorderSide *s = border->FindSide(side);
        result.Visible[side] = HasLine(s);
        result.Offsets[side] = s != nullptr ? bv::Round(s->Spacing * x) : 0;
    }
    // The right side is the last choice and is taken untested, when none of the other three has a
    // line.
    int representative = rtf_side_Right;
    for (int side : {rtf_side_Top, rtf_side_Left, rtf_side_Bottom})
        if (HasLine(border->FindSide(side))) {
            representative = side;
            break;
        }
    const TDVRTFBorderSide *s = border->FindSide(representative);
    result.Color = s->Color;
    result.Line = ConvertRTFBorder(s->BorderType, s->LineWidth(),
                                   representative == rtf_side_Right || representative == rtf_side_Bottom, x);
    return result;
}

} // namespace dv
