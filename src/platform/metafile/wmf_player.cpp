// Plays Windows (16-bit) metafiles.
#include "platform/metafile/metafile_decoding.h"
#include "platform/metafile/metafile_object_table.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace bv::platform {

namespace {

// The reference device of a Windows metafile: a screen of 96 pixels per inch.
constexpr double DevicePixelsPerInch = 96;

// What ReadWmfHeader finds out before anything is drawn. RecordsAt counts from the start of the
// data, past one or both headers. ObjectCount sizes the player's object table.
struct WmfHeader
{
    qsizetype RecordsAt = 0;
    int ObjectCount = 0;
    // The placeable header's box in logical units and their units per inch, when there is one.
    std::optional<QRectF> Box;
    // Set whenever a placeable header is present, but used only together with Box. It stays 0
    // otherwise, so nothing may divide by it when Box is empty.
    double Inch = 0;
};

// Reads the optional placeable header and then the standard header behind it. An empty result
// means the data is no Windows metafile, and PlayWindowsMetafile then returns before it creates a
// canvas.
std::optional<WmfHeader> ReadWmfHeader(QByteArrayView data)
{
    WmfHeader header;
    const MetafileRecord placeable(data);
    if (placeable.Has(0, 4) && placeable.U32(0) == PlaceableMetafileKey) {
        if (!placeable.Has(0, PlaceableMetafileHeaderSize))
            return std::nullopt;
        const QRectF box(QPointF(placeable.I16(6), placeable.I16(8)), QPointF(placeable.I16(10), placeable.I16(12)));
        // An inch of 0 would make the later division by it meaningless, so 1440 units per inch are
        // taken instead. A box of no width or no height is dropped below without failing the file:
        // the picture then comes from RecordsWindow.
        header.Inch = placeable.U16(14) == 0 ? 1440 : placeable.U16(14);
        if (box.width() != 0 && box.height() != 0)
            header.Box = box;
        header.RecordsAt = PlaceableMetafileHeaderSize;
    }
    // All offsets from here on count from the standard header, wherever it starts. The slice is
    // within the data because RecordsAt is either 0 or a placeable header size that has just been
    // checked.
    const MetafileRecord records(data.sliced(header.RecordsAt));
    if (!records.Has(0, WindowsMetafileHeaderSize))
        return std::nullopt;
    const uint16_t type = records.U16(0);
    const uint16_t headerWords = records.U16(2);
    const uint16_t version = records.U16(4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    header.ObjectCount = records.U16(10);
    header.RecordsAt += WindowsMetafileHeaderSize;
    return header;
}

// The window the first records set, for a metafile without placeable header: its picture.
std::optional<QRectF> RecordsWindow(QByteArrayView records)
{
    QPointF origin;
    std::optional<QSizeF> extent;
    qsizetype offset = 0;
    // Walks the records as the playing loop does, without drawing. A record starts with its size
    // in 16-bit words (4 bytes) and its function (2 bytes), so 6 bytes is the least it can have.
    // Refusing smaller sizes also keeps the walk moving, as a size of 0 would never advance it.
    // The size is doubled in 64 bits because 0xFFFFFFFF words would overflow 32.
    while (records.size() - offset >= 6) {
        const MetafileRecord head(records.sliced(offset));
        const uint64_t bytes = 2 * uint64_t{head.U32(0)};
        if (bytes < 6 || bytes > static_cast<uint64_t>(records.size() - offset))
            break;
        const MetafileRecord record(records.sliced(offset, static_cast<qsizetype>(bytes)));
        const uint16_t function = record.U16(4);
        if (function == META_EOF)
            break;
        if (function == META_SETWINDOWORG && record.Has(6, 4))
            origin = QPointF(record.I16(8), record.I16(6));
        // The first extent with two non-zero sides ends the search, so only an origin set before
        // it counts; without one the origin is (0, 0). Zero sides are passed over because the
        // caller divides by the size. Negative sides are kept: they mean a flipped axis.
        if (function == META_SETWINDOWEXT && record.Has(6, 4) && record.I16(8) != 0 && record.I16(6) != 0) {
            extent = QSizeF(record.I16(8), record.I16(6));
            break;
        }
        offset += static_cast<qsizetype>(bytes);
    }
    if (!extent)
        return std::nullopt;
    return QRectF(origin, *extent);
}

// Turns single records into calls on the canvas. State that lasts between records lives in the
// canvas's device context and in the object table, so records must be played in file order. The
// canvas is held by reference and must outlive the player.
class WindowsMetafilePlayer
{
public:
    WindowsMetafilePlayer(MetafileCanvas &canvas, int objectCount) : FCanvas(canvas), FObjects(objectCount) {}

    void Play(const MetafileRecord &r, uint16_t function);

private:
    // Single points are stored y first, while the arrays read by Points are stored x first. The
    // values 10, 20 give (20, 10) here and (10, 20) there, so the two readers cannot stand in for
    // each other.
    static QPointF Point(const MetafileRecord &r, qsizetype at) { return QPointF(r.I16(at + 2), r.I16(at)); }
    // Four coordinates stored last to first: bottom, right, top, left.
    static QRectF ReversedRect(const MetafileRecord &r, qsizetype at)
    {
        return QRectF(QPointF(r.I16(at + 6), r.I16(at + 4)), QPointF(r.I16(at + 2), r.I16(at)));
    }
    static QPolygonF Points(const MetafileRecord &r, qsizetype at, uint64_t count)
    {
        // The count comes from the file, so it is checked against the record before memory is
        // reserved for it.
        r.Require(at, count, 4);
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(count));
        for (uint64_t i = 0; i < count; ++i)
            points.append(
                QPointF(r.I16(at + 4 * static_cast<qsizetype>(i)), r.I16(at + 4 * static_cast<qsizetype>(i) + 2)));
        return points;
    }

    void AddObject(MetafileObject object) { FObjects.Add(std::move(object)); }
    const MetafileObject *Object(uint16_t index) const { return FObjects.At(index); }
    void SelectObject(uint16_t index);
    void CreateFont(const MetafileRecord &r);
    void CreateRegion(const MetafileRecord &r);
    void PolyPolygon(const MetafileRecord &r);
    void TextOut(const MetafileRecord &r);
    void ExtTextOut(const MetafileRecord &r);
    // A bitmap record: its raster operation, the source and destination rectangles and where its packed
    // bitmap starts; a record without bitmap combines the brush alone.
    void Blit(const MetafileRecord &r, uint32_t rop, QRectF source, const QRectF &dest, qsizetype dibAt);
    void Bitmap(const MetafileRecord &r, uint16_t function);
    // A device-dependent bitmap as the copying records carry it; a null image for one that cannot be read.
    QImage DeviceBitmap(QByteArrayView bytes) const;

    MetafileCanvas &FCanvas;
    MetafileObjectTable FObjects;
};

// Puts an object created earlier to use. Pens, brushes and fonts are assigned into the device
// context, where the later drawing records find them. An index without an object, or a kind not
// handled here such as a palette, leaves the context as it was.
void WindowsMetafilePlayer::SelectObject(uint16_t index)
{
    const MetafileObject *object = Object(index);
    if (object == nullptr)
        return;
    MetafileDeviceContext &dc = FCanvas.DC();
    switch (object->Type) {
    case MetafileObject::Kind::Pen:
        dc.Pen = object->Pen;
        break;
    case MetafileObject::Kind::Brush:
        dc.Brush = object->Brush;
        break;
    case MetafileObject::Kind::Font:
        dc.Font = object->Font;
        break;
    case MetafileObject::Kind::Region:
        // Selecting a region clips to it (as SelectClipRgn does).
        FCanvas.SelectClip(FCanvas.LogicalToDevice().map(object->Region), MetafileCanvas::RGN_COPY);
        break;
    default:
        break;
    }
}

void WindowsMetafilePlayer::CreateFont(const MetafileRecord &r)
{
    MetafileObject object;
    object.Type = MetafileObject::Kind::Font;
    MetafileFont &font = object.Font;
    // The sign of the height must survive: when the font is made, a positive height is that of the
    // whole cell and a negative one that of the characters. The field at 12 is not read.
    font.Height = r.I16(6);
    font.Width = r.I16(8);
    font.Escapement = r.I16(10);
    font.Weight = r.I16(14);
    font.Italic = r.Get<uint8_t>(16) != 0;
    font.Underline = r.Get<uint8_t>(17) != 0;
    font.StrikeOut = r.Get<uint8_t>(18) != 0;
    font.CharSet = r.Get<uint8_t>(19);
    // The face name: up to 32 bytes, ended by a zero byte.
    if (r.Size() > 24) {
        // A record may end before the 32 bytes are full, so no more is taken than it holds: a
        // record of 30 bytes gives at most 6 bytes of name. Without a zero byte the whole piece is
        // the name. A face left empty makes MakeFont fall back to a sans serif font.
        QByteArrayView face = r.Bytes(24, std::min<qsizetype>(32, r.Size() - 24));
        face = face.first(std::min(face.size(), face.indexOf('\0') < 0 ? face.size() : face.indexOf('\0')));
        font.Face = QString::fromLatin1(face);
    }
    AddObject(std::move(object));
}

void WindowsMetafilePlayer::CreateRegion(const MetafileRecord &r)
{
    // The region's scans: each a band of rows with the left and right ends of its pieces.
    MetafileObject object;
    object.Type = MetafileObject::Kind::Region;
    // Winding fill keeps places where pieces overlap inside the region. It relies on the
    // rectangles being normalized below, so that they all run the same way round and their
    // windings add up instead of cancelling.
    object.Region.setFillRule(Qt::WindingFill);
    const int scans = r.I16(16);
    qsizetype at = 28;
    for (int i = 0; i < scans; ++i) {
        // Counts the ends, not the pieces: 4 means two pieces, each a left and a right end of 2
        // bytes. Hence half the count at 4 bytes each in the check, and the step of 2 in the loop.
        const uint16_t count = r.U16(at);
        const double top = r.I16(at + 2);
        const double bottom = r.I16(at + 4);
        r.Require(at + 6, count / 2, 4);
        for (int j = 0; j + 1 < count; j += 2) {
            const double left = r.I16(at + 6 + 2 * j);
            const double right = r.I16(at + 8 + 2 * j);
            object.Region.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
        }
        // A scan is 6 bytes of count, top and bottom, then its ends, then 2 closing bytes. With a
        // count of 4 the next scan starts 6 + 8 + 2 = 16 bytes further on.
        at += 6 + 2 * qsizetype{count} + 2;
    }
    AddObject(std::move(object));
}

void WindowsMetafilePlayer::PolyPolygon(const MetafileRecord &r)
{
    const uint16_t count = r.U16(6);
    r.Require(8, count, 2);
    QList<QPolygonF> polygons;
    // The table of point counts comes first and the points of all polygons follow it without gaps.
    // For two polygons of 3 and 4 points the table starts at 8, the first points at 12 and the
    // second at 24.
    qsizetype at = 8 + 2 * qsizetype{count};
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t points = r.U16(8 + 2 * qsizetype{i});
        polygons.append(Points(r, at, points));
        at += 4 * qsizetype{points};
    }
    FCanvas.PolyPolygon(polygons);
}

void WindowsMetafilePlayer::TextOut(const MetafileRecord &r)
{
    const uint16_t length = r.U16(6);
    const QByteArrayView text = r.Bytes(8, length);
    // The text is padded to an even number of bytes and the reference point follows it: with 5
    // characters' bytes it stands at 8 + 5 + 1 = 14. The record has no distances between
    // characters, so the empty list makes the canvas measure the text with the font.
    const qsizetype at = 8 + length + (length & 1);
    FCanvas.Text(Point(r, at), DecodeMetafileText(text, FCanvas.DC().Font), {}, 0, std::nullopt);
}

void WindowsMetafilePlayer::ExtTextOut(const MetafileRecord &r)
{
    const QPointF reference = Point(r, 6);
    const uint16_t length = r.U16(10);
    const uint16_t options = r.U16(12);
    // The rectangle is in the record only when one of the two options asks for it, and it moves
    // the text from 14 to 22. Unlike the rectangles of shapes it is stored left, top, right,
    // bottom.
    qsizetype at = 14;
    std::optional<QRectF> rect;
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
        rect = QRectF(QPointF(r.I16(14), r.I16(16)), QPointF(r.I16(18), r.I16(20)));
        at += 8;
    }
    const QByteArrayView bytes = r.Bytes(at, length);
    at += length + (length & 1);
    const QString text = DecodeMetafileText(bytes, FCanvas.DC().Font);
    // The advances follow when the record has room for them; with several bytes to a character the
    // advances of a character's bytes add up.
    std::vector<double> advances;
    if (r.Has(at, 2 * qsizetype{length})) {
        std::vector<double> byteAdvances(length);
        for (uint16_t i = 0; i < length; ++i)
            byteAdvances[i] = r.I16(at + 2 * qsizetype{i});
        if (text.size() == length)
            advances = std::move(byteAdvances);
    }
    FCanvas.Text(reference, text, advances, options, rect);
}

void WindowsMetafilePlayer::Blit(const MetafileRecord &r, uint32_t rop, QRectF source, const QRectF &dest,
                                 qsizetype dibAt)
{
    // Callers pass the record's size as dibAt to say that there is no bitmap. A record that ends
    // right where its bitmap would start is treated the same way.
    if (dibAt >= r.Size()) {
        FCanvas.PatBlt(dest, rop);
        return;
    }
    const QByteArrayView dib = r.Bytes(dibAt, r.Size() - dibAt);
    const QImage image = ImageFromPackedDIB(dib, FCanvas.Work());
    if (image.isNull())
        return;
    // An empty source, one whose width or height is zero or negative, stands for the whole bitmap.
    if (source.isEmpty())
        source = image.rect();
    FCanvas.DrawImage(dest, image, DIBSourceRect(dib, image, source), rop);
}

QImage WindowsMetafilePlayer::DeviceBitmap(QByteArrayView bytes) const
{
    // Type, width, height, bytes per row, planes and bits per pixel, then the rows from the top. Only the
    // layouts that need no palette of a device are read: one bit a pixel (clear bits take the text colour,
    // set ones the background colour, as a monochrome bitmap copied to colour shows) and 24 or 32 bits.
    const MetafileRecord bitmap(bytes);
    const int width = bitmap.I16(2);
    const int height = bitmap.I16(4);
    const int rowBytes = bitmap.I16(6);
    const int planes = bitmap.Get<uint8_t>(8);
    const int bitsPerPixel = bitmap.Get<uint8_t>(9);
    constexpr qsizetype BitsAt = 10;
    // A row must hold at least its pixels: at one bit a pixel, 2 bytes do for a width of 10 but
    // not for 17. As the width is positive by then, this also refuses a row size of zero or less.
    // The products are taken in 64 bits so that they cannot overflow.
    if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) ||
        int64_t{rowBytes} * 8 < int64_t{width} * bitsPerPixel)
        return {};
    // Width and height come from the file, so the rows are checked to be there before an image of
    // that size is made.
    bitmap.Require(BitsAt, static_cast<uint64_t>(height), rowBytes);
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb clear = FCanvas.DC().TextColor.rgb();
    const QRgb set = FCanvas.DC().BkColor.rgb();
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const uchar *>(bytes.data() + BitsAt + qsizetype{y} * rowBytes);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 1) {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted
                // right by 5.
                line[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? set : clear;
            } else {
                const uchar *pixel = row + x * (bitsPerPixel / 8);
                // Pixels are stored blue, green, red. With 32 bits the fourth byte is skipped and
                // not taken as transparency.
                line[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            }
        }
    }
    return image;
}

void WindowsMetafilePlayer::Bitmap(const MetafileRecord &r, uint16_t function)
{
    // A record whose size is only its parameters carries no bitmap (the function's high byte counts them).
    const bool noBitmap = r.Size() == 2 * ((function >> 8) + 3);
    switch (function) {
    case META_DIBBITBLT:
    case META_BITBLT: {
        // Without a bitmap an unused word is stored as well, which puts the height at 16, the
        // width at 18 and the destination at 20. The source does not matter then, because Blit
        // passes on only the destination and the operation.
        const qsizetype shift = noBitmap ? 2 : 0;
        const QPointF source = Point(r, 10 + shift);
        const QSizeF size(r.I16(16 + shift), r.I16(14 + shift));
        const QRectF dest(Point(r, 18 + shift), size);
        // Only META_BITBLT with a bitmap carries the device-dependent layout. Without one, 22
        // would point into the destination fields, so the record's size is passed to make Blit use
        // the brush alone.
        if (function == META_BITBLT && !noBitmap)
            FCanvas.DrawImage(dest, DeviceBitmap(r.Bytes(22, r.Size() - 22)), QRectF(source, size), r.U32(6));
        else
            Blit(r, r.U32(6), QRectF(source, size), dest, noBitmap ? r.Size() : 22);
        break;
    }
    case META_DIBSTRETCHBLT:
    case META_STRETCHBLT: {
        // Here the unused word comes after the source fields, so only the destination is shifted.
        const qsizetype shift = noBitmap ? 2 : 0;
        const QRectF source(Point(r, 14), QSizeF(r.I16(12), r.I16(10)));
        const QRectF dest(Point(r, 22 + shift), QSizeF(r.I16(20 + shift), r.I16(18 + shift)));
        if (function == META_STRETCHBLT && !noBitmap)
            FCanvas.DrawImage(dest, DeviceBitmap(r.Bytes(26, r.Size() - 26)), source, r.U32(6));
        else
            Blit(r, r.U32(6), source, dest, noBitmap ? r.Size() : 26);
        break;
    }
    case META_STRETCHDIB: {
        const QRectF source(Point(r, 16), QSizeF(r.I16(14), r.I16(12)));
        const QRectF dest(Point(r, 24), QSizeF(r.I16(22), r.I16(20)));
        Blit(r, r.U32(6), source, dest, 28);
        break;
    }
    case META_SETDIBTODEV: {
        const QSizeF size(r.I16(18), r.I16(16));
        // The record has no raster operation, so a plain copy is used, and one size serves source
        // and destination.
        Blit(r, SRCCOPY, QRectF(Point(r, 12), size), QRectF(Point(r, 20), size), 24);
        break;
    }
    default:
        break;
    }
}

// Carries out one record. The first 6 bytes are its size and function, so parameters start at 6.
// They are mostly stored in the reverse order of the Windows call's arguments, which is why
// heights come before widths and y before x.
void WindowsMetafilePlayer::Play(const MetafileRecord &r, uint16_t function)
{
    MetafileDeviceContext &dc = FCanvas.DC();
    switch (function) {
    case META_SETBKMODE:
        dc.BkMode = r.U16(6);
        break;
    case META_SETMAPMODE:
        // The picture is fitted to its frame through the window: only the isotropic mode changes that.
        dc.MapMode = r.U16(6) == MetafileDeviceContext::MM_ISOTROPIC ? MetafileDeviceContext::MM_ISOTROPIC
                                                                     : MetafileDeviceContext::MM_ANISOTROPIC;
        break;
    case META_SETROP2:
        dc.Rop2 = r.U16(6);
        break;
    case META_SETSTRETCHBLTMODE:
        dc.StretchMode = r.U16(6);
        break;
    case META_SETPOLYFILLMODE:
        dc.PolyFillMode = r.U16(6);
        break;
    case META_SETTEXTALIGN:
        dc.TextAlign = r.U16(6);
        break;
    case META_SETBKCOLOR:
        dc.BkColor = ColorFromRef(r.U32(6));
        break;
    case META_SETTEXTCOLOR:
        dc.TextColor = ColorFromRef(r.U32(6));
        break;
    case META_SETWINDOWORG:
        dc.WindowOrg = Point(r, 6);
        break;
    case META_SETWINDOWEXT:
        dc.WindowExt = QSizeF(r.I16(8), r.I16(6));
        break;
    case META_OFFSETWINDOWORG:
        dc.WindowOrg += Point(r, 6);
        break;
    case META_SCALEWINDOWEXT:
        // Numerators and denominators stored last to first: y denominator, y numerator, x denominator, x numerator.
        if (r.I16(10) != 0 && r.I16(6) != 0)
            dc.WindowExt =
                QSizeF(dc.WindowExt.width() * r.I16(12) / r.I16(10), dc.WindowExt.height() * r.I16(8) / r.I16(6));
        break;
    case META_SAVEDC:
        FCanvas.SaveDC();
        break;
    case META_RESTOREDC:
        // Read as signed, because Windows counts a negative number back from the latest save: -1
        // is the last one.
        FCanvas.RestoreDC(r.I16(6));
        break;
    case META_CREATEPENINDIRECT: {
        MetafileObject object;
        object.Type = MetafileObject::Kind::Pen;
        object.Pen.Style = r.U16(6);
        // The width is stored as a point; its y part at 10 is not read, and the colour follows at
        // 12.
        object.Pen.Width = r.I16(8);
        object.Pen.Color = ColorFromRef(r.U32(12));
        AddObject(std::move(object));
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        MetafileObject object;
        object.Type = MetafileObject::Kind::Brush;
        object.Brush.Style = r.U16(6);
        object.Brush.Color = ColorFromRef(r.U32(8));
        object.Brush.Hatch = r.U16(12);
        // This record carries a style, a colour and a hatch but no bitmap, so a style that needs
        // more is drawn as a solid brush of the same colour.
        if (object.Brush.Style != MetafileBrush::BS_SOLID && object.Brush.Style != MetafileBrush::BS_NULL &&
            object.Brush.Style != MetafileBrush::BS_HATCHED)
            object.Brush.Style = MetafileBrush::BS_SOLID;
        AddObject(std::move(object));
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        MetafileObject object;
        object.Type = MetafileObject::Kind::Brush;
        object.Brush = PatternBrush(ImageFromPackedDIB(r.Bytes(10, r.Size() - 10), FCanvas.Work()),
                                    MetafileBrush::BS_DIBPATTERNPT);
        AddObject(std::move(object));
        break;
    }
    case META_CREATEPATTERNBRUSH: {
        // A device-dependent pattern: a middle grey stands in for it.
        MetafileObject object;
        object.Type = MetafileObject::Kind::Brush;
        object.Brush = PatternBrush(QImage(), MetafileBrush::BS_PATTERN);
        AddObject(std::move(object));
        break;
    }
    case META_CREATEPALETTE: {
        MetafileObject object;
        // Nothing is drawn with a palette, but it must still enter the table: later records name
        // objects by index, and leaving it out would shift the objects created after it.
        object.Type = MetafileObject::Kind::Palette;
        AddObject(std::move(object));
        break;
    }
    case META_CREATEFONTINDIRECT:
        CreateFont(r);
        break;
    case META_CREATEREGION:
        CreateRegion(r);
        break;
    case META_SELECTOBJECT:
        SelectObject(r.U16(6));
        break;
    case META_DELETEOBJECT:
        FObjects.Remove(r.U16(6));
        break;
    case META_SELECTCLIPREGION:
        // An index that names no region passes no region to the canvas, as a null handle does in
        // Windows, whereas SelectObject ignores such an index.
        if (const MetafileObject *object = Object(r.U16(6)); object && object->Type == MetafileObject::Kind::Region)
            FCanvas.SelectClip(FCanvas.LogicalToDevice().map(object->Region), MetafileCanvas::RGN_COPY);
        else
            FCanvas.SelectClip(std::nullopt, MetafileCanvas::RGN_COPY);
        break;
    case META_EXCLUDECLIPRECT:
        FCanvas.ExcludeClipRect(ReversedRect(r, 6));
        break;
    case META_INTERSECTCLIPRECT:
        FCanvas.IntersectClipRect(ReversedRect(r, 6));
        break;
    case META_OFFSETCLIPRGN:
        FCanvas.OffsetClip(Point(r, 6));
        break;
    case META_MOVETO:
        FCanvas.MoveTo(Point(r, 6));
        break;
    case META_LINETO:
        FCanvas.LineTo(Point(r, 6));
        break;
    case META_POLYLINE:
        FCanvas.Polyline(Points(r, 8, r.U16(6)));
        break;
    case META_POLYGON:
        FCanvas.Polygon(Points(r, 8, r.U16(6)));
        break;
    case META_POLYPOLYGON:
        PolyPolygon(r);
        break;
    case META_RECTANGLE:
        FCanvas.Rectangle(ReversedRect(r, 6));
        break;
    case META_ROUNDRECT:
        // The corner's height and width come first, so the rectangle starts at 10.
        FCanvas.RoundRect(ReversedRect(r, 10), QSizeF(r.I16(8), r.I16(6)));
        break;
    case META_ELLIPSE:
        FCanvas.Ellipse(ReversedRect(r, 6));
        break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        const auto kind = function == META_ARC   ? MetafileCanvas::ArcKind::Arc
                          : function == META_PIE ? MetafileCanvas::ArcKind::Pie
                                                 : MetafileCanvas::ArcKind::Chord;
        // The end point is stored before the start point, and the rectangle comes last; the call
        // takes them the other way round.
        FCanvas.Arc(kind, ReversedRect(r, 14), Point(r, 10), Point(r, 6));
        break;
    }
    case META_SETPIXEL:
        FCanvas.SetPixel(Point(r, 10), ColorFromRef(r.U32(6)));
        break;
    case META_FILLREGION:
    case META_FRAMEREGION: {
        const MetafileObject *region = Object(r.U16(6));
        const MetafileObject *brush = Object(r.U16(8));
        // Indexes come from the file and can name an empty slot or another kind of object, so both
        // are checked before their contents are used.
        if (!region || !brush || region->Type != MetafileObject::Kind::Region ||
            brush->Type != MetafileObject::Kind::Brush)
            break;
        if (function == META_FILLREGION)
            FCanvas.FillRegion(region->Region, brush->Brush);
        else
            FCanvas.FrameRegion(region->Region, brush->Brush, QSizeF(r.I16(12), r.I16(10)));
        break;
    }
    case META_PAINTREGION:
    case META_INVERTREGION:
        if (const MetafileObject *region = Object(r.U16(6)); region && region->Type == MetafileObject::Kind::Region) {
            if (function == META_PAINTREGION)
                FCanvas.FillRegion(region->Region, dc.Brush);
            else
                FCanvas.InvertRegion(region->Region);
        }
        break;
    case META_PATBLT:
        FCanvas.PatBlt(QRectF(Point(r, 14), QSizeF(r.I16(12), r.I16(10))), r.U32(6));
        break;
    case META_TEXTOUT:
        TextOut(r);
        break;
    case META_EXTTEXTOUT:
        ExtTextOut(r);
        break;
    case META_BITBLT:
    case META_DIBBITBLT:
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV:
        Bitmap(r, function);
        break;
    default:
        // Viewport records are left out: the viewport is the frame the picture is fitted to. Palettes,
        // escapes and the rest change nothing that is drawn here.
        break;
    }
}

} // namespace

// Plays the whole metafile into target. NotMetafile is returned before anything is drawn; Stopped
// and OverBudget leave on the painter what the records before that point drew.
MetafilePlayback PlayWindowsMetafile(QPainter &painter, QByteArrayView data, const QRectF &target)
{
    const std::optional<WmfHeader> header = ReadWmfHeader(data);
    if (!header)
        return MetafilePlayback::NotMetafile;
    const QByteArrayView records = data.sliced(header->RecordsAt);
    // The picture: the placeable header's box, else the window the records set; its size on the
    // reference screen gives one device pixel its size.
    std::optional<QRectF> window = header->Box;
    QSizeF frame;
    // A box 2880 units wide at 1440 units per inch is 2 inches, so 192 pixels. Without the box
    // there is no unit of length, and one window unit counts as one pixel.
    if (window)
        frame = QSizeF(std::abs(window->width()), std::abs(window->height())) * DevicePixelsPerInch / header->Inch;
    else if ((window = RecordsWindow(records)))
        frame = QSizeF(std::abs(window->width()), std::abs(window->height()));
    else
        return MetafilePlayback::NotMetafile;

    // Stretches the frame over the target, each axis by its own factor: a frame of 192 by 96 on a
    // target of 400 by 200 at (10, 20) takes its far corner to (410, 220). Neither side of the
    // frame can be zero, since both ways of finding the window refuse that.
    const QTransform deviceToTarget(target.width() / frame.width(), 0, 0, target.height() / frame.height(), target.x(),
                                    target.y());
    MetafileCanvas canvas(painter, deviceToTarget, target,
                          QSizeF(DevicePixelsPerInch / 25.4, DevicePixelsPerInch / 25.4));
    MetafileDeviceContext &dc = canvas.DC();
    // Starting values that map the window onto the frame until records change them. The window's
    // size keeps its sign while the frame is positive, so a window of 1000 by -500 gives a frame
    // of 1000 by 500 with the y axis flipped.
    dc.MapMode = MetafileDeviceContext::MM_ANISOTROPIC;
    dc.WindowOrg = window->topLeft();
    dc.WindowExt = window->size();
    dc.ViewportExt = frame;
    WindowsMetafilePlayer player(canvas, header->ObjectCount);

    qsizetype offset = 0;
    while (records.size() - offset >= 6) {
        const uint64_t bytes = 2 * uint64_t{MetafileRecord(records.sliced(offset)).U32(0)};
        if (bytes < 6 || bytes > static_cast<uint64_t>(records.size() - offset))
            return MetafilePlayback::Stopped;
        const MetafileRecord record(records.sliced(offset, static_cast<qsizetype>(bytes)));
        // Moved on before the record is played, so that a record that throws is stepped over and
        // not met again.
        offset += static_cast<qsizetype>(bytes);
        const uint16_t function = record.U16(4);
        if (function == META_EOF)
            return MetafilePlayback::Played;
        // Charged before playing, so records that turn out damaged cost too. The smallest record
        // costs 256 + 32 * 6 = 448, which ends a file of nothing else after about 2.4 million
        // records.
        canvas.Work().AddRecord(record.Size());
        // Only the damaged record is given up; what it had already changed or drawn before the
        // exception stays.
        try {
            player.Play(record, function);
        } catch (const DamagedMetafileRecord &) {
            // The record is skipped; the picture goes on.
        }
        // Looked at between records, so the record that crosses the budget is still played to its
        // end.
        if (canvas.Work().Exhausted())
            return MetafilePlayback::OverBudget;
    }
    // A metafile that ends without its end record has lost its tail.
    return offset == records.size() ? MetafilePlayback::Played : MetafilePlayback::Stopped;
}

} // namespace bv::platform
