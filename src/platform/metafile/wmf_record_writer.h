#pragma once

#include "base/byte_io.h"
#include "platform/metafile/metafile_record_types.h"
#include "platform/metafile/metafile_record_writer.h"

#include <QSize>

namespace bv::platform {

// The records of a Windows metafile (without placeable header), drawn in an anisotropic window of the
// given extent: 16-bit coordinates, 8-bit text in the Windows-1252 code page.
class WmfRecordWriter : public MetafileRecordWriter
{
public:
    // extent: the window's size in record units, at most 32767 a side.
    explicit WmfRecordWriter(const QSize &extent);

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
    bool CanWriteText(const QString &text) const override;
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
    static constexpr int MM_ANISOTROPIC = 8;

    // One record: its function number and its parameters (an even number of bytes).
    void Record(uint16_t function, const QByteArray &parameters);
    void RecordWords(uint16_t function, std::initializer_list<int> words);
    void PolyRecord(uint16_t function, const QPolygon &points);

    ByteWriter FRecords;
    uint32_t FLargestRecord = 0;
};

} // namespace bv::platform
