#include "platform/metafile/metafile_device_context.h"

#include <cmath>

namespace bv::platform {

namespace {

// Logical units per millimetre of the fixed mapping modes; their y axis points up.
double UnitsPerMM(int mapMode)
{
    switch (mapMode) {
    case MetafileDeviceContext::MM_LOMETRIC:
        return 10;
    case MetafileDeviceContext::MM_HIMETRIC:
        return 100;
    case MetafileDeviceContext::MM_LOENGLISH:
        return 100 / 25.4;
    case MetafileDeviceContext::MM_HIENGLISH:
        return 1000 / 25.4;
    case MetafileDeviceContext::MM_TWIPS:
        return 1440 / 25.4;
    default:
        return 0;
    }
}

double Ratio(double numerator, double denominator)
{
    return denominator == 0 ? 1 : numerator / denominator;
}

} // namespace

QTransform MetafileDeviceContext::PageTransform(QSizeF pixelsPerMM) const
{
    double scaleX = 1;
    double scaleY = 1;
    if (const double units = UnitsPerMM(MapMode); units != 0) {
        scaleX = pixelsPerMM.width() / units;
        scaleY = -pixelsPerMM.height() / units;
    } else if (MapMode == MM_ANISOTROPIC || MapMode == MM_ISOTROPIC) {
        scaleX = Ratio(ViewportExt.width(), WindowExt.width());
        scaleY = Ratio(ViewportExt.height(), WindowExt.height());
        if (MapMode == MM_ISOTROPIC) {
            // One unit is as long on both axes: the smaller scale serves both, each keeping its direction.
            const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(scale, scaleX);
            scaleY = std::copysign(scale, scaleY);
        }
    }
    return QTransform(scaleX, 0, 0, scaleY, ViewportOrg.x() - WindowOrg.x() * scaleX,
                      ViewportOrg.y() - WindowOrg.y() * scaleY);
}

} // namespace bv::platform
