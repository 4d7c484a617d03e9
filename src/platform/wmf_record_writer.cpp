#include "platform/wmf_record_writer.h"

#include "base/code_page.h"

#include <QImage>

#include <algorithm>

namespace bv::platform {

namespace {

constexpr uint16_t META_SETBKCOLOR = 0x0201;
constexpr uint16_t META_SETBKMODE = 0x0102;
constexpr uint16_t META_SETMAPMODE = 0x0103;
constexpr uint16_t META_SETPOLYFILLMODE = 0x0106;
constexpr uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr uint16_t META_SETTEXTALIGN = 0x012E;
constexpr uint16_t META_SETWINDOWORG = 0x020B;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint16_t META_SAVEDC = 0x001E;
constexpr uint16_t META_RESTOREDC = 0x0127;
constexpr uint16_t META_INTERSECTCLIPRECT = 0x0416;
constexpr uint16_t META_SELECTOBJECT = 0x012D;
constexpr uint16_t META_DELETEOBJECT = 0x01F0;
constexpr uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr uint16_t META_POLYGON = 0x0324;
constexpr uint16_t META_POLYLINE = 0x0325;
constexpr uint16_t META_POLYPOLYGON = 0x0538;
constexpr uint16_t META_EXTTEXTOUT = 0x0A32;
constexpr uint16_t META_STRETCHDIB = 0x0F43;
constexpr int MM_ANISOTROPIC = 8;
constexpr uint32_t SRCCOPY = 0x00CC0020;
// A record of the format carries its size in 16-bit words in a 32-bit field and at most 32767 points.
constexpr int MaxPoints = 32767;
constexpr int FaceBytes = 32;

int16_t Coordinate(int value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

void WriteColor(ByteWriter &writer, ColorRef color)
{
    writer.WriteUInt32(color & 0x00FFFFFF);
}

} // namespace

WmfRecordWriter::WmfRecordWriter(const QSize &extent) : MetafileRecordWriter(0)
{
    RecordWords(META_SETMAPMODE, {MM_ANISOTROPIC});
    RecordWords(META_SETWINDOWORG, {0, 0});
    RecordWords(META_SETWINDOWEXT, {Coordinate(extent.height()), Coordinate(extent.width())});
}

void WmfRecordWriter::Record(uint16_t function, const QByteArray &parameters)
{
    const auto words = static_cast<uint32_t>(3 + parameters.size() / 2);
    FRecords.WriteUInt32(words);
    FRecords.WriteUInt16(function);
    FRecords.WriteBytes(parameters);
    FLargestRecord = std::max(FLargestRecord, words);
}

void WmfRecordWriter::RecordWords(uint16_t function, std::initializer_list<int> words)
{
    ByteWriter parameters;
    for (const int word : words)
        parameters.WriteUInt16(static_cast<uint16_t>(word));
    Record(function, parameters.Take());
}

void WmfRecordWriter::SetBkMode(int mode)
{
    RecordWords(META_SETBKMODE, {mode, 0});
}

void WmfRecordWriter::SetBkColor(ColorRef color)
{
    ByteWriter parameters;
    WriteColor(parameters, color);
    Record(META_SETBKCOLOR, parameters.Take());
}

void WmfRecordWriter::SetTextColor(ColorRef color)
{
    ByteWriter parameters;
    WriteColor(parameters, color);
    Record(META_SETTEXTCOLOR, parameters.Take());
}

void WmfRecordWriter::SetPolyFillMode(int mode)
{
    RecordWords(META_SETPOLYFILLMODE, {mode, 0});
}

void WmfRecordWriter::SetTextAlign(int align)
{
    RecordWords(META_SETTEXTALIGN, {align, 0});
}

void WmfRecordWriter::IntersectClipRect(const QRect &rect)
{
    // Bottom, right, top, left: the edges to the right and below are outside.
    RecordWords(META_INTERSECTCLIPRECT, {Coordinate(rect.bottom() + 1), Coordinate(rect.right() + 1),
                                         Coordinate(rect.top()), Coordinate(rect.left())});
}

void WmfRecordWriter::PolyRecord(uint16_t function, const QPolygon &points)
{
    if (points.size() < 2)
        return;
    ByteWriter parameters;
    const int count = static_cast<int>(std::min<qsizetype>(points.size(), MaxPoints));
    parameters.WriteInt16(static_cast<int16_t>(count));
    for (int i = 0; i < count; ++i) {
        parameters.WriteInt16(Coordinate(points[i].x()));
        parameters.WriteInt16(Coordinate(points[i].y()));
    }
    Record(function, parameters.Take());
}

void WmfRecordWriter::Polygon(const QPolygon &points)
{
    PolyRecord(META_POLYGON, points);
}

void WmfRecordWriter::Polyline(const QPolygon &points)
{
    PolyRecord(META_POLYLINE, points);
}

void WmfRecordWriter::PolyPolygon(const QList<QPolygon> &polygons)
{
    QList<QPolygon> kept;
    qsizetype total = 0;
    for (const QPolygon &polygon : polygons) {
        if (polygon.size() < 2 || total + polygon.size() > MaxPoints)
            continue;
        kept.append(polygon);
        total += polygon.size();
    }
    if (kept.isEmpty())
        return;
    ByteWriter parameters;
    parameters.WriteUInt16(static_cast<uint16_t>(kept.size()));
    for (const QPolygon &polygon : kept)
        parameters.WriteUInt16(static_cast<uint16_t>(polygon.size()));
    for (const QPolygon &polygon : kept)
        for (const QPoint &point : polygon) {
            parameters.WriteInt16(Coordinate(point.x()));
            parameters.WriteInt16(Coordinate(point.y()));
        }
    Record(META_POLYPOLYGON, parameters.Take());
}

bool WmfRecordWriter::CanWriteText(const QString &text) const
{
    bool lossy = false;
    WideToAnsi(text, &lossy);
    return !lossy && text.size() <= MaxPoints;
}

void WmfRecordWriter::TextOut(const QPoint &origin, const QString &text, const QList<int> &advances)
{
    const QByteArray bytes = WideToAnsi(text);
    if (bytes.isEmpty())
        return;
    ByteWriter parameters;
    parameters.WriteInt16(Coordinate(origin.y()));
    parameters.WriteInt16(Coordinate(origin.x()));
    parameters.WriteInt16(static_cast<int16_t>(bytes.size()));
    parameters.WriteUInt16(0);
    parameters.WriteBytes(bytes);
    if (bytes.size() % 2 != 0)
        parameters.WriteUInt8(0);
    // One advance per byte: the text is single-byte, one byte per UTF-16 unit.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        parameters.WriteInt16(Coordinate(i < advances.size() ? advances[i] : 0));
    Record(META_EXTTEXTOUT, parameters.Take());
}

void WmfRecordWriter::StretchDIBits(const QRect &box, const QImage &image)
{
    QByteArray header;
    QByteArray bits;
    PackDib(image, header, bits);
    ByteWriter parameters;
    parameters.WriteUInt32(SRCCOPY);
    parameters.WriteUInt16(0); // DIB_RGB_COLORS
    parameters.WriteInt16(Coordinate(image.height()));
    parameters.WriteInt16(Coordinate(image.width()));
    parameters.WriteInt16(0);
    parameters.WriteInt16(0);
    parameters.WriteInt16(Coordinate(box.height()));
    parameters.WriteInt16(Coordinate(box.width()));
    parameters.WriteInt16(Coordinate(box.top()));
    parameters.WriteInt16(Coordinate(box.left()));
    parameters.WriteBytes(header);
    parameters.WriteBytes(bits);
    Record(META_STRETCHDIB, parameters.Take());
}

QByteArray WmfRecordWriter::DescribePen(const MetafilePen &pen) const
{
    ByteWriter description;
    description.WriteUInt16(pen.Style);
    description.WriteInt16(Coordinate(pen.Width));
    description.WriteInt16(0);
    WriteColor(description, pen.Color);
    return description.Take();
}

QByteArray WmfRecordWriter::DescribeBrush(const MetafileBrush &brush) const
{
    ByteWriter description;
    description.WriteUInt16(brush.Style);
    WriteColor(description, brush.Color);
    description.WriteUInt16(brush.Hatch);
    return description.Take();
}

QByteArray WmfRecordWriter::DescribeFont(const MetafileFont &font) const
{
    ByteWriter description;
    description.WriteInt16(Coordinate(font.Height));
    description.WriteInt16(0);
    description.WriteInt16(Coordinate(font.Escapement));
    description.WriteInt16(Coordinate(font.Escapement));
    description.WriteInt16(Coordinate(font.Weight));
    description.WriteUInt8(font.Italic ? 1 : 0);
    description.WriteUInt8(font.Underline ? 1 : 0);
    description.WriteUInt8(font.StrikeOut ? 1 : 0);
    description.WriteUInt8(0); // ANSI_CHARSET
    description.WriteUInt8(0); // OUT_DEFAULT_PRECIS
    description.WriteUInt8(0); // CLIP_DEFAULT_PRECIS
    description.WriteUInt8(0); // DEFAULT_QUALITY
    description.WriteUInt8(0); // DEFAULT_PITCH | FF_DONTCARE
    QByteArray face = WideToAnsiCut(font.Face, FaceBytes - 1);
    face.append(QByteArray(FaceBytes - face.size(), '\0'));
    description.WriteBytes(face);
    return description.Take();
}

void WmfRecordWriter::WriteCreate(ObjectKind kind, int, const QByteArray &description)
{
    // A Windows metafile's objects take the lowest free slot when created: the index is implied.
    const uint16_t functions[ObjectKinds] = {META_CREATEPENINDIRECT, META_CREATEBRUSHINDIRECT, META_CREATEFONTINDIRECT};
    Record(functions[kind], description);
}

void WmfRecordWriter::WriteSelect(int index)
{
    RecordWords(META_SELECTOBJECT, {index});
}

void WmfRecordWriter::WriteDelete(int index)
{
    RecordWords(META_DELETEOBJECT, {index});
}

void WmfRecordWriter::WriteSaveDC()
{
    Record(META_SAVEDC, {});
}

void WmfRecordWriter::WriteRestoreDC()
{
    RecordWords(META_RESTOREDC, {-1});
}

QByteArray WmfRecordWriter::Finish()
{
    RecordWords(0, {});
    ByteWriter header;
    header.WriteUInt16(1);      // in memory
    header.WriteUInt16(9);      // header words
    header.WriteUInt16(0x0300); // version
    header.WriteUInt32(static_cast<uint32_t>((18 + FRecords.Size()) / 2));
    header.WriteUInt16(static_cast<uint16_t>(ObjectCount()));
    header.WriteUInt32(FLargestRecord);
    header.WriteUInt16(0);
    return header.Take() + FRecords.Take();
}

} // namespace bv::platform
