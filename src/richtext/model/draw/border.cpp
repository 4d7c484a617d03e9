/*
 * Compares, copies, scores and stores the properties of a paragraph border, and works out its
 * thickness for layout and for CSS. Partial comparison and partial copying use the same
 * paragraph-property bits, one for each scalar property and one for each side of the offsets and
 * visibility flags, so a property added to one has to be added to the other. Ini reading and
 * writing are likewise a pair that must share key names and defaults.
 */
#include "richtext/model/draw/border.h"

#include "richtext/model/base/similarity.h"
#include "richtext/model/styles/style_ini.h"

namespace dv {

namespace {

bool Has(TDVParaInfoProperties set, TDVParaInfoProperty property)
{
    return HasParaProperty(set, property);
}

} // namespace

void TDVBorder::Assign(const TDVPersistent &source)
{
    if (const auto *border = dynamic_cast<const TDVBorder *>(&source))
        *this = *border;
    else
        TDVPersistent::Assign(source);
}

bool TDVBorder::IsEqual(const TDVBorder &value) const
{
    // An empty ignore set leaves no property out, so equality covers the four scalars, the offsets
    // and the visible sides.
    return MatchesExcept(value, 0);
}

// A set bit makes its term true without looking at the values. The offsets and visible sides are
// filtered side by side, so two borders can match while differing only in, say, the ignored left
// offset.
bool TDVBorder::MatchesExcept(const TDVBorder &value, TDVParaInfoProperties ignoreList) const
{
    return (Has(ignoreList, dvpiBorder_Style) || Style == value.Style) &&
           (Has(ignoreList, dvpiBorder_Color) || Color == value.Color) &&
           (Has(ignoreList, dvpiBorder_Width) || Width == value.Width) &&
           (Has(ignoreList, dvpiBorder_InternalWidth) || InternalWidth == value.InternalWidth) &&
           BorderOffsets.MatchesExcept(value.BorderOffsets, Has(ignoreList, dvpiBorder_BO_Left),
                                       Has(ignoreList, dvpiBorder_BO_Top), Has(ignoreList, dvpiBorder_BO_Right),
                                       Has(ignoreList, dvpiBorder_BO_Bottom)) &&
           VisibleBorders.MatchesExcept(value.VisibleBorders, Has(ignoreList, dvpiBorder_Vis_Left),
                                        Has(ignoreList, dvpiBorder_Vis_Top), Has(ignoreList, dvpiBorder_Vis_Right),
                                        Has(ignoreList, dvpiBorder_Vis_Bottom));
}

// Properties whose bits are clear keep their present values, including single sides of the offsets
// and visibility flags.
void TDVBorder::CopyProperties(const TDVBorder &source, TDVParaInfoProperties props)
{
    if (Has(props, dvpiBorder_Style))
        Style = source.Style;
    if (Has(props, dvpiBorder_Color))
        Color = source.Color;
    if (Has(props, dvpiBorder_Width))
        Width = source.Width;
    if (Has(props, dvpiBorder_InternalWidth))
        InternalWidth = source.InternalWidth;
    BorderOffsets.CopySides(source.BorderOffsets, Has(props, dvpiBorder_BO_Left), Has(props, dvpiBorder_BO_Top),
                            Has(props, dvpiBorder_BO_Right), Has(props, dvpiBorder_BO_Bottom));
    VisibleBorders.CopySides(source.VisibleBorders, Has(props, dvpiBorder_Vis_Left), Has(props, dvpiBorder_Vis_Top),
                             Has(props, dvpiBorder_Vis_Right), Has(props, dvpiBorder_Vis_Bottom));
}

// Scores in two steps: line properties count once for each side that both borders draw, then each
// side adds or subtracts on its own. If one border draws left and right and the other only left,
// the line score is taken once, left adds its offset score, right costs 20000, and top and bottom
// add 20000 each. Two borders without a style score 80000, whatever their colours and widths.
int32_t TDVBorder::SimilarityTo(const TDVBorder &value) const
{
    struct Side
    {
        bool mine, theirs;
        int32_t myOffset, theirOffset;
    };
    // Each border's DrawsSide is asked about its own flags, because a visible side counts as drawn
    // only when that same border has a style.
    const Side sides[] = {
        {DrawsSide(VisibleBorders.Left), value.DrawsSide(value.VisibleBorders.Left), BorderOffsets.Left,
         value.BorderOffsets.Left},
        {DrawsSide(VisibleBorders.Top), value.DrawsSide(value.VisibleBorders.Top), BorderOffsets.Top,
         value.BorderOffsets.Top},
        {DrawsSide(VisibleBorders.Right), value.DrawsSide(value.VisibleBorders.Right), BorderOffsets.Right,
         value.BorderOffsets.Right},
        {DrawsSide(VisibleBorders.Bottom), value.DrawsSide(value.VisibleBorders.Bottom), BorderOffsets.Bottom,
         value.BorderOffsets.Bottom},
    };
    int32_t common = 0;
    for (const Side &side : sides)
        if (side.mine && side.theirs)
            ++common;
    int32_t score = 0;
    // With no side in common the colour, width, gap and style have no visible effect to compare,
    // so they add nothing.
    if (common > 0)
        score = (ScoreColorSimilarity(Color, value.Color, 3333, 3000) + ScoreValueSimilarity(Width, value.Width, 1000) +
                 ScoreValueSimilarity(InternalWidth, value.InternalWidth, 1000) + (Style == value.Style ? 1000 : 0)) *
                common;
    for (const Side &side : sides) {
        // A side that neither border draws is full agreement, and its offset is not compared.
        if (!side.mine && !side.theirs)
            score += 20000;
        else if (side.mine != side.theirs)
            score -= 20000;
        else
            score += ScoreValueSimilarity(side.myOffset, side.theirOffset, 100);
    }
    return score;
}

// Adds up lines and gaps, a thick line counting as two widths. With Width 2 and InternalWidth 3,
// single gives 2, double 7, triple 12 and either thick style 9.
int32_t TDVBorder::GetTotalWidth() const
{
    switch (Style) {
    case dvbSingle:
        return Width;
    case dvbDouble:
        return 2 * Width + InternalWidth;
    case dvbTriple:
        return 3 * Width + 2 * InternalWidth;
    case dvbThickInside:
    case dvbThickOutside:
        return 3 * Width + InternalWidth;
    default:
        return 0;
    }
}

void TDVBorder::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    // The defaults passed here have to equal those in WriteToIni, which leaves out values equal to
    // them; a differing default would change a border on its way through the file.
    Width = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Width")), 1);
    Style = static_cast<TDVBorderStyle>(ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Style")), dvbNone));
    Color = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Color")), bv::clWindowText);
    InternalWidth = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("InternalWidth")), 1);
    // The key built here is itself a pattern: its own %s stays for the side name. From "Border%s"
    // comes "BorderOffsets%s", and from that "BorderOffsetsLeft".
    BorderOffsets.ReadFromIni(ini, section, IniKey(pattern, QStringLiteral("Offsets%s")));
    VisibleBorders.ReadFromIni(ini, section, IniKey(pattern, QStringLiteral("Visible%s")));
}

void TDVBorder::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Width")), Width, 1);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Style")), Style, dvbNone);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Color")), Color, bv::clWindowText);
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("InternalWidth")), InternalWidth, 1);
    BorderOffsets.WriteToIni(ini, section, IniKey(pattern, QStringLiteral("Offsets%s")));
    VisibleBorders.WriteToIni(ini, section, IniKey(pattern, QStringLiteral("Visible%s")));
}

// CSS has no triple or uneven double line, so the four multi-line styles share "double".
QString CSSBorderStyleName(int style)
{
    switch (style) {
    case dvbNone:
        return QStringLiteral("none");
    case dvbSingle:
        return QStringLiteral("solid");
    case dvbDouble:
    case dvbTriple:
    case dvbThickInside:
    case dvbThickOutside:
        return QStringLiteral("double");
    default:
        return {};
    }
}

// For multi-line styles the result is smaller than GetTotalWidth. With Width and InternalWidth
// both 1, double gives 2 instead of 3, triple 3 instead of 5, and the thick styles 2 instead of 4,
// as 3 / 2 is cut to 1.
int32_t CSSBorderWidth(const TDVBorder &border)
{
    switch (border.Style) {
    case dvbSingle:
        return border.Width;
    case dvbDouble:
        return border.Width + border.InternalWidth;
    case dvbTriple:
        return border.Width + 2 * border.InternalWidth;
    case dvbThickInside:
    case dvbThickOutside:
        return (3 * border.Width) / 2 + border.InternalWidth;
    default:
        return 0;
    }
}

} // namespace dv
