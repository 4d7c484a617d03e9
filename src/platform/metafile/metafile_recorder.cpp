#include "platform/metafile/metafile_recorder.h"

#include "platform/metafile/emf_record_writer.h"
#include "platform/metafile/metafile_paint_engine.h"
#include "platform/metafile/wmf_record_writer.h"

#include <algorithm>
#include <cmath>

namespace bv::platform {

namespace {

// A Windows metafile's coordinates are 16-bit: its window is at most this many units a side.
constexpr double MaxWindowSide = 32767;
constexpr double MMPerInch = 2540;

// The window of a Windows metafile: hundredths of a millimetre, or coarser units for a picture larger
// than 16-bit coordinates reach.
QSize WindowExtent(const QSize &mmSize)
{
    const double factor = std::min(1.0, MaxWindowSide / std::max(mmSize.width(), mmSize.height()));
    return {std::max(1, static_cast<int>(std::lround(mmSize.width() * factor))),
            std::max(1, static_cast<int>(std::lround(mmSize.height() * factor)))};
}

} // namespace

MetafileRecorder::MetafileRecorder(MetafileKind kind, const QSize &size, const QSize &mmSize)
    : FSize(size.expandedTo({1, 1})), FMMSize(mmSize.expandedTo({1, 1}))
{
    QSize units = FMMSize;
    if (kind == MetafileKind::Windows) {
        units = WindowExtent(FMMSize);
        FWriter = std::make_unique<WmfRecordWriter>(units);
    } else {
        FWriter = std::make_unique<EmfRecordWriter>(FMMSize);
    }
    FEngine = std::make_unique<MetafilePaintEngine>(
        *FWriter, QSizeF(double(units.width()) / FSize.width(), double(units.height()) / FSize.height()));
}

MetafileRecorder::~MetafileRecorder() = default;

QPaintEngine *MetafileRecorder::paintEngine() const
{
    return FEngine.get();
}

QByteArray MetafileRecorder::Finish()
{
    return FWriter->Finish();
}

int MetafileRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return FSize.width();
    case PdmHeight:
        return FSize.height();
    case PdmWidthMM:
        return std::max(1, FMMSize.width() / 100);
    case PdmHeightMM:
        return std::max(1, FMMSize.height() / 100);
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return std::max(1, static_cast<int>(std::lround(FSize.width() * MMPerInch / FMMSize.width())));
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return std::max(1, static_cast<int>(std::lround(FSize.height() * MMPerInch / FMMSize.height())));
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 1 << 24;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace bv::platform
