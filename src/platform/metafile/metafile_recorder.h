#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

namespace bv::platform {

class MetafilePaintEngine;
class MetafileRecordWriter;

enum class MetafileKind { Windows, Enhanced };

// A paint device that records what a QPainter draws on it as a metafile: a Windows metafile (16-bit
// records in an anisotropic window) or an enhanced one (in hundredths of a millimetre). The painter draws
// in pixels of the device's size; the metafile keeps the picture's size in hundredths of a millimetre.
class MetafileRecorder : public QPaintDevice
{
public:
    // size: the device's pixels (at least 1 x 1); mmSize: the picture's size in hundredths of a
    // millimetre (at least 1 x 1).
    MetafileRecorder(MetafileKind kind, const QSize &size, const QSize &mmSize);
    ~MetafileRecorder() override;

    QPaintEngine *paintEngine() const override;
    // Ends the metafile (after the painter has ended): the whole enhanced metafile, or the records of
    // the Windows metafile without a placeable header. Drawing after this is not recorded.
    QByteArray Finish();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    QSize FMMSize;
    std::unique_ptr<MetafileRecordWriter> FWriter;
    std::unique_ptr<MetafilePaintEngine> FEngine;
};

} // namespace bv::platform
