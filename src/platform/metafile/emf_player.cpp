// Plays enhanced (32-bit) metafiles.
#include "platform/dib_image.h"
#include "platform/metafile/metafile_decoding.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <map>

namespace bv::platform {

namespace {

// Set in an object index, this bit selects one of the system's built-in objects instead of an
// entry of the metafile's own table.
constexpr uint32_t StockObject = 0x80000000;
constexpr uint32_t MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4;

// What playing needs from the header record: the picture's extent, the resolution of the device it
// was made for and the size of the object table.
struct Header
{
    QRectF Frame; // in the reference device's pixels
    QSizeF PixelsPerMM;
    // Counts entry 0 as well, so created objects have indices from 1 to ObjectCount - 1.
    int ObjectCount = 0;
};

// Gives nothing when the record is too short, has another type or signature, or describes a
// picture without area. Offsets count from the record's start, whose first eight bytes are its
// type and size.
std::optional<Header> ReadHeader(const MetafileRecord &r)
{
    // 88 bytes reach to the end of the device's height in millimetres at offset 84, the last field
    // read here.
    if (!r.Has(0, 88) || r.U32(0) != EMR_HEADER || r.U32(40) != EnhancedMetafileSignature)
        return std::nullopt;
    Header header;
    const double deviceWidth = r.I32(72);
    const double deviceHeight = r.I32(76);
    const double mmWidth = r.I32(80);
    const double mmHeight = r.I32(84);
    // The device's size in pixels over its size in millimetres: 1920 pixels on 480 mm give 4 per
    // millimetre. If one of the four numbers is zero or negative, 96 pixels per inch are assumed.
    header.PixelsPerMM = deviceWidth > 0 && deviceHeight > 0 && mmWidth > 0 && mmHeight > 0
                             ? QSizeF(deviceWidth / mmWidth, deviceHeight / mmHeight)
                             : QSizeF(96 / 25.4, 96 / 25.4);
    // The frame is in hundredths of a millimetre; the bounds (in device pixels) stand in for an empty one.
    const QRectF frame(QPointF(r.I32(24), r.I32(28)), QPointF(r.I32(32), r.I32(36)));
    // The bounds used in the other branch include their last pixel, so 1 is added to the right and
    // the bottom: 0 to 99 is 100 pixels wide.
    if (frame.width() > 0 && frame.height() > 0) {
        // At 4 pixels per millimetre a unit is 0.04 pixels: an edge at 2540 lies at 101.6 and is
        // rounded to 102 below.
        const double perUnitX = header.PixelsPerMM.width() / 100;
        const double perUnitY = header.PixelsPerMM.height() / 100;
        const QRectF exact(QPointF(frame.left() * perUnitX, frame.top() * perUnitY),
                           QPointF(frame.right() * perUnitX, frame.bottom() * perUnitY));
        // The edges go back to the whole pixels of the reference device the program had them in before it
        // wrote them in the coarser unit: a picture drawn at its own size puts whole pixels on whole pixels.
        const QRectF whole(QPointF(std::round(exact.left()), std::round(exact.top())),
                           QPointF(std::round(exact.right()), std::round(exact.bottom())));
        // A frame less than a pixel across can round to no width at all; the unrounded one is kept
        // then.
        header.Frame = whole.isEmpty() ? exact : whole;
    } else
        header.Frame = QRectF(QPointF(r.I32(8), r.I32(12)), QPointF(r.I32(16) + 1.0, r.I32(20) + 1.0));
    // Bounds of 0, 0, -1, -1 come out zero wide and are refused here, because PlayEnhancedMetafile
    // divides by the frame's width and height.
    if (!(header.Frame.width() > 0 && header.Frame.height() > 0))
        return std::nullopt;
    header.ObjectCount = r.U16(56);
    return header;
}

// The graphics mode a text record was made in (both text records keep it after their bounds).
int TextGraphicsMode(const MetafileRecord &r)
{
    // Any value but GM_ADVANCED counts as the compatible mode.
    return r.U32(24) == MetafileDeviceContext::GM_ADVANCED ? MetafileDeviceContext::GM_ADVANCED
                                                           : MetafileDeviceContext::GM_COMPATIBLE;
}

// Reads six floats in the order QTransform takes them. Infinite, NaN or huge values throw before
// anything is returned, so they never reach the device context's world transform, and the record
// is skipped.
QTransform ReadTransform(const MetafileRecord &r, qsizetype at)
{
    const QTransform transform(r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16), r.F32(at + 20));
    const double values[] = {transform.m11(), transform.m12(), transform.m21(),
                             transform.m22(), transform.dx(),  transform.dy()};
    for (double value : values)
        if (!std::isfinite(value) || std::abs(value) > 1e9)
            throw DamagedMetafileRecord();
    return transform;
}

// A region's rectangles (RGNDATA: a 32-byte header with the count, then the rectangles).
QPainterPath ReadRegion(const MetafileRecord &r, qsizetype at, uint32_t size)
{
    QPainterPath region;
    // Under the winding rule overlapping rectangles join into one area; the odd-even rule would
    // leave a hole where two of them overlap.
    region.setFillRule(Qt::WindingFill);
    if (size < 32)
        return region;
    const uint32_t count = r.U32(at + 8);
    // The count comes from the record, so the whole run of 16-byte rectangles is checked before
    // the first is read.
    r.Require(at + 32, count, 16);
    for (uint32_t i = 0; i < count; ++i) {
        const qsizetype rect = at + 32 + 16 * qsizetype{i};
        // Normalizing makes all rectangles wind the same way, so that overlaps add up instead of
        // cancelling out.
        region.addRect(
            QRectF(QPointF(r.I32(rect), r.I32(rect + 4)), QPointF(r.I32(rect + 8), r.I32(rect + 12))).normalized());
    }
    return region;
}

// Plays one record at a time on the canvas. Between records it keeps the objects the metafile has
// created, while the drawing state lives in the canvas's device context. State records change what
// later drawing records use, so records must be played in file order.
class EnhancedMetafilePlayer
{
public:
    EnhancedMetafilePlayer(MetafileCanvas &canvas, int objectCount) : FCanvas(canvas), FObjectCount(objectCount) {}

    void Play(const MetafileRecord &r, uint32_t type);

private:
    static QPointF Point(const MetafileRecord &r, qsizetype at) { return QPointF(r.I32(at), r.I32(at + 4)); }
    // The two corners as stored, without normalizing: width or height may be negative.
    static QRectF Rect(const MetafileRecord &r, qsizetype at) { return QRectF(Point(r, at), Point(r, at + 8)); }
    // count points of 32-bit (wide) or 16-bit coordinates from at.
    static QPolygonF Points(const MetafileRecord &r, qsizetype at, uint64_t count, bool wide)
    {
        const qsizetype size = wide ? 8 : 4;
        // Has to come before reserve, since count is whatever the record claims.
        r.Require(at, count, size);
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(count));
        for (uint64_t i = 0; i < count; ++i) {
            const qsizetype p = at + size * static_cast<qsizetype>(i);
            points.append(wide ? Point(r, p) : QPointF(r.I16(p), r.I16(p + 2)));
        }
        return points;
    }
    static QList<QPolygonF> PolyPoints(const MetafileRecord &r, bool wide);
    // A bitmap given by offsets from the record's start; a null image when there is none or it is damaged.
    QImage RecordBitmap(const MetafileRecord &r, qsizetype at, QByteArrayView *info = nullptr);

    void Poly(const MetafileRecord &r, uint32_t type);
    void PolyDraw(const MetafileRecord &r, bool wide);
    void Object(uint32_t index, MetafileObject object);
    void SelectObject(uint32_t index);
    void CreateFont(const MetafileRecord &r);
    void ExtCreatePen(const MetafileRecord &r);
    void ExtTextOut(const MetafileRecord &r, bool wide);
    void SmallTextOut(const MetafileRecord &r);
    void Bitmap(const MetafileRecord &r, uint32_t type);
    void GradientFill(const MetafileRecord &r);

    MetafileCanvas &FCanvas;
    int FObjectCount;
    // Keyed by the metafile's own index. A map takes no memory for indices that are declared but
    // never filled.
    std::map<uint32_t, MetafileObject> FObjects;
};

// Reads several point lists: their number at 24, the length of each from 32 on, then the points of
// all lists back to back. With two lists of 3 and 4 small points, the points start at 32 + 8 = 40
// and the second list at 40 + 12 = 52.
QList<QPolygonF> EnhancedMetafilePlayer::PolyPoints(const MetafileRecord &r, bool wide)
{
    const uint32_t count = r.U32(24);
    r.Require(32, count, 4);
    QList<QPolygonF> polygons;
    qsizetype at = 32 + 4 * qsizetype{count};
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t points = r.U32(32 + 4 * qsizetype{i});
        polygons.append(Points(r, at, points, wide));
        at += (wide ? 8 : 4) * qsizetype{points};
    }
    return polygons;
}

// At `at` stand four numbers: offset and size of the bitmap's header, then offset and size of its
// pixels. Through info a caller also gets the header bytes, as a view that does not own them.
QImage EnhancedMetafilePlayer::RecordBitmap(const MetafileRecord &r, qsizetype at, QByteArrayView *info)
{
    const uint32_t infoOffset = r.U32(at);
    const uint32_t infoSize = r.U32(at + 4);
    const uint32_t bitsOffset = r.U32(at + 8);
    const uint32_t bitsSize = r.U32(at + 12);
    // A header size of zero means the record has no bitmap; info is left as the caller set it.
    if (infoSize == 0)
        return {};
    const QByteArrayView header = r.Bytes(infoOffset, infoSize);
    if (info)
        *info = header;
    // Decoding is handed the same work counter that PlayEnhancedMetafile looks at after a record.
    return DecodedDIB(header, r.Bytes(bitsOffset, bitsSize), FCanvas.Work());
}

void EnhancedMetafilePlayer::Poly(const MetafileRecord &r, uint32_t type)
{
    const bool wide = type < EMR_POLYBEZIER16;
    // The 16-bit types follow each other in the same order as the wide ones, so the distance from
    // the first finds the wide twin: EMR_POLYGON16 is 86, and 86 - 85 + 2 = 3 is EMR_POLYGON. One
    // switch then serves both, with wide choosing how the points are read.
    switch (wide ? type : type - EMR_POLYBEZIER16 + EMR_POLYBEZIER) {
    case EMR_POLYBEZIER:
        FCanvas.PolyBezier(Points(r, 28, r.U32(24), wide));
        break;
    case EMR_POLYGON:
        FCanvas.Polygon(Points(r, 28, r.U32(24), wide));
        break;
    case EMR_POLYLINE:
        FCanvas.Polyline(Points(r, 28, r.U32(24), wide));
        break;
    case EMR_POLYBEZIERTO:
        FCanvas.PolyBezierTo(Points(r, 28, r.U32(24), wide));
        break;
    case EMR_POLYLINETO:
        FCanvas.PolylineTo(Points(r, 28, r.U32(24), wide));
        break;
    case EMR_POLYPOLYLINE:
        FCanvas.PolyPolyline(PolyPoints(r, wide));
        break;
    case EMR_POLYPOLYGON:
        FCanvas.PolyPolygon(PolyPoints(r, wide));
        break;
    default:
        break;
    }
}

// Replays a list in which each point has a type byte of its own. The bytes stand after the last
// point, so where they begin depends on the count and the point size.
void EnhancedMetafilePlayer::PolyDraw(const MetafileRecord &r, bool wide)
{
    constexpr uint8_t PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6;
    const uint32_t count = r.U32(24);
    const QPolygonF points = Points(r, 28, count, wide);
    const qsizetype typesAt = 28 + (wide ? 8 : 4) * qsizetype{count};
    r.Require(typesAt, count, 1);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t kind = r.Get<uint8_t>(typesAt + i);
        // PT_MOVETO is 6, the line and curve bits together. It must be tested first and as a
        // whole, since a plain kind & PT_MOVETO would also be true for a line or a curve.
        if ((kind & PT_MOVETO) == PT_MOVETO) {
            FCanvas.MoveTo(points[i]);
        } else if (kind & PT_BEZIERTO) {
            // A curve needs three points. With 5 points and i at 3 only two are left, and the rest
            // of the list is dropped.
            if (i + 2 >= count)
                break;
            FCanvas.PolyBezierTo(QPolygonF{points[i], points[i + 1], points[i + 2]});
            // The loop's own increment adds the third step.
            i += 2;
        } else if (kind & PT_LINETO) {
            FCanvas.LineTo(points[i]);
        }
        if (kind & PT_CLOSEFIGURE)
            FCanvas.CloseFigure();
    }
}

void EnhancedMetafilePlayer::Object(uint32_t index, MetafileObject object)
{
    // Index 0 stands for the metafile itself; an index beyond the table the header declares is damaged.
    if (index == 0 || index >= static_cast<uint32_t>(FObjectCount))
        return;
    // Creating at an index already in use replaces the object there. A copy selected earlier stays
    // in the device context unchanged.
    FObjects[index] = std::move(object);
}

// Copies an object into the device context, so that deleting or replacing the table entry later
// leaves the selected pen, brush or font in force. An index without an object changes nothing.
void EnhancedMetafilePlayer::SelectObject(uint32_t index)
{
    MetafileDeviceContext &dc = FCanvas.DC();
    if (index & StockObject) {
        // The stock objects: brushes white to black and hollow, pens white, black and none, and fonts.
        static constexpr int brushGreys[] = {0xFF, 0xC0, 0x80, 0x40, 0x00};
        // Indexed by stock number: 0x80000001 without its top bit is 1, the grey 0xC0.
        const uint32_t stock = index & ~StockObject;
        if (stock < std::size(brushGreys)) {
            // Starting from a fresh brush drops the style, hatch or pattern of the one selected
            // before.
            dc.Brush = MetafileBrush();
            dc.Brush.Color = QColor(brushGreys[stock], brushGreys[stock], brushGreys[stock]);
        } else if (stock == 5) {
            dc.Brush.Style = MetafileBrush::BS_NULL;
        } else if (stock == 6 || stock == 7) {
            dc.Pen = MetafilePen();
            dc.Pen.Color = stock == 6 ? Qt::white : Qt::black;
        } else if (stock == 8) {
            dc.Pen.Style = MetafilePen::PS_NULL;
        } else if (stock >= 10 && stock <= 17 && stock != 15) {
            // Numbers 10 to 17 are fonts except 15, which is the stock palette. The fonts all give
            // the same default font here.
            dc.Font = MetafileFont();
        }
        return;
    }
    const auto found = FObjects.find(index);
    if (found == FObjects.end())
        return;
    switch (found->second.Type) {
    case MetafileObject::Kind::Pen:
        dc.Pen = found->second.Pen;
        break;
    case MetafileObject::Kind::Brush:
        dc.Brush = found->second.Brush;
        break;
    case MetafileObject::Kind::Font:
        dc.Font = found->second.Font;
        break;
    default:
        break;
    }
}

// Reads the logical font that starts at offset 12, after the object's index at 8. Orientation,
// precision, quality and pitch are passed over.
void EnhancedMetafilePlayer::CreateFont(const MetafileRecord &r)
{
    MetafileObject object;
    object.Type = MetafileObject::Kind::Font;
    MetafileFont &font = object.Font;
    font.Height = r.I32(12);
    font.Width = r.I32(16);
    font.Escapement = r.I32(20);
    font.Weight = r.I32(28);
    font.Italic = r.Get<uint8_t>(32) != 0;
    font.Underline = r.Get<uint8_t>(33) != 0;
    font.StrikeOut = r.Get<uint8_t>(34) != 0;
    font.CharSet = r.Get<uint8_t>(35);
    // The face name: up to 32 UTF-16 units, ended by a zero.
    const qsizetype units = std::clamp<qsizetype>((r.Size() - 40) / 2, 0, 32);
    // A record that ends early gives a shorter name: with 60 bytes, (60 - 40) / 2 = 10 units are
    // looked at. The lower clamp turns a negative length into an empty name.
    QString face;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = r.U16(40 + 2 * i);
        if (unit == 0)
            break;
        face.append(QChar(unit));
    }
    font.Face = face;
    Object(r.U32(8), std::move(object));
}

// Takes style, width, brush style and colour from the record; a pattern bitmap or dash lengths of
// the pen's own are not read.
void EnhancedMetafilePlayer::ExtCreatePen(const MetafileRecord &r)
{
    MetafileObject object;
    object.Type = MetafileObject::Kind::Pen;
    object.Pen.Style = r.U32(28);
    object.Pen.Width = r.U32(32);
    const uint32_t brushStyle = r.U32(36);
    object.Pen.Color = ColorFromRef(r.U32(40));
    // A pen with a hollow brush leaves no mark, which the style has to say as PS_NULL. Only the
    // line style is exchanged; bits outside PS_STYLE_MASK stay, so the test for a geometric pen
    // below still works.
    if (brushStyle == MetafileBrush::BS_NULL)
        object.Pen.Style = (object.Pen.Style & ~MetafilePen::PS_STYLE_MASK) | MetafilePen::PS_NULL;
    // A cosmetic pen is one pixel wide whatever width it states.
    if (!(object.Pen.Style & MetafilePen::PS_GEOMETRIC))
        object.Pen.Width = 0;
    Object(r.U32(8), std::move(object));
}

// The byte and the UTF-16 record share one layout; wide only chooses how the characters are read.
// The offsets of the string and the advances count from the start of the record.
void EnhancedMetafilePlayer::ExtTextOut(const MetafileRecord &r, bool wide)
{
    // The text record: reference point, character count, string offset, options, rectangle, advances.
    const QPointF reference = Point(r, 36);
    const uint32_t count = r.U32(44);
    const uint32_t stringAt = r.U32(48);
    const uint32_t options = r.U32(52);
    const QRectF rect = Rect(r, 56);
    const uint32_t advancesAt = r.U32(72);
    if (options & ETO_GLYPH_INDEX)
        return; // glyph numbers of a font of another system: no characters to draw
    QString text;
    if (wide) {
        r.Require(stringAt, count, 2);
        text.reserve(static_cast<qsizetype>(count));
        for (uint32_t i = 0; i < count; ++i)
            text.append(QChar(r.U16(stringAt + 2 * qsizetype{i})));
    } else {
        // Byte text is decoded with the font selected at this moment, so the result depends on the
        // select records played before.
        text = DecodeMetafileText(r.Bytes(stringAt, count), FCanvas.DC().Font);
    }
    std::vector<double> advances;
    // With ETO_PDY each character has a pair of advances, x and y, in 8 bytes. Only the x of a
    // pair is used.
    const qsizetype step = (options & ETO_PDY) ? 8 : 4;
    // Advances are taken only if there is one for each character of the decoded text. Four bytes
    // of a double-byte character set may decode to two characters, and four advances would not
    // line up with them; the list then stays empty.
    if (advancesAt != 0 && count > 0 && r.Has(advancesAt, step * qsizetype{count}) && text.size() == count) {
        advances.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            advances[i] = r.I32(advancesAt + step * qsizetype{i});
    }
    // The record always has a rectangle, but it counts only when it is to be filled or clipped to.
    const std::optional<QRectF> clip =
        (options & (ETO_OPAQUE | ETO_CLIPPED)) ? std::optional<QRectF>(rect) : std::nullopt;
    // Set before the text is drawn, and left in force for the records that follow.
    FCanvas.DC().GraphicsMode = TextGraphicsMode(r);
    FCanvas.Text(reference, text, advances, options, clip);
}

void EnhancedMetafilePlayer::SmallTextOut(const MetafileRecord &r)
{
    // Reference point, character count, options, graphics mode and scales, a rectangle unless the options
    // leave it out, then the characters: bytes or UTF-16 units.
    const QPointF reference = Point(r, 8);
    const uint32_t count = r.U32(16);
    const uint32_t options = r.U32(20);
    std::optional<QRectF> rect;
    // The fixed part ends at 36, after the two scales at 28 and 32. If a rectangle follows, the
    // characters start at 36 + 16 = 52, otherwise right here.
    qsizetype at = 36;
    if (!(options & ETO_NO_RECT)) {
        rect = Rect(r, at);
        at += 16;
    }
    if (options & ETO_GLYPH_INDEX)
        return;
    QString text;
    if (options & ETO_SMALL_CHARS) {
        text = DecodeMetafileText(r.Bytes(at, count), FCanvas.DC().Font);
    } else {
        r.Require(at, count, 2);
        for (uint32_t i = 0; i < count; ++i)
            text.append(QChar(r.U16(at + 2 * qsizetype{i})));
    }
    FCanvas.DC().GraphicsMode = TextGraphicsMode(r);
    // This record type stores no advances, hence the empty list.
    FCanvas.Text(reference, text, {}, options, rect);
}

void EnhancedMetafilePlayer::GradientFill(const MetafileRecord &r)
{
    constexpr uint32_t GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1, GRADIENT_FILL_TRIANGLE = 2;
    // The vertices (position and 16-bit colour channels), then the rectangles or triangles naming them.
    const uint32_t vertexCount = r.U32(24);
    const uint32_t shapeCount = r.U32(28);
    const uint32_t mode = r.U32(32);
    // Vertices are 16 bytes each: two 32-bit coordinates and four 16-bit channels, the last of
    // which is not read.
    r.Require(36, vertexCount, 16);
    // Returns a vertex's position and hands its colour out through the second parameter. An index
    // past the list throws, which ends the whole record; shapes painted before that one are not
    // taken back.
    const auto vertex = [&](uint32_t index, QColor &colour) {
        if (index >= vertexCount)
            throw DamagedMetafileRecord();
        const qsizetype at = 36 + 16 * qsizetype{index};
        // The high byte of a 16-bit channel is its 8-bit value: 0xFF00 gives 255.
        colour = QColor(r.U16(at + 8) >> 8, r.U16(at + 10) >> 8, r.U16(at + 12) >> 8);
        return Point(r, at);
    };
    const qsizetype shapesAt = 36 + 16 * qsizetype{vertexCount};
    // Three 4-byte indices name a triangle, two name the opposite corners of a rectangle.
    const qsizetype shapeSize = mode == GRADIENT_FILL_TRIANGLE ? 12 : 8;
    r.Require(shapesAt, shapeCount, shapeSize);
    for (uint32_t i = 0; i < shapeCount; ++i) {
        const qsizetype at = shapesAt + shapeSize * qsizetype{i};
        QColor first, second, third;
        const QPointF a = vertex(r.U32(at), first);
        const QPointF b = vertex(r.U32(at + 4), second);
        QPainterPath shape;
        if (mode == GRADIENT_FILL_TRIANGLE) {
            const QPointF c = vertex(r.U32(at + 8), third);
            FCanvas.ShadeTriangle({a, b, c}, {first, second, third});
        } else if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
            const QRectF box = QRectF(a, b).normalized();
            shape.addRect(box);
            // The shading runs along the top edge for a horizontal fill and down the left edge for
            // a vertical one; across that direction the colour stays the same.
            QLinearGradient gradient(box.topLeft(), mode == GRADIENT_FILL_RECT_H ? box.topRight() : box.bottomLeft());
            gradient.setColorAt(0, first);
            gradient.setColorAt(1, second);
            FCanvas.FillLogical(shape, gradient);
        }
    }
}

void EnhancedMetafilePlayer::Bitmap(const MetafileRecord &r, uint32_t type)
{
    QByteArrayView info;
    switch (type) {
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: {
        // The five records agree up to offset 100. From there a stretched, blended or transparent
        // copy has the size of its source, and a masked copy the position and then the bitmap of
        // its mask.
        const QRectF dest(Point(r, 24), QSizeF(r.I32(32), r.I32(36)));
        // The raster operation; a blend's constant opacity, or the colour a transparent copy leaves out.
        const uint32_t operation = r.U32(40);
        // In the other three records the word at 40 is no plain raster operation, so they are
        // taken as source copies.
        const uint32_t rop = type == EMR_BITBLT || type == EMR_STRETCHBLT ? operation : SRCCOPY;
        QImage image = RecordBitmap(r, 84);
        // A plain pattern fill is recorded as a bit copy without a bitmap, so a missing image
        // leads to PatBlt.
        if (image.isNull()) {
            FCanvas.PatBlt(dest, rop);
            break;
        }
        if (type == EMR_TRANSPARENTBLT)
            image = WithoutColour(image, ColorFromRef(operation).rgb());
        // The opacity is the third byte of the blend word: 0x00800000 gives 0x80, and 128 / 255 is
        // about one half.
        const qreal opacity = type == EMR_ALPHABLEND ? ((operation >> 16) & 0xFF) / 255.0 : 1;
        // The source rectangle: the destination's size for a plain copy or a masked one, its own size for
        // the others.
        const QPointF sourceAt = Point(r, 44);
        const QSizeF sourceSize =
            type == EMR_BITBLT || type == EMR_MASKBLT ? dest.size() : QSizeF(r.I32(100), r.I32(104));
        const QRectF source(sourceAt, sourceSize);
        if (type == EMR_MASKBLT) {
            // The word at 40 is passed on whole, for it holds the operations for both states of
            // the mask. If the record has no mask bitmap, a null image goes along.
            FCanvas.DrawMaskedImage(dest, image, source, RecordBitmap(r, 112), Point(r, 100), operation);
            break;
        }
        FCanvas.DrawImage(dest, image, source, rop, opacity);
        break;
    }
    case EMR_STRETCHDIBITS: {
        // The header bytes are wanted here as well, because DIBSourceRect works from them to place
        // the source rectangle in the decoded image.
        const QImage image = RecordBitmap(r, 48, &info);
        const QRectF dest(Point(r, 24), QSizeF(r.I32(72), r.I32(76)));
        if (image.isNull()) {
            FCanvas.PatBlt(dest, r.U32(68));
            break;
        }
        const QRectF source(Point(r, 32), QSizeF(r.I32(40), r.I32(44)));
        FCanvas.DrawImage(dest, image, DIBSourceRect(info, image, source), r.U32(68));
        break;
    }
    case EMR_SETDIBITSTODEVICE: {
        const QImage image = RecordBitmap(r, 48, &info);
        // This record has no raster operation to fall back on, so without an image nothing is
        // drawn.
        if (image.isNull())
            break;
        // One size serves both source and destination, as this record copies without stretching.
        const QSizeF size(r.I32(40), r.I32(44));
        FCanvas.DrawImage(QRectF(Point(r, 24), size), image, DIBSourceRect(info, image, QRectF(Point(r, 32), size)),
                          SRCCOPY);
        break;
    }
    default:
        break;
    }
}

// Sends a record to its handling by type: state records write to the device context, object
// records change the table, and drawing records go to the canvas. If a case throws
// DamagedMetafileRecord, only this record ends, but what the case had changed by then stays
// changed.
void EnhancedMetafilePlayer::Play(const MetafileRecord &r, uint32_t type)
{
    MetafileDeviceContext &dc = FCanvas.DC();
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        Poly(r, type);
        break;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
        PolyDraw(r, type == EMR_POLYDRAW);
        break;
    case EMR_SETWINDOWEXTEX:
        dc.WindowExt = QSizeF(r.I32(8), r.I32(12));
        break;
    case EMR_SETWINDOWORGEX:
        dc.WindowOrg = Point(r, 8);
        break;
    case EMR_SETVIEWPORTEXTEX:
        dc.ViewportExt = QSizeF(r.I32(8), r.I32(12));
        break;
    case EMR_SETVIEWPORTORGEX:
        dc.ViewportOrg = Point(r, 8);
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        // x numerator, x denominator, y numerator, y denominator.
        if (r.I32(12) == 0 || r.I32(20) == 0)
            break;
        QSizeF &extent = type == EMR_SCALEWINDOWEXTEX ? dc.WindowExt : dc.ViewportExt;
        // Worked out in floating point, so repeated scaling loses no fractions to whole numbers:
        // 25 * 1 / 2 is 12.5. A zero denominator left the extent alone above.
        extent = QSizeF(extent.width() * r.I32(8) / r.I32(12), extent.height() * r.I32(16) / r.I32(20));
        break;
    }
    case EMR_SETPIXELV:
        FCanvas.SetPixel(Point(r, 8), ColorFromRef(r.U32(16)));
        break;
    case EMR_SETMAPMODE:
        dc.MapMode = static_cast<int>(r.U32(8));
        break;
    case EMR_SETBKMODE:
        dc.BkMode = static_cast<int>(r.U32(8));
        break;
    case EMR_SETPOLYFILLMODE:
        dc.PolyFillMode = static_cast<int>(r.U32(8));
        break;
    case EMR_SETROP2:
        dc.Rop2 = r.U32(8);
        break;
    case EMR_SETSTRETCHBLTMODE:
        dc.StretchMode = static_cast<int>(r.U32(8));
        break;
    case EMR_SETTEXTALIGN:
        dc.TextAlign = r.U32(8);
        break;
    case EMR_SETTEXTCOLOR:
        dc.TextColor = ColorFromRef(r.U32(8));
        break;
    case EMR_SETBKCOLOR:
        dc.BkColor = ColorFromRef(r.U32(8));
        break;
    case EMR_SETARCDIRECTION:
        dc.ArcDirection = static_cast<int>(r.U32(8));
        break;
    case EMR_SETMITERLIMIT:
        // Held between 1 and 100: a stored 0 gives 1, a stored 5000 gives 100.
        dc.MiterLimit = std::clamp<double>(r.U32(8), 1, 100);
        break;
    case EMR_OFFSETCLIPRGN:
        FCanvas.OffsetClip(Point(r, 8));
        break;
    case EMR_MOVETOEX:
        FCanvas.MoveTo(Point(r, 8));
        break;
    case EMR_LINETO:
        FCanvas.LineTo(Point(r, 8));
        break;
    case EMR_EXCLUDECLIPRECT:
        FCanvas.ExcludeClipRect(Rect(r, 8));
        break;
    case EMR_INTERSECTCLIPRECT:
        FCanvas.IntersectClipRect(Rect(r, 8));
        break;
    case EMR_SAVEDC:
        FCanvas.SaveDC();
        break;
    case EMR_RESTOREDC:
        // Signed, because a negative number counts back from the latest save: -1 is the last one.
        FCanvas.RestoreDC(r.I32(8));
        break;
    case EMR_SETWORLDTRANSFORM:
        // Read before the mode is set, so that a damaged transform leaves both as they were.
        dc.World = ReadTransform(r, 8);
        // Only the advanced graphics mode lets a program set a world transform: the records after it were
        // made in that mode (until a text record says otherwise).
        dc.GraphicsMode = MetafileDeviceContext::GM_ADVANCED;
        break;
    case EMR_MODIFYWORLDTRANSFORM: {
        dc.GraphicsMode = MetafileDeviceContext::GM_ADVANCED;
        const uint32_t mode = r.U32(32);
        // The left factor of a product is applied first. With a present shift by 10, a new scale
        // by 2 multiplied from the left takes 1 to 1 * 2 + 10 = 12, and from the right to (1 + 10)
        // * 2 = 22. The identity mode does not read the transform in the record, and an unknown
        // mode keeps the present one.
        if (mode == MWT_IDENTITY)
            dc.World = QTransform();
        else if (mode == MWT_LEFTMULTIPLY)
            dc.World = ReadTransform(r, 8) * dc.World;
        else if (mode == MWT_RIGHTMULTIPLY)
            dc.World = dc.World * ReadTransform(r, 8);
        else if (mode == MWT_SET)
            dc.World = ReadTransform(r, 8);
        break;
    }
    case EMR_SELECTOBJECT:
        SelectObject(r.U32(8));
        break;
    case EMR_DELETEOBJECT:
        // Only the table entry goes, since a selected object is a copy. Erasing an index that is
        // not there does nothing.
        FObjects.erase(r.U32(8));
        break;
    case EMR_CREATEPEN: {
        MetafileObject object;
        object.Type = MetafileObject::Kind::Pen;
        object.Pen.Style = r.U32(12);
        // The width is stored as a point of which only x counts, so the colour follows at 24 and
        // not at 20.
        object.Pen.Width = r.I32(16);
        object.Pen.Color = ColorFromRef(r.U32(24));
        Object(r.U32(8), std::move(object));
        break;
    }
    case EMR_EXTCREATEPEN:
        ExtCreatePen(r);
        break;
    case EMR_CREATEBRUSHINDIRECT: {
        MetafileObject object;
        object.Type = MetafileObject::Kind::Brush;
        object.Brush.Style = r.U32(12);
        object.Brush.Color = ColorFromRef(r.U32(16));
        object.Brush.Hatch = r.U32(20);
        // This record has no bitmap to take a pattern from, so styles other than hollow and
        // hatched are drawn solid.
        if (object.Brush.Style != MetafileBrush::BS_NULL && object.Brush.Style != MetafileBrush::BS_HATCHED)
            object.Brush.Style = MetafileBrush::BS_SOLID;
        Object(r.U32(8), std::move(object));
        break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
        MetafileObject object;
        object.Type = MetafileObject::Kind::Brush;
        // Both records have the same layout, and the style alone tells the two kinds of pattern
        // apart afterwards.
        object.Brush = PatternBrush(RecordBitmap(r, 16), type == EMR_CREATEMONOBRUSH ? MetafileBrush::BS_PATTERN
                                                                                     : MetafileBrush::BS_DIBPATTERNPT);
        Object(r.U32(8), std::move(object));
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW:
        CreateFont(r);
        break;
    case EMR_ANGLEARC:
        FCanvas.AngleArc(Point(r, 8), r.U32(16), r.F32(20), r.F32(24));
        break;
    case EMR_ELLIPSE:
        FCanvas.Ellipse(Rect(r, 8));
        break;
    case EMR_RECTANGLE:
        FCanvas.Rectangle(Rect(r, 8));
        break;
    case EMR_ROUNDRECT:
        FCanvas.RoundRect(Rect(r, 8), QSizeF(r.I32(24), r.I32(28)));
        break;
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: {
        const auto kind = type == EMR_ARC     ? MetafileCanvas::ArcKind::Arc
                          : type == EMR_ARCTO ? MetafileCanvas::ArcKind::ArcTo
                          : type == EMR_CHORD ? MetafileCanvas::ArcKind::Chord
                                              : MetafileCanvas::ArcKind::Pie;
        // After the box come two points; the rays from the box's centre through them mark where
        // the arc starts and ends.
        FCanvas.Arc(kind, Rect(r, 8), Point(r, 24), Point(r, 32));
        break;
    }
    case EMR_BEGINPATH:
        FCanvas.BeginPath();
        break;
    case EMR_ENDPATH:
        FCanvas.EndPath();
        break;
    case EMR_CLOSEFIGURE:
        FCanvas.CloseFigure();
        break;
    case EMR_FILLPATH:
        FCanvas.FillPath();
        break;
    case EMR_STROKEANDFILLPATH:
        FCanvas.StrokeAndFillPath();
        break;
    case EMR_STROKEPATH:
        FCanvas.StrokePath();
        break;
    case EMR_WIDENPATH:
        FCanvas.WidenPath();
        break;
    case EMR_SELECTCLIPPATH:
        FCanvas.SelectClipPath(static_cast<int>(r.U32(8)));
        break;
    case EMR_ABORTPATH:
        FCanvas.AbortPath();
        break;
    case EMR_FILLRGN:
    case EMR_FRAMERGN: {
        // The brush is taken straight from the table and the selected one stays as it is. An index
        // that is free or holds another kind of object draws nothing.
        const auto brush = FObjects.find(r.U32(28));
        if (brush == FObjects.end() || brush->second.Type != MetafileObject::Kind::Brush)
            break;
        // A frame record has the frame's width and height at 32, which moves its region data to
        // 40.
        const qsizetype at = type == EMR_FILLRGN ? 32 : 40;
        const QPainterPath region = ReadRegion(r, at, r.U32(24));
        if (type == EMR_FILLRGN)
            FCanvas.FillRegion(region, brush->second.Brush);
        else
            FCanvas.FrameRegion(region, brush->second.Brush, QSizeF(r.I32(32), r.I32(36)));
        break;
    }
    case EMR_PAINTRGN:
        FCanvas.FillRegion(ReadRegion(r, 28, r.U32(24)), dc.Brush);
        break;
    case EMR_INVERTRGN:
        FCanvas.InvertRegion(ReadRegion(r, 28, r.U32(24)));
        break;
    case EMR_EXTSELECTCLIPRGN: {
        const uint32_t size = r.U32(8);
        const int mode = static_cast<int>(r.U32(12));
        // Too small for a region header means that no region was given. Passing nullopt keeps this
        // apart from a region that is there but empty.
        if (size < 32)
            FCanvas.SelectClip(std::nullopt, mode);
        else
            FCanvas.SelectClip(ReadRegion(r, 16, size), mode);
        break;
    }
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        ExtTextOut(r, type == EMR_EXTTEXTOUTW);
        break;
    case EMR_SMALLTEXTOUT:
        SmallTextOut(r);
        break;
    case EMR_GRADIENTFILL:
        GradientFill(r);
        break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        Bitmap(r, type);
        break;
    default:
        // Comments (and the EMF+ records inside them), palettes, colour management and the rest change
        // nothing that is drawn here.
        break;
    }
}

} // namespace

// A quick test of type and signature, for which 44 bytes are enough. ReadHeader asks for more, so
// data accepted here can still turn out to be NotMetafile when played.
bool IsEnhancedMetafileData(QByteArrayView data)
{
    const MetafileRecord header(data);
    return header.Has(0, 44) && header.U32(0) == EMR_HEADER && header.U32(40) == EnhancedMetafileSignature;
}

// Plays the records one after another with the header's frame stretched to fill target, whatever
// the proportions. The result is NotMetafile for an unusable header, Stopped when the chain of
// records breaks, OverBudget when the work allowed is used up, and Played otherwise, even if
// damaged records were skipped.
MetafilePlayback PlayEnhancedMetafile(QPainter &painter, QByteArrayView data, const QRectF &target)
{
    const MetafileRecord first(data);
    // The first record states its own length, which must lie within the data before first() may
    // cut it out.
    if (!first.Has(0, 8) || first.U32(4) > static_cast<uint64_t>(data.size()))
        return MetafilePlayback::NotMetafile;
    const std::optional<Header> header = ReadHeader(MetafileRecord(data.first(first.U32(4))));
    if (!header)
        return MetafilePlayback::NotMetafile;
    // The factors apply from left to right: frame corner to the origin, frame size to target size,
    // origin to target corner. With a frame 100 wide starting at 10 and a target 200 wide starting
    // at 50, x = 60 becomes 50, then 100, then 150.
    const QTransform deviceToTarget =
        QTransform::fromTranslate(-header->Frame.x(), -header->Frame.y()) *
        QTransform::fromScale(target.width() / header->Frame.width(), target.height() / header->Frame.height()) *
        QTransform::fromTranslate(target.x(), target.y());
    MetafileCanvas canvas(painter, deviceToTarget, target, header->PixelsPerMM);
    EnhancedMetafilePlayer player(canvas, header->ObjectCount);

    // ReadHeader has accepted this record, so it is at least 88 bytes long and playing begins
    // behind it.
    qsizetype offset = first.U32(4);
    while (data.size() - offset >= 8) {
        const MetafileRecord head(data.sliced(offset));
        const uint32_t type = head.U32(0);
        const uint32_t size = head.U32(4);
        // A size of 0 would keep the loop on the same record for ever, and less than 8 does not
        // even cover type and size. Once a size is wrong the next record cannot be found, so
        // playing ends instead of skipping.
        if (size < 8 || size % 4 != 0 || size > static_cast<uint64_t>(data.size() - offset))
            return MetafilePlayback::Stopped;
        const MetafileRecord record(data.sliced(offset, size));
        // Moved on before the record is played, so that the loop also gets past one that throws.
        offset += size;
        if (type == EMR_EOF)
            return MetafilePlayback::Played;
        // Counted before playing, so records that draw nothing or turn out damaged are counted
        // too.
        canvas.Work().AddRecord(size);
        try {
            player.Play(record, type);
        } catch (const DamagedMetafileRecord &) {
            // The record is skipped; the picture goes on.
        }
        // Outside the try block, so the budget is also tested after a damaged record.
        if (canvas.Work().Exhausted())
            return MetafilePlayback::OverBudget;
    }
    // Reached when no end record was met. Data that stops exactly at the end of a record still
    // counts as played; 1 to 7 bytes left over do not.
    return offset == data.size() ? MetafilePlayback::Played : MetafilePlayback::Stopped;
}

} // namespace bv::platform
