#pragma once

#include "base/byte_io.h"
#include "platform/metafile_record_writer.h"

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
    void StretchDIBits(const QRect &box, const QImage &image) override;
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
    // The functions of the records written, and what they take.
    enum : uint16_t {
        META_SETBKCOLOR = 0x0201,
        META_SETBKMODE = 0x0102,
        META_SETMAPMODE = 0x0103,
        META_SETPOLYFILLMODE = 0x0106,
        META_SETTEXTCOLOR = 0x0209,
        META_SETTEXTALIGN = 0x012E,
        META_SETWINDOWORG = 0x020B,
        META_SETWINDOWEXT = 0x020C,
        META_SAVEDC = 0x001E,
        META_RESTOREDC = 0x0127,
        META_INTERSECTCLIPRECT = 0x0416,
        META_SELECTOBJECT = 0x012D,
        META_DELETEOBJECT = 0x01F0,
        META_CREATEPENINDIRECT = 0x02FA,
        META_CREATEFONTINDIRECT = 0x02FB,
        META_CREATEBRUSHINDIRECT = 0x02FC,
        META_POLYGON = 0x0324,
        META_POLYLINE = 0x0325,
        META_POLYPOLYGON = 0x0538,
        META_EXTTEXTOUT = 0x0A32,
        META_STRETCHDIB = 0x0F43,
    };
    static constexpr int MM_ANISOTROPIC = 8;
    static constexpr uint32_t SRCCOPY = 0x00CC0020;

    // One record: its function number and its parameters (an even number of bytes).
    void Record(uint16_t function, const QByteArray &parameters);
    void RecordWords(uint16_t function, std::initializer_list<int> words);
    void PolyRecord(uint16_t function, const QPolygon &points);

    ByteWriter FRecords;
    uint32_t FLargestRecord = 0;
};

} // namespace bv::platform
