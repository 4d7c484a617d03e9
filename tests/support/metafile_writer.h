/*
 * Builds enhanced and Windows metafiles in memory. MetafileFields appends little-endian fields;
 * the drawing methods of EmfWriter and WmfWriter lay out a record's parameters with it, and Record
 * or RecordBytes puts size and type in front and adds the result to FRecords. Records keep the
 * order of the calls, so an object has to be created before it is selected. Headers and end
 * records are made only when the bytes are asked for, from the sizes and counts reached by then,
 * so more records may be added afterwards.
 */
#pragma once

// Small metafiles written record by record, for tests of the metafile player and of what draws through it.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace bv::testing {

// Little-endian fields appended one after another.
class MetafileFields
{
public:
    // Keeps the low 16 bits, so -1 and 0xFFFF both give FF FF; coordinates, UTF-16 units and
    // halves of colours can all be passed.
    MetafileFields &I16(int value)
    {
        char field[2];
        qToLittleEndian<int16_t>(static_cast<int16_t>(value), field);
        FBytes.append(field, 2);
        return *this;
    }
    // The 64-bit parameter takes negative numbers as well as unsigned values such as 0x80000008;
    // the low 32 bits are written.
    MetafileFields &I32(int64_t value)
    {
        char field[4];
        qToLittleEndian<uint32_t>(static_cast<uint32_t>(value), field);
        FBytes.append(field, 4);
        return *this;
    }
    MetafileFields &F32(float value)
    {
        char field[4];
        qToLittleEndian<float>(value, field);
        FBytes.append(field, 4);
        return *this;
    }
    MetafileFields &Raw(const QByteArray &bytes)
    {
        FBytes.append(bytes);
        return *this;
    }
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// A packed device-independent bitmap of the image: 24 bits a pixel, rows stored bottom-up.
inline QByteArray PackedDIB(const QImage &image)
{
    // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes, stored as 12, while 4
    // pixels take exactly 12.
    const int stride = (image.width() * 3 + 3) & ~3;
    MetafileFields dib;
    // The 40-byte info header; a positive height is what declares the rows bottom-up.
    dib.I32(40).I32(image.width()).I32(image.height()).I16(1).I16(24).I32(0).I32(stride * image.height());
    // 3780 pixels per metre is about 96 per inch. The zero colour counts mean no colour table, so
    // the pixels follow the header directly.
    dib.I32(3780).I32(3780).I32(0).I32(0);
    QByteArray bits;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row[3 * x] = static_cast<char>(qBlue(pixel));
            row[3 * x + 1] = static_cast<char>(qGreen(pixel));
            row[3 * x + 2] = static_cast<char>(qRed(pixel));
        }
        bits += row;
    }
    return dib.Raw(bits).Bytes();
}

// Red goes in the lowest byte, the reverse of QRgb, and alpha is dropped: red 0x11, green 0x22,
// blue 0x33 give 0x00332211.
inline uint32_t ColorRef(QRgb rgb)
{
    return static_cast<uint32_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// An enhanced metafile: its header (a reference device of 96 pixels per inch) and the records added.
class EmfWriter
{
public:
    // frame: the picture's frame in the reference device's pixels.
    explicit EmfWriter(QRect frame) : FFrame(frame) {}

    // The size includes the 8 bytes of type and size, so a 4-byte body gives 12. Nothing is padded
    // here: the body must already be a multiple of four bytes long.
    EmfWriter &Record(uint32_t type, const QByteArray &body = {})
    {
        MetafileFields record;
        record.I32(type).I32(8 + body.size()).Raw(body);
        FRecords += record.Bytes();
        ++FCount;
        return *this;
    }
    EmfWriter &Record(uint32_t type, std::initializer_list<int64_t> fields)
    {
        MetafileFields body;
        for (int64_t field : fields)
            body.I32(field);
        return Record(type, body.Bytes());
    }

    EmfWriter &SetMapMode(int mode) { return Record(17, {mode}); }
    EmfWriter &SetWindowExt(int cx, int cy) { return Record(9, {cx, cy}); }
    EmfWriter &SetWindowOrg(int x, int y) { return Record(10, {x, y}); }
    EmfWriter &SetViewportExt(int cx, int cy) { return Record(11, {cx, cy}); }
    EmfWriter &SetViewportOrg(int x, int y) { return Record(12, {x, y}); }
    EmfWriter &SetBkMode(int mode) { return Record(18, {mode}); }
    EmfWriter &SetTextAlign(int align) { return Record(22, {align}); }
    EmfWriter &SetTextColor(QRgb rgb) { return Record(24, {ColorRef(rgb)}); }
    // The caller picks the handle and passes the same number to SelectObject.
    EmfWriter &CreateBrush(int handle, QRgb rgb, int style = 0, int hatch = 0)
    {
        return Record(39, {handle, style, ColorRef(rgb), hatch});
    }
    // The width is stored as a point whose y is unused, hence the 0 after it.
    EmfWriter &CreatePen(int handle, int style, int width, QRgb rgb)
    {
        return Record(38, {handle, style, width, 0, ColorRef(rgb)});
    }
    EmfWriter &SelectObject(uint32_t handle) { return Record(37, {handle}); }
    EmfWriter &SelectNullPen() { return SelectObject(0x80000008); }
    // QRect::right() is left + width - 1, so the 1 is added back: x 10, y 20, 30 wide, 40 high is
    // written as 10, 20, 40, 60.
    EmfWriter &Rectangle(QRect r) { return Record(43, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}); }
    EmfWriter &Ellipse(QRect r) { return Record(42, {r.left(), r.top(), r.right() + 1, r.bottom() + 1}); }
    EmfWriter &Polyline(std::initializer_list<QPoint> points)
    {
        MetafileFields body;
        body.I32(0).I32(0).I32(0).I32(0).I32(static_cast<int64_t>(points.size()));
        for (QPoint p : points)
            body.I32(p.x()).I32(p.y());
        return Record(4, body.Bytes());
    }
    // A font (EXTCREATEFONTINDIRECTW) of that height (negative: the characters' height) and face, turned by
    // escapement (tenths of a degree), of a character set, underlined or not.
    EmfWriter &CreateFont(int handle, int height, const QString &face, int escapement = 0, int charSet = 0,
                          bool underline = false)
    {
        MetafileFields body;
        body.I32(handle).I32(height).I32(0).I32(escapement).I32(escapement).I32(400);
        // Four one-byte fields in one: italic, underline, strikeout, character set. Set 2
        // underlined gives 0x02000100. The shift is done in 64 bits because a set of 128 or more
        // would overflow an int.
        body.I32((int64_t{charSet} << 24) | (underline ? 0x100 : 0));
        body.I32(0);
        // The face name has a fixed 32 units filled up with zeros; a name under 32 units thus ends
        // in a zero.
        for (int i = 0; i < 32; ++i)
            body.I16(i < face.size() ? face[i].unicode() : 0);
        return Record(82, body.Bytes());
    }
    // ExtTextOutW at a reference point, made in a graphics mode (1 compatible, 2 advanced), with advances
    // (one per UTF-16 unit) or none.
    EmfWriter &TextOut(QPoint at, const QString &text, int graphicsMode = 1, const QList<int> &advances = {})
    {
        MetafileFields body;
        body.I32(0).I32(0).I32(0).I32(0).I32(graphicsMode).I32(0).I32(0); // bounds, graphics mode, scales (as 0)
        // Offsets count from the start of the record: 8 bytes of type and size, then 17 fields of
        // 4 bytes, make 76.
        const int stringAt = 76;
        // Advances start after the text rounded up to an even number of units: 3 units take 8
        // bytes, so they start at 84.
        const int advancesAt = advances.isEmpty() ? 0 : stringAt + 4 * static_cast<int>((text.size() + 1) / 2);
        body.I32(at.x()).I32(at.y()).I32(text.size()).I32(stringAt).I32(0);
        body.I32(0).I32(0).I32(0).I32(0).I32(advancesAt); // rectangle, advances
        for (QChar c : text)
            body.I16(c.unicode());
        // The filler unit that advancesAt allows for; it also keeps the record a multiple of four
        // bytes.
        if (text.size() % 2)
            body.I16(0);
        for (int advance : advances)
            body.I32(advance);
        return Record(84, body.Bytes());
    }
    // StretchDIBits of the whole image over dest.
    EmfWriter &StretchDIBits(QRect dest, const QImage &image)
    {
        const QByteArray dib = PackedDIB(image);
        // 8 bytes of type and size and 18 fields of 4 bytes precede the bitmap; a field added or
        // removed changes this.
        constexpr int fixed = 80;
        MetafileFields body;
        body.I32(0)
            .I32(0)
            .I32(0)
            .I32(0)
            .I32(dest.x())
            .I32(dest.y())
            .I32(0)
            .I32(0)
            .I32(image.width())
            .I32(image.height());
        // Offset and size of the bitmap header, then of the pixels behind it, RGB colour use and
        // the plain copy operation.
        body.I32(fixed).I32(40).I32(fixed + 40).I32(dib.size() - 40).I32(0).I32(0x00CC0020);
        body.I32(dest.width()).I32(dest.height()).Raw(dib);
        return Record(81, body.Bytes());
    }

    // The header and the end record count as records too.
    int RecordCount() const { return FCount + 2; }

    QByteArray Bytes() const
    {
        // Frame in hundredths of a millimetre at 96 pixels per inch: 2540 / 96 per pixel.
        const auto mm = [](int pixels) { return static_cast<int64_t>(pixels) * 2540 / 96; };
        MetafileFields header;
        header.I32(1).I32(88);
        // The bounds include their last pixel, so right() and bottom() go in as they are; the
        // frame below takes the outer edge, and 100 pixels become 2645.
        header.I32(FFrame.left()).I32(FFrame.top()).I32(FFrame.right()).I32(FFrame.bottom());
        header.I32(mm(FFrame.left())).I32(mm(FFrame.top())).I32(mm(FFrame.right() + 1)).I32(mm(FFrame.bottom() + 1));
        const int64_t size = 88 + FRecords.size() + 20;
        // The handle count is a fixed 16 whatever is created; slot 0 is reserved, so handles 1 to
        // 15 fit.
        header.I32(0x464D4520).I32(0x10000).I32(size).I32(FCount + 2).I16(16).I16(0).I32(0).I32(0).I32(0);
        // 960 pixels over 254 millimetres, which is 10 inches, make the 96 pixels per inch.
        header.I32(960).I32(960).I32(254).I32(254);
        MetafileFields end;
        end.I32(14).I32(20).I32(0).I32(16).I32(20);
        return header.Bytes() + FRecords + end.Bytes();
    }

private:
    QRect FFrame;
    QByteArray FRecords;
    int FCount = 0;
};

// A Windows metafile with its placeable header: box (logical units, inch of them to the inch), then the
// records added.
class WmfWriter
{
public:
    WmfWriter(QRect box, int inch) : FBox(box), FInch(inch) {}

    WmfWriter &Record(uint16_t function, std::initializer_list<int> words)
    {
        MetafileFields record;
        // Sizes are in 16-bit words and include 3 for the size and function themselves, so one
        // parameter gives 4.
        record.I32(3 + static_cast<int64_t>(words.size())).I16(function);
        for (int word : words)
            record.I16(word);
        FRecords += record.Bytes();
        // A low byte of 0xF7 or more marks the functions that create objects, such as 0x02FA;
        // DeleteObject's 0x01F0 is not counted and does not lower the total.
        FObjects += (function & 0xFF) >= 0xF7 ? 1 : 0;
        return *this;
    }
    WmfWriter &RecordBytes(uint16_t function, const QByteArray &params)
    {
        MetafileFields record;
        // The parameters must have an even length, as the size is counted in words; callers add
        // the filler byte.
        record.I32(3 + params.size() / 2).I16(function).Raw(params);
        FRecords += record.Bytes();
        FObjects += (function & 0xFF) >= 0xF7 ? 1 : 0;
        return *this;
    }

    WmfWriter &SetMapMode(int mode) { return Record(0x0103, {mode}); }
    // Parameters are stored last to first, so y precedes x here and Rectangle starts with its
    // bottom.
    WmfWriter &SetWindowOrg(int x, int y) { return Record(0x020B, {y, x}); }
    WmfWriter &SetWindowExt(int cx, int cy) { return Record(0x020C, {cy, cx}); }
    WmfWriter &CreatePen(int style, int width, QRgb rgb)
    {
        const uint32_t ref = ColorRef(rgb);
        return Record(0x02FA, {style, width, 0, static_cast<int>(ref & 0xFFFF), static_cast<int>(ref >> 16)});
    }
    WmfWriter &CreateBrush(QRgb rgb, int style = 0, int hatch = 0)
    {
        const uint32_t ref = ColorRef(rgb);
        return Record(0x02FC, {style, static_cast<int>(ref & 0xFFFF), static_cast<int>(ref >> 16), hatch});
    }
    // A font (CREATEFONTINDIRECT) of that height, face and character set, turned by escapement.
    WmfWriter &CreateFont(int height, const QString &face, int escapement = 0, int charSet = 0)
    {
        MetafileFields params;
        // The shift puts the character set in the high byte of the word it shares with strikeout.
        params.I16(height).I16(0).I16(escapement).I16(escapement).I16(400).I16(0).I16(charSet << 8).I16(0).I16(0);
        // At most 31 characters and the ending zero; "Symbol" makes 7 bytes and gets a second zero
        // to fill the word.
        QByteArray name = face.toLatin1().left(31);
        name.append('\0');
        if (name.size() % 2)
            name.append('\0');
        return RecordBytes(0x02FB, params.Raw(name).Bytes());
    }
    // TEXTOUT of 8-bit text at a reference point.
    WmfWriter &TextOut(QPoint at, const QByteArray &text)
    {
        MetafileFields params;
        // The count is the true length without the filler byte: "abc" gives 3 but takes 4 bytes.
        params.I16(static_cast<int>(text.size())).Raw(text);
        if (text.size() % 2)
            params.Raw(QByteArray(1, '\0'));
        return RecordBytes(0x0521, params.I16(at.y()).I16(at.x()).Bytes());
    }
    WmfWriter &SetTextAlign(int align) { return Record(0x012E, {align}); }
    WmfWriter &SetBkMode(int mode) { return Record(0x0102, {mode}); }
    // The size of the object table the header declares, instead of the number of objects made.
    WmfWriter &DeclareObjects(int count)
    {
        FDeclaredObjects = count;
        return *this;
    }
    // Unlike enhanced handles, the index is not written when an object is created: a player gives
    // each new object the lowest free slot, starting at 0.
    WmfWriter &SelectObject(int index) { return Record(0x012D, {index}); }
    WmfWriter &DeleteObject(int index) { return Record(0x01F0, {index}); }
    WmfWriter &Rectangle(QRect r) { return Record(0x041B, {r.bottom() + 1, r.right() + 1, r.top(), r.left()}); }
    WmfWriter &Polyline(std::initializer_list<QPoint> points)
    {
        MetafileFields params;
        // Points are the exception to the reversed order: x comes before y.
        params.I16(static_cast<int>(points.size()));
        for (QPoint p : points)
            params.I16(p.x()).I16(p.y());
        return RecordBytes(0x0325, params.Bytes());
    }

    // The records alone, as RTF carries them.
    QByteArray Records() const
    {
        MetafileFields end;
        end.I32(3).I16(0);
        const QByteArray body = FRecords + end.Bytes();
        MetafileFields header;
        // The file size is in words too and counts this 18-byte header: without added records, (18
        // + 6) / 2 = 12.
        header.I16(1).I16(9).I16(0x0300).I32((18 + body.size()) / 2);
        // A declared 0 is kept as well, since only an unset value falls back to the counted
        // objects.
        header.I16(FDeclaredObjects.value_or(FObjects)).I32(0).I16(0);
        return header.Bytes() + body;
    }
    QByteArray Bytes() const
    {
        MetafileFields placeable;
        placeable.I32(0x9AC6CDD7).I16(0).I16(FBox.left()).I16(FBox.top()).I16(FBox.right() + 1).I16(FBox.bottom() + 1);
        placeable.I16(FInch).I32(0);
        QByteArray header = placeable.Bytes();
        uint16_t checksum = 0;
        // The checksum is the XOR of the ten words before it, so those 20 bytes have to be
        // complete first.
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<uint16_t>(header.constData() + 2 * i);
        MetafileFields sum;
        sum.I16(checksum);
        return header + sum.Bytes() + Records();
    }

private:
    QRect FBox;
    int FInch;
    QByteArray FRecords;
    int FObjects = 0;
    std::optional<int> FDeclaredObjects;
};

} // namespace bv::testing
