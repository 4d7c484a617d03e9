#pragma once

#include "base/byte_io.h"
#include "platform/metafile/metafile_record_types.h"
#include "platform/metafile/metafile_record_writer.h"

#include <QSize>

namespace bv::platform {

// The records of an enhanced metafile. Record units are hundredths of a millimetre: the reference device
// has 100 pixels to the millimetre, so the picture's frame and its drawing share one set of numbers.
class EmfRecordWriter : public MetafileRecordWriter
{
public:
    // mmSize: the picture's size in hundredths of a millimetre.
    explicit EmfRecordWriter(const QSize &mmSize);

    void SetBkMode(int mode) override;
    void SetBkColor(ColorRef color) override;
    void SetTextColor(ColorRef color) override;
    void SetPolyFillMode(int mode) override;
    void SetTextAlign(int align) override;
    void IntersectClipRect(const QRect &rect) override;
    void Polygon(const QPolygon &points) override;
    void Polyline(const QPolygon &points) override;
    void PolyPolygon(const QList<QPolygon> &polygons) override;
    void TextOut(const QPoint &origin, const QString &text, const QList<int> &advances) override;
    void StretchDIBits(const QRect &box, const QImage &image, uint32_t rop) override;
    bool CanWriteText(const QString &) const override { return true; }
    QByteArray Finish() override;

protected:
    QByteArray DescribePen(const RecordedPen &pen) const override;
    QByteArray DescribeBrush(const RecordedBrush &brush) const override;
    QByteArray DescribeFont(const RecordedFont &font) const override;
    void WriteCreate(ObjectKind kind, int index, const QByteArray &description) override;
    void WriteSelect(int index) override;
    void WriteDelete(int index) override;
    void WriteSaveDC() override;
    void WriteRestoreDC() override;

private:
    static constexpr int32_t GM_COMPATIBLE = 1;
    static constexpr int HeaderSize = 108;
    static constexpr int FaceUnits = 32;

    // One record: its type and its parameters (a multiple of four bytes).
    void Record(uint32_t type, const QByteArray &parameters);
    void RecordValues(uint32_t type, std::initializer_list<int32_t> values);
    void PolyRecord(uint32_t type, const QPolygon &points);

    QSize FSize;
    ByteWriter FRecords;
    uint32_t FRecordCount = 0;
};

} // namespace bv::platform
