#include "richtext/model/styles/list_marker_font.h"

#include "base/delphi_math.h"

namespace dv {

namespace {

// Screen fonts are measured at 96 pixels per inch here (fonts are chosen by pixel size).
constexpr int32_t kScreenPixelsPerInch = 96;

} // namespace

TDVMarkerFont::TDVMarkerFont() : FName(QStringLiteral("Arial")), FPixelsPerInch(kScreenPixelsPerInch)
{
    SetSize(DefaultSize);
}

int32_t TDVMarkerFont::Size() const
{
    return -bv::MulDiv(FHeight, 72, FPixelsPerInch);
}

void TDVMarkerFont::SetSize(int32_t points)
{
    FHeight = -bv::MulDiv(points, FPixelsPerInch, 72);
}

void TDVMarkerFont::Assign(const TDVMarkerFont &source)
{
    FName = source.FName;
    FPixelsPerInch = source.FPixelsPerInch;
    FHeight = source.FHeight;
    FStyle = source.FStyle;
    FColor = source.FColor;
    FCharset = source.FCharset;
    FPitch = source.FPitch;
}

bool IsDefaultMarkerFont(const TDVMarkerFont &font)
{
    return font.Size() == TDVMarkerFont::DefaultSize && font.Color() == bv::clWindowText && font.Charset() == 1 &&
           font.Style() == 0 && font.Name().compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0;
}

bool SameMarkerFont(const TDVMarkerFont &a, const TDVMarkerFont &b)
{
    return a.Height() == b.Height() && a.Style() == b.Style() && a.Color() == b.Color() && a.Charset() == b.Charset() &&
           a.Name().compare(b.Name(), Qt::CaseInsensitive) == 0;
}

} // namespace dv
