#include "richtext/model/styles/list_marker_font.h"

namespace dv {

TDVMarkerFont::TDVMarkerFont()
{
    Name = QStringLiteral("Arial");
    SetSize(DefaultSize);
}

void TDVMarkerFont::Assign(const TDVPersistent &source)
{
    if (const auto *font = dynamic_cast<const TDVMarkerFont *>(&source))
        AssignFont(*font);
    else
        TDVPersistent::Assign(source);
}

bool IsDefaultMarkerFont(const bv::platform::TFont &font)
{
    return font.Size() == TDVMarkerFont::DefaultSize && font.Color == bv::clWindowText &&
           font.Charset == bv::platform::DEFAULT_CHARSET && font.Style == 0 &&
           font.Name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0;
}

bool SameMarkerFont(const bv::platform::TFont &a, const bv::platform::TFont &b)
{
    return a.Height == b.Height && a.Style == b.Style && a.Color == b.Color && a.Charset == b.Charset &&
           a.Name.compare(b.Name, Qt::CaseInsensitive) == 0;
}

} // namespace dv
