/*
 * Builds an enhanced metafile in memory: drawing calls become records appended to one growing
 * buffer, and Finish puts the header in front of them. Parameters are first collected in a local
 * ByteWriter, then handed to Record, the one place that adds type and size and counts the record.
 * The Describe methods produce the bytes of a pen, brush or font, which WriteCreate stores behind
 * an object index that WriteSelect and WriteDelete refer to. The header holds the total size and
 * the record count, so Finish has to come after the last drawing call.
 */
#include "platform/metafile/emf_record_writer.h"

#include <QImage>

#include <algorithm>

namespace bv::platform {

namespace {

// QRect's right and bottom are the last pixels inside, so QRect(10, 20, 30, 40) is written as 10,
// 20, 39, 59. Bounds in this format include their edges, so nothing is added here.
void WriteEmfRect(ByteWriter &writer, const QRect &rect)
{
    writer.WriteInt32(rect.left());
    writer.WriteInt32(rect.top());
    writer.WriteInt32(rect.right());
    writer.WriteInt32(rect.bottom());
}

// Sizes of 74 and 76 bytes get 2 and 0 zeros; the outer remainder turns a padding of 4 into none.
// The size excludes the 8 bytes Record puts in front, which do not change the alignment.
void PadEmfToFour(ByteWriter &writer)
{
    writer.WriteZeros((4 - writer.Size() % 4) % 4);
}

} // namespace

EmfRecordWriter::EmfRecordWriter(const QSize &mmSize) : MetafileRecordWriter(1), FSize(mmSize) {}

// The stored size covers the type and size fields too, since a reader steps from record to record
// by it: one 4-byte parameter gives 12.
void EmfRecordWriter::Record(uint32_t type, const QByteArray &parameters)
{
    FRecords.WriteUInt32(type);
    FRecords.WriteUInt32(static_cast<uint32_t>(8 + parameters.size()));
    FRecords.WriteBytes(parameters);
    ++FRecordCount;
}

void EmfRecordWriter::RecordValues(uint32_t type, std::initializer_list<int32_t> values)
{
    ByteWriter parameters;
    for (const int32_t value : values)
        parameters.WriteInt32(value);
    Record(type, parameters.Take());
}

void EmfRecordWriter::SetBkMode(int mode)
{
    RecordValues(EMR_SETBKMODE, {mode});
}

// The mask clears the top byte, leaving the three colour components; the value then also fits a
// signed 32-bit integer without turning negative.
void EmfRecordWriter::SetBkColor(ColorRef color)
{
    RecordValues(EMR_SETBKCOLOR, {static_cast<int32_t>(color & 0x00FFFFFF)});
}

void EmfRecordWriter::SetTextColor(ColorRef color)
{
    RecordValues(EMR_SETTEXTCOLOR, {static_cast<int32_t>(color & 0x00FFFFFF)});
}

void EmfRecordWriter::SetPolyFillMode(int mode)
{
    RecordValues(EMR_SETPOLYFILLMODE, {mode});
}

void EmfRecordWriter::SetTextAlign(int align)
{
    RecordValues(EMR_SETTEXTALIGN, {align});
}

// QRect(10, 20, 30, 40) becomes 10, 20, 40, 60, unlike the inclusive bounds WriteEmfRect writes.
void EmfRecordWriter::IntersectClipRect(const QRect &rect)
{
    // The right and bottom edges are outside.
    RecordValues(EMR_INTERSECTCLIPRECT, {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
}

// Fewer than two points leave no record at all. Otherwise the bounds and the point count precede
// the points: a triangle takes 16 + 4 + 24 = 44 bytes of parameters, a record of 52.
void EmfRecordWriter::PolyRecord(uint32_t type, const QPolygon &points)
{
    if (points.size() < 2)
        return;
    ByteWriter parameters;
    WriteEmfRect(parameters, points.boundingRect());
    parameters.WriteUInt32(static_cast<uint32_t>(points.size()));
    for (const QPoint &point : points) {
        parameters.WriteInt32(point.x());
        parameters.WriteInt32(point.y());
    }
    Record(type, parameters.Take());
}

void EmfRecordWriter::Polygon(const QPolygon &points)
{
    PolyRecord(EMR_POLYGON, points);
}

void EmfRecordWriter::Polyline(const QPolygon &points)
{
    PolyRecord(EMR_POLYLINE, points);
}

void EmfRecordWriter::PolyPolygon(const QList<QPolygon> &polygons)
{
    // Both lists are filled under the same condition, so the counts taken from one add up to the
    // points in the other. Sizes 3, 1 and 4 give two polygons, seven points in total and the
    // counts 3 and 4.
    QList<QPolygon> kept;
    QPolygon all;
    for (const QPolygon &polygon : polygons)
        if (polygon.size() >= 2) {
            kept.append(polygon);
            all += polygon;
        }
    if (kept.isEmpty())
        return;
    ByteWriter parameters;
    WriteEmfRect(parameters, all.boundingRect());
    parameters.WriteUInt32(static_cast<uint32_t>(kept.size()));
    parameters.WriteUInt32(static_cast<uint32_t>(all.size()));
    for (const QPolygon &polygon : kept)
        parameters.WriteUInt32(static_cast<uint32_t>(polygon.size()));
    for (const QPoint &point : all) {
        parameters.WriteInt32(point.x());
        parameters.WriteInt32(point.y());
    }
    Record(EMR_POLYPOLYGON, parameters.Take());
}

void EmfRecordWriter::TextOut(const QPoint &origin, const QString &text, const QList<int> &advances)
{
    if (text.isEmpty())
        return;
    // The fixed part: bounds, graphics mode, two scales, and the text block (reference point, character
    // count, string offset, options, rectangle, advance offset); offsets count from the record's start.
    constexpr int FixedSize = 8 + 16 + 12 + 40;
    // Lengths are in UTF-16 units of two bytes, so a character outside the basic plane counts
    // twice and takes two advances.
    const int stringSize = static_cast<int>(text.size()) * 2;
    // The advances are 32-bit values and start on a four-byte boundary. Three units take 6 bytes,
    // padded to 8, which puts the advances at 76 + 8 = 84.
    const int paddedString = (stringSize + 3) / 4 * 4;
    int width = 0;
    for (const int advance : advances)
        width += advance;
    ByteWriter parameters;
    // Without advances the width would be 0 and the bounds empty, so they are at least one unit
    // wide.
    WriteEmfRect(parameters, QRect(origin.x(), origin.y(), std::max(width, 1), 1));
    parameters.WriteInt32(GM_COMPATIBLE);
    parameters.WriteUInt32(0); // x scale (unused in the compatible mode)
    parameters.WriteUInt32(0); // y scale
    parameters.WriteInt32(origin.x());
    parameters.WriteInt32(origin.y());
    parameters.WriteUInt32(static_cast<uint32_t>(text.size()));
    parameters.WriteUInt32(FixedSize);
    parameters.WriteUInt32(0); // options
    WriteEmfRect(parameters, QRect(0, 0, 0, 0));
    parameters.WriteUInt32(static_cast<uint32_t>(FixedSize + paddedString));
    for (const QChar unit : text)
        parameters.WriteUInt16(unit.unicode());
    // Must add the same padding that paddedString assumed, or the advance offset written above
    // would miss the array.
    PadEmfToFour(parameters);
    // One advance is written for each unit, as the format expects; units beyond the end of the
    // list get 0.
    for (qsizetype i = 0; i < text.size(); ++i)
        parameters.WriteInt32(i < advances.size() ? advances[i] : 0);
    Record(EMR_EXTTEXTOUTW, parameters.Take());
}

void EmfRecordWriter::StretchDIBits(const QRect &box, const QImage &image, uint32_t rop)
{
    QByteArray header;
    QByteArray bits;
    PackDib(image, header, bits);
    // The record's own 8 bytes, the bounds, the destination and source positions with the source
    // size, two offset and size pairs, the colour usage and operation, and the destination size:
    // 80 bytes, where the bitmap header starts.
    constexpr int FixedSize = 8 + 16 + 24 + 16 + 8 + 8;
    ByteWriter parameters;
    WriteEmfRect(parameters, box);
    parameters.WriteInt32(box.left());
    parameters.WriteInt32(box.top());
    parameters.WriteInt32(0);
    parameters.WriteInt32(0);
    parameters.WriteInt32(image.width());
    parameters.WriteInt32(image.height());
    parameters.WriteUInt32(FixedSize);
    parameters.WriteUInt32(static_cast<uint32_t>(header.size()));
    // The bits follow the header directly, so a 40-byte header puts them at 120. The order of the
    // two WriteBytes calls below has to match.
    parameters.WriteUInt32(static_cast<uint32_t>(FixedSize + header.size()));
    parameters.WriteUInt32(static_cast<uint32_t>(bits.size()));
    parameters.WriteUInt32(0); // DIB_RGB_COLORS
    parameters.WriteUInt32(rop);
    parameters.WriteInt32(box.width());
    parameters.WriteInt32(box.height());
    parameters.WriteBytes(header);
    parameters.WriteBytes(bits);
    Record(EMR_STRETCHDIBITS, parameters.Take());
}

QByteArray EmfRecordWriter::DescribePen(const RecordedPen &pen) const
{
    ByteWriter description;
    description.WriteUInt32(pen.Style);
    description.WriteInt32(pen.Width);
    // The width is stored as a point, of which only x counts.
    description.WriteInt32(0);
    description.WriteUInt32(pen.Color & 0x00FFFFFF);
    return description.Take();
}

QByteArray EmfRecordWriter::DescribeBrush(const RecordedBrush &brush) const
{
    ByteWriter description;
    description.WriteUInt32(brush.Style);
    description.WriteUInt32(brush.Color & 0x00FFFFFF);
    description.WriteUInt32(brush.Hatch);
    return description.Take();
}

QByteArray EmfRecordWriter::DescribeFont(const RecordedFont &font) const
{
    ByteWriter description;
    description.WriteInt32(font.Height);
    // A character width of 0 leaves the choice to the font mapper, which matches it to the height.
    description.WriteInt32(0);
    description.WriteInt32(font.Escapement);
    // The second value is the orientation of the single characters, kept equal to the slant of the
    // line.
    description.WriteInt32(font.Escapement);
    description.WriteInt32(font.Weight);
    description.WriteUInt8(font.Italic ? 1 : 0);
    description.WriteUInt8(font.Underline ? 1 : 0);
    description.WriteUInt8(font.StrikeOut ? 1 : 0);
    description.WriteUInt8(1); // DEFAULT_CHARSET
    description.WriteUInt8(0); // OUT_DEFAULT_PRECIS
    description.WriteUInt8(0); // CLIP_DEFAULT_PRECIS
    description.WriteUInt8(0); // DEFAULT_QUALITY
    description.WriteUInt8(0); // DEFAULT_PITCH | FF_DONTCARE
    // At most 31 units are kept, so the fixed 32-unit field ends in at least one zero.
    const QString face = font.Face.left(FaceUnits - 1);
    for (int i = 0; i < FaceUnits; ++i)
        description.WriteUInt16(i < face.size() ? face[i].unicode() : 0);
    return description.Take();
}

void EmfRecordWriter::WriteCreate(ObjectKind kind, int index, const QByteArray &description)
{
    // Indexed by kind, so the order must follow the ObjectKind values.
    const uint32_t types[ObjectKinds] = {EMR_CREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_EXTCREATEFONTINDIRECTW};
    ByteWriter parameters;
    parameters.WriteUInt32(static_cast<uint32_t>(index));
    parameters.WriteBytes(description);
    Record(types[kind], parameters.Take());
}

void EmfRecordWriter::WriteSelect(int index)
{
    RecordValues(EMR_SELECTOBJECT, {index});
}

void EmfRecordWriter::WriteDelete(int index)
{
    RecordValues(EMR_DELETEOBJECT, {index});
}

void EmfRecordWriter::WriteSaveDC()
{
    Record(EMR_SAVEDC, {});
}

void EmfRecordWriter::WriteRestoreDC()
{
    // A negative number is relative: -1 returns to the most recently saved state.
    RecordValues(EMR_RESTOREDC, {-1});
}

QByteArray EmfRecordWriter::Finish()
{
    // Written before the header so that its size and count enter the totals. It has no palette
    // entries, and its last value repeats its own length, 8 + 12 = 20.
    RecordValues(EMR_EOF, {0, 16, 20});
    // The reference device: 100 pixels to the millimetre, as large as the picture (at least a millimetre).
    const int mmWide = std::max(1, (FSize.width() + 99) / 100);
    // Rounded up to whole millimetres: 2150 units become 22 mm, hence 2200 pixels and 22000
    // micrometres below, and the resolution stays exact.
    const int mmHigh = std::max(1, (FSize.height() + 99) / 100);
    const QRect extent(0, 0, FSize.width(), FSize.height());
    ByteWriter header;
    header.WriteUInt32(EMR_HEADER);
    header.WriteUInt32(HeaderSize);
    WriteEmfRect(header, extent);
    WriteEmfRect(header, extent);
    header.WriteUInt32(EnhancedMetafileSignature);
    header.WriteUInt32(0x10000);
    header.WriteUInt32(static_cast<uint32_t>(HeaderSize + FRecords.Size()));
    // The header counts as a record but never went through Record.
    header.WriteUInt32(FRecordCount + 1);
    // Entry 0 of the handle table is reserved by the format, hence the extra one.
    header.WriteUInt16(static_cast<uint16_t>(ObjectCount() + 1));
    header.WriteUInt16(0);
    header.WriteUInt32(0); // no description
    header.WriteUInt32(0);
    header.WriteUInt32(0); // no palette
    header.WriteInt32(mmWide * 100);
    header.WriteInt32(mmHigh * 100);
    header.WriteInt32(mmWide);
    header.WriteInt32(mmHigh);
    header.WriteUInt32(0); // no pixel format
    header.WriteUInt32(0);
    header.WriteUInt32(0); // no OpenGL records
    header.WriteInt32(mmWide * 1000);
    header.WriteInt32(mmHigh * 1000);
    return header.Take() + FRecords.Take();
}

} // namespace bv::platform
