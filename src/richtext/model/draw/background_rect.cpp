/*
 * Gives a paragraph background its colour and border offsets, with painting, comparison, selective
 * copying and ini storage. Most of these treat the colour here and hand the four sides to
 * BorderOffsets. MatchesExcept and CopyProperties use the same five property flags, so a property
 * added to one belongs in the other as well. Painting does not apply the offsets: a caller
 * enlarges the rectangle with ExpandRect or ExpandRectScaled first.
 */
#include "richtext/model/draw/background_rect.h"

#include "platform/canvas.h"
#include "richtext/model/base/similarity.h"
#include "richtext/model/styles/style_ini.h"

namespace dv {

void TDVBackgroundRect::Assign(const TDVPersistent &source)
{
    // A source of another class goes to the base class, which decides what to do with it.
    if (const auto *background = dynamic_cast<const TDVBackgroundRect *>(&source))
        *this = *background;
    else
        TDVPersistent::Assign(source);
}

void TDVBackgroundRect::ExpandRect(bv::platform::TRect &r) const
{
    BorderOffsets.InflateRect(r);
}

void TDVBackgroundRect::ExpandRectScaled(bv::platform::TRect &r, const TDVDeviceResolution &res) const
{
    BorderOffsets.InflateRectScaled(r, res);
}

void TDVBackgroundRect::Draw(const bv::platform::TRect &rect, bv::platform::Canvas &canvas, bool,
                             TDVColorMode colorMode) const
{
    // The two black-and-white modes paint no background at all, whatever the colour.
    if (Color == bv::clNone || colorMode == dvcmBlackAndWhite || colorMode == dvcmBlackOnWhite)
        return;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
    canvas.Brush().Color = BackColorForColorMode(Color, colorMode);
    canvas.Pen().Style = bv::platform::TPenStyle::psClear;
    // Without a pen a rectangle covers one pixel less to the right and below, hence the larger box.
    canvas.Rectangle(rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1);
    // The pen and brush are left solid and clear, not as they were before the call, so a caller
    // that needs other settings has to set them again.
    canvas.Pen().Style = bv::platform::TPenStyle::psSolid;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
}

bool TDVBackgroundRect::IsEqual(const TDVBackgroundRect &value) const
{
    return MatchesExcept(value, 0);
}

bool TDVBackgroundRect::MatchesExcept(const TDVBackgroundRect &value, TDVParaInfoProperties ignoreList) const
{
    // An ignored property counts as equal: two backgrounds that differ only in colour match when
    // ignoreList holds dvpiBackground_Color. An empty list, as IsEqual passes, compares
    // everything.
    return (HasParaProperty(ignoreList, dvpiBackground_Color) || Color == value.Color) &&
           BorderOffsets.MatchesExcept(value.BorderOffsets, HasParaProperty(ignoreList, dvpiBackground_BO_Left),
                                       HasParaProperty(ignoreList, dvpiBackground_BO_Top),
                                       HasParaProperty(ignoreList, dvpiBackground_BO_Right),
                                       HasParaProperty(ignoreList, dvpiBackground_BO_Bottom));
}

void TDVBackgroundRect::CopyProperties(const TDVBackgroundRect &source, TDVParaInfoProperties props)
{
    if (HasParaProperty(props, dvpiBackground_Color))
        Color = source.Color;
    BorderOffsets.CopySides(source.BorderOffsets, HasParaProperty(props, dvpiBackground_BO_Left),
                            HasParaProperty(props, dvpiBackground_BO_Top),
                            HasParaProperty(props, dvpiBackground_BO_Right),
                            HasParaProperty(props, dvpiBackground_BO_Bottom));
}

int32_t TDVBackgroundRect::SimilarityTo(const TDVBackgroundRect &value) const
{
    // Unlike IsEqual this gives a graded answer, the colour score and the offsets score added into
    // one number.
    return ScoreColorSimilarity(Color, value.Color, 10000, 50000) +
           BorderOffsets.SimilarityTo(value.BorderOffsets, 100);
}

void TDVBackgroundRect::ReadFromIni(const TDVCustomIniFile &ini, const QString &section, const QString &pattern)
{
    // A missing key reads as clNone, no background. WriteToIni has to name the same default,
    // because a value equal to it is not written.
    Color = ini.ReadInteger(section, IniKey(pattern, QStringLiteral("Color")), bv::clNone);
    // The key passed on still holds a %s, from which BorderOffsets makes a key for each side.
    BorderOffsets.ReadFromIni(ini, section, IniKey(pattern, QStringLiteral("Offsets%s")));
}

void TDVBackgroundRect::WriteToIni(TDVCustomIniFile &ini, const QString &section, const QString &pattern) const
{
    IniWriteIntIfChanged(ini, section, IniKey(pattern, QStringLiteral("Color")), Color, bv::clNone);
    BorderOffsets.WriteToIni(ini, section, IniKey(pattern, QStringLiteral("Offsets%s")));
}

} // namespace dv
