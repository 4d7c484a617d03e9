#include "platform/metafile/wmf_record_writer.h"

#include "base/code_page.h"

#include <QImage>

#include <algorithm>

namespace bv::platform {

namespace {

// A record of the format carries its size in 16-bit words in a 32-bit field and at most 32767 points.
constexpr int WmfMaxPoints = 32767;
constexpr int WmfFaceBytes = 32;

int16_t WmfCoordinate(int value)
{
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

void WriteWmfColor(ByteWriter &writer, ColorRef color)
{
    writer.WriteUInt32(color & 0x00FFFFFF);
}

} // namespace

WmfRecordWriter::WmfRecordWriter(const QSize &extent) : MetafileRecordWriter(0)
{
    RecordWords(META_SETMAPMODE, {MM_ANISOTROPIC});
    RecordWords(META_SETWINDOWORG, {0, 0});
    RecordWords(META_SETWINDOWEXT, {WmfCoordinate(extent.height()), WmfCoordinate(extent.width())});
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
    WriteWmfColor(parameters, color);
    Record(META_SETBKCOLOR, parameters.Take());
}

void WmfRecordWriter::SetTextColor(ColorRef color)
{
    ByteWriter parameters;
    WriteWmfColor(parameters, color);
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
    RecordWords(META_INTERSECTCLIPRECT, {WmfCoordinate(rect.bottom() + 1), WmfCoordinate(rect.right() + 1),
                                         WmfCoordinate(rect.top()), WmfCoordinate(rect.left())});
}

void WmfRecordWriter::PolyRecord(uint16_t function, const QPolygon &points)
{
    if (points.size() < 2)
        return;
    ByteWriter parameters;
    const int count = static_cast<int>(std::min<qsizetype>(points.size(), WmfMaxPoints));
    parameters.WriteInt16(static_cast<int16_t>(count));
    for (int i = 0; i < count; ++i) {
        parameters.WriteInt16(WmfCoordinate(points[i].x()));
        parameters.WriteInt16(WmfCoordinate(points[i].y()));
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
        if (polygon.size() < 2 || total + polygon.size() > WmfMaxPoints)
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
            parameters.WriteInt16(WmfCoordinate(point.x()));
            parameters.WriteInt16(WmfCoordinate(point.y()));
        }
    Record(META_POLYPOLYGON, parameters.Take());
}

bool WmfRecordWriter::CanWriteText(const QString &text) const
{
    bool lossy = false;
    WideToAnsi(text, &lossy);
    return !lossy && text.size() <= WmfMaxPoints;
}

void WmfRecordWriter::TextOut(const QPoint &origin, const QString &text, const QList<int> &advances)
{
    const QByteArray bytes = WideToAnsi(text);
    if (bytes.isEmpty())
        return;
    ByteWriter parameters;
    parameters.WriteInt16(WmfCoordinate(origin.y()));
    parameters.WriteInt16(WmfCoordinate(origin.x()));
    parameters.WriteInt16(static_cast<int16_t>(bytes.size()));
    parameters.WriteUInt16(0);
    parameters.WriteBytes(bytes);
    if (bytes.size() % 2 != 0)
        parameters.WriteUInt8(0);
    // One advance per byte: the text is single-byte, one byte per UTF-16 unit.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        parameters.WriteInt16(WmfCoordinate(i < advances.size() ? advances[i] : 0));
    Record(META_EXTTEXTOUT, parameters.Take());
}

void WmfRecordWriter::StretchDIBits(const QRect &box, const QImage &image, uint32_t rop)
{
    QByteArray header;
    QByteArray bits;
    PackDib(image, header, bits);
    ByteWriter parameters;
    parameters.WriteUInt32(rop);
    parameters.WriteUInt16(0); // DIB_RGB_COLORS
    parameters.WriteInt16(WmfCoordinate(image.height()));
    parameters.WriteInt16(WmfCoordinate(image.width()));
    parameters.WriteInt16(0);
    parameters.WriteInt16(0);
    parameters.WriteInt16(WmfCoordinate(box.height()));
    parameters.WriteInt16(WmfCoordinate(box.width()));
    parameters.WriteInt16(WmfCoordinate(box.top()));
    parameters.WriteInt16(WmfCoordinate(box.left()));
    parameters.WriteBytes(header);
    parameters.WriteBytes(bits);
    Record(META_STRETCHDIB, parameters.Take());
}

QByteArray WmfRecordWriter::DescribePen(const RecordedPen &pen) const
{
    ByteWriter description;
    description.WriteUInt16(pen.Style);
    description.WriteInt16(WmfCoordinate(pen.Width));
    description.WriteInt16(0);
    WriteWmfColor(description, pen.Color);
    return description.Take();
}

QByteArray WmfRecordWriter::DescribeBrush(const RecordedBrush &brush) const
{
    ByteWriter description;
    description.WriteUInt16(brush.Style);
    WriteWmfColor(description, brush.Color);
    description.WriteUInt16(brush.Hatch);
    return description.Take();
}

QByteArray WmfRecordWriter::DescribeFont(const RecordedFont &font) const
{
    ByteWriter description;
    description.WriteInt16(WmfCoordinate(font.Height));
    description.WriteInt16(0);
    description.WriteInt16(WmfCoordinate(font.Escapement));
    description.WriteInt16(WmfCoordinate(font.Escapement));
    description.WriteInt16(WmfCoordinate(font.Weight));
    description.WriteUInt8(font.Italic ? 1 : 0);
    description.WriteUInt8(font.Underline ? 1 : 0);
    description.WriteUInt8(font.StrikeOut ? 1 : 0);
    description.WriteUInt8(0); // ANSI_CHARSET
    description.WriteUInt8(0); // OUT_DEFAULT_PRECIS
    description.WriteUInt8(0); // CLIP_DEFAULT_PRECIS
    description.WriteUInt8(0); // DEFAULT_QUALITY
    description.WriteUInt8(0); // DEFAULT_PITCH | FF_DONTCARE
    QByteArray face = WideToAnsiCut(font.Face, WmfFaceBytes - 1);
    face.append(QByteArray(WmfFaceBytes - face.size(), '\0'));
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
