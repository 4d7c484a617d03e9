#include "platform/metafile/metafile_canvas.h"

#include "platform/dash_pieces.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv::platform {

namespace {

// The hatch patterns by their numbers in a brush: horizontal, vertical, falling and rising diagonals,
// cross and diagonal cross.
constexpr Qt::BrushStyle HatchStyles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                          Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

// Pen widths and font sizes beyond this many pixels of the reference device are not drawn: no picture
// needs them, and damaged records that claim them would only cost time.
constexpr double MaxDeviceSize = 1 << 16;

QPolygonF Closed(const QPolygonF &points)
{
    QPolygonF closed = points;
    if (!closed.isEmpty() && closed.first() != closed.last())
        closed.append(closed.first());
    return closed;
}

// The angle (degrees, counter-clockwise as Qt counts on a y-down axis) of the point of the ellipse in box
// on its radial through point.
double EllipseAngle(const QRectF &box, QPointF point)
{
    const QPointF center = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    if (rx == 0 || ry == 0)
        return 0;
    return std::atan2(-(point.y() - center.y()) / ry, (point.x() - center.x()) / rx) * 180 / std::numbers::pi;
}

// The figure added to path as going on from its current position: a figure that starts elsewhere (an arc's
// first point) is joined to it by one line.
void AppendJoined(QPainterPath &path, const QPainterPath &figure)
{
    for (int i = 0; i < figure.elementCount(); ++i) {
        const QPainterPath::Element e = figure.elementAt(i);
        if (e.type == QPainterPath::CurveToElement && i + 2 < figure.elementCount()) {
            path.cubicTo(e, figure.elementAt(i + 1), figure.elementAt(i + 2));
            i += 2;
        } else if (QPointF(e) != path.currentPosition()) {
            path.lineTo(e);
        }
    }
}

// The rectangle a path outlines when it is one with its sides along the axes (as rectangle records and
// the bars of charts give them); nothing for any other shape.
std::optional<QRectF> AxisAlignedRectangle(const QPainterPath &path)
{
    if (path.elementCount() != 5 || !path.elementAt(0).isMoveTo())
        return std::nullopt;
    QPointF corners[5];
    for (int i = 0; i < 5; ++i) {
        if (i > 0 && !path.elementAt(i).isLineTo())
            return std::nullopt;
        corners[i] = path.elementAt(i);
    }
    const auto sidesAlongAxes = [&corners](bool horizontalFirst) {
        for (int i = 0; i < 4; ++i) {
            const bool horizontal = (i % 2 == 0) == horizontalFirst;
            if (horizontal ? corners[i].y() != corners[i + 1].y() : corners[i].x() != corners[i + 1].x())
                return false;
        }
        return true;
    };
    if (corners[4] != corners[0] || !(sidesAlongAxes(true) || sidesAlongAxes(false)))
        return std::nullopt;
    const QRectF rectangle = QRectF(corners[0], corners[2]).normalized();
    if (rectangle.isEmpty())
        return std::nullopt;
    return rectangle;
}

// Fills a shape given in the painter's coordinates. A rectangle along the axes is filled as a rectangle,
// several times faster than its path. When it stays along the device's axes it fills whole pixels (those
// whose centres it covers), as the system fills shapes: the bands a gradient is written as then meet
// without the lighter seams two half-covered edges would leave in one pixel.
void FillShape(QPainter &painter, const QPainterPath &shape, const QBrush &brush)
{
    const std::optional<QRectF> rectangle = AxisAlignedRectangle(shape);
    if (!rectangle) {
        painter.fillPath(shape, brush);
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    if (smooth && painter.deviceTransform().type() <= QTransform::TxScale)
        painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(*rectangle, brush);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

// Strokes a shape given in the painter's coordinates. One open run of straight lines (what line and
// polyline records give) is drawn as a polyline: the same pixels as its path gives, faster. A run that
// ends where it starts is left to the path, which joins its ends.
void StrokeShape(QPainter &painter, const QPainterPath &shape, const QPen &pen)
{
    const int count = shape.elementCount();
    bool lines = count >= 2 && shape.elementAt(0).isMoveTo() && QPointF(shape.elementAt(0)) != shape.currentPosition();
    for (int i = 1; lines && i < count; ++i)
        lines = shape.elementAt(i).isLineTo();
    if (!lines) {
        painter.strokePath(shape, pen);
        return;
    }
    QPolygonF points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.append(shape.elementAt(i));
    painter.setPen(pen);
    painter.drawPolyline(points);
}

} // namespace

MetafileCanvas::MetafileCanvas(QPainter &painter, const QTransform &deviceToTarget, const QRectF &target,
                               QSizeF pixelsPerMM)
    : FPainter(painter), FBase(painter.transform()), FDeviceToTarget(deviceToTarget), FTarget(target),
      FPixelsPerMM(pixelsPerMM), FWork(painter, target)
{
    // What the picture may cover, in the device's pixels: the target within the painter's own clip.
    QPainterPath targetArea;
    targetArea.addRect(target);
    FDeviceClip = painter.deviceTransform().map(targetArea);
    if (painter.hasClipping())
        FDeviceClip = FDeviceClip.intersected(painter.deviceTransform().map(painter.clipPath()));
    FPainter.save();
    // Bitmaps go into a PDF as they are: its lossy encoding would blur small ones and lose their colours.
    FPainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing |
                            QPainter::LosslessImageRendering);
    FPainter.setClipRect(target, Qt::IntersectClip);
    FPainter.save();
    FPainter.setTransform(TargetTransform());
}

MetafileCanvas::~MetafileCanvas()
{
    FPainter.restore();
    FPainter.restore();
}

QTransform MetafileCanvas::TargetTransform() const
{
    return FDeviceToTarget * FBase;
}

void MetafileCanvas::ApplyClip()
{
    FPainter.restore();
    FPainter.save();
    FPainter.setTransform(TargetTransform());
    if (FDC.Clip)
        FPainter.setClipPath(*FDC.Clip, Qt::IntersectClip);
}

void MetafileCanvas::SaveDC()
{
    FSaved.push_back(FDC);
}

void MetafileCanvas::RestoreDC(int index)
{
    const auto count = static_cast<int64_t>(FSaved.size());
    const int64_t keep = index < 0 ? count + index : int64_t{index} - 1;
    if (keep < 0 || keep >= count)
        return;
    FDC = FSaved[static_cast<size_t>(keep)];
    FSaved.resize(static_cast<size_t>(keep));
    ApplyClip();
}

// Clipping

void MetafileCanvas::SelectClip(const std::optional<QPainterPath> &device, int mode)
{
    if (mode == RGN_COPY) {
        FDC.Clip = device;
    } else if (device) {
        // No clipping region clips to nothing less than the whole target.
        QPainterPath current;
        if (FDC.Clip)
            current = *FDC.Clip;
        else
            current.addRect(FDeviceToTarget.inverted().mapRect(FTarget));
        switch (mode) {
        case RGN_AND:
            current = current.intersected(*device);
            break;
        case RGN_OR:
            current = current.united(*device);
            break;
        case RGN_XOR:
            current = current.united(*device).subtracted(current.intersected(*device));
            break;
        case RGN_DIFF:
            current = current.subtracted(*device);
            break;
        default:
            return;
        }
        FDC.Clip = current;
    }
    ApplyClip();
}

void MetafileCanvas::IntersectClipRect(const QRectF &logical)
{
    QPainterPath path;
    path.addRect(logical.normalized());
    SelectClip(LogicalToDevice().map(path), RGN_AND);
}

void MetafileCanvas::ExcludeClipRect(const QRectF &logical)
{
    QPainterPath path;
    path.addRect(logical.normalized());
    SelectClip(LogicalToDevice().map(path), RGN_DIFF);
}

void MetafileCanvas::OffsetClip(QPointF logicalOffset)
{
    if (!FDC.Clip)
        return;
    const QTransform toDevice = LogicalToDevice();
    const QPointF offset = toDevice.map(logicalOffset) - toDevice.map(QPointF(0, 0));
    FDC.Clip = FDC.Clip->translated(offset);
    ApplyClip();
}

// Paths

void MetafileCanvas::BeginPath()
{
    FPath = QPainterPath();
    FPathOpen = true;
}

void MetafileCanvas::EndPath()
{
    FPathOpen = false;
}

void MetafileCanvas::AbortPath()
{
    FPath = QPainterPath();
    FPathOpen = false;
}

void MetafileCanvas::CloseFigure()
{
    if (FPathOpen)
        FPath.closeSubpath();
}

void MetafileCanvas::FillPath()
{
    FPathOpen = false;
    PaintDevicePath(FPath, true, false);
    FPath = QPainterPath();
}

void MetafileCanvas::StrokePath()
{
    FPathOpen = false;
    PaintDevicePath(FPath, false, true);
    FPath = QPainterPath();
}

void MetafileCanvas::StrokeAndFillPath()
{
    FPathOpen = false;
    PaintDevicePath(FPath, true, true);
    FPath = QPainterPath();
}

void MetafileCanvas::SelectClipPath(int mode)
{
    FPathOpen = false;
    QPainterPath path = FPath;
    path.setFillRule(FDC.PolyFillMode == MetafileDeviceContext::WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    FPath = QPainterPath();
    SelectClip(path, mode);
}

void MetafileCanvas::WidenPath()
{
    if (FPathOpen)
        return;
    QPainterPathStroker stroker(DevicePen());
    FPath = stroker.createStroke(FPath);
}

void MetafileCanvas::AddToPath(const QPainterPath &logical, bool connect)
{
    const QPainterPath device = LogicalToDevice().map(logical);
    if (connect && device.elementCount() > 0) {
        // The figure goes on from the current position.
        if (FPath.elementCount() == 0)
            FPath.moveTo(LogicalToDevice().map(FDC.Position));
        AppendJoined(FPath, device);
    } else {
        FPath.addPath(device);
    }
}

// Drawing

double MetafileCanvas::DeviceScale() const
{
    return std::sqrt(std::abs(LogicalToDevice().determinant()));
}

QPen MetafileCanvas::DevicePen() const
{
    const MetafilePen &pen = FDC.Pen;
    const uint32_t style = pen.Style & MetafilePen::PS_STYLE_MASK;
    if (style == MetafilePen::PS_NULL || FDC.Rop2 == MetafileDeviceContext::R2_NOP)
        return QPen(Qt::NoPen);
    // A cosmetic pen (no geometric style, 0 or 1 unit wide) draws one pixel of the output whatever the
    // mapping and however large the picture is shown; a wider one takes the mapping's scale.
    const bool cosmetic = !(pen.Style & MetafilePen::PS_GEOMETRIC) && pen.Width <= 1;
    const double width = cosmetic ? 1 : std::max(1.0, pen.Width * DeviceScale());
    if (!std::isfinite(width) || width > MaxDeviceSize)
        return QPen(Qt::NoPen);
    QPen result(pen.Color, width);
    result.setCosmetic(cosmetic);
    switch (pen.Style & MetafilePen::PS_ENDCAP_MASK) {
    case MetafilePen::PS_ENDCAP_SQUARE:
        result.setCapStyle(Qt::SquareCap);
        break;
    case MetafilePen::PS_ENDCAP_FLAT:
        result.setCapStyle(Qt::FlatCap);
        break;
    default:
        result.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    }
    switch (pen.Style & MetafilePen::PS_JOIN_MASK) {
    case MetafilePen::PS_JOIN_BEVEL:
        result.setJoinStyle(Qt::BevelJoin);
        break;
    case MetafilePen::PS_JOIN_MITER:
        result.setJoinStyle(Qt::MiterJoin);
        result.setMiterLimit(FDC.MiterLimit);
        break;
    default:
        result.setJoinStyle(Qt::RoundJoin);
    }
    // Dashes show on thin pens and on geometric ones; a plain wide pen draws solid.
    if (width <= 1.5 || (pen.Style & MetafilePen::PS_GEOMETRIC)) {
        static constexpr Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                  Qt::DashDotDotLine};
        if (style < std::size(dashes))
            result.setStyle(dashes[style]);
        else if (style == MetafilePen::PS_ALTERNATE)
            result.setStyle(Qt::DotLine);
    }
    return result;
}

QBrush MetafileCanvas::DeviceBrush(const QPainter &painter, const MetafileBrush &brush) const
{
    QBrush result;
    switch (brush.Style) {
    case MetafileBrush::BS_SOLID:
        return QBrush(brush.Color);
    case MetafileBrush::BS_HATCHED:
        result =
            QBrush(brush.Color, brush.Hatch < std::size(HatchStyles) ? HatchStyles[brush.Hatch] : Qt::SolidPattern);
        break;
    case MetafileBrush::BS_PATTERN:
    case MetafileBrush::BS_DIBPATTERN:
    case MetafileBrush::BS_DIBPATTERNPT:
        if (brush.Pattern.isNull())
            return QBrush(brush.Color);
        if (brush.MonochromePattern && brush.Pattern.colorCount() == 2) {
            // The pattern's clear bits take the text colour and its set bits the background colour.
            QImage pattern = brush.Pattern;
            pattern.setColor(0, FDC.TextColor.rgb());
            pattern.setColor(1, FDC.BkColor.rgb());
            result = QBrush(pattern);
        } else {
            result = QBrush(brush.Pattern);
        }
        break;
    default:
        return QBrush(Qt::NoBrush);
    }
    // Hatches and patterns repeat in pixels of the output, however the picture is scaled: a hatch line is a
    // pixel wide and eight apart, a pattern's pixel is one pixel, never a blend of its neighbours.
    result.setTransform(painter.deviceTransform().inverted());
    return result;
}

void MetafileCanvas::FillDevicePath(QPainter &painter, const QPainterPath &device, const MetafileBrush &brush)
{
    const QBrush qbrush = DeviceBrush(painter, brush);
    if (qbrush.style() == Qt::NoBrush)
        return;
    // Hatches show the background colour between their lines when the background mode is opaque.
    if (brush.Style == MetafileBrush::BS_HATCHED && FDC.BkMode == MetafileDeviceContext::OPAQUE)
        FillShape(painter, device, FDC.BkColor);
    FillShape(painter, device, qbrush);
}

void MetafileCanvas::PaintDevicePath(const QPainterPath &device, bool fill, bool stroke)
{
    if (device.isEmpty())
        return;
    const QPen pen = stroke ? DevicePen() : QPen(Qt::NoPen);
    if (fill)
        FWork.AddDrawn(FPainter.deviceTransform(), device.controlPointRect());
    FWork.AddStroke(FPainter.deviceTransform(), device, pen);
    const qreal reach = pen.isCosmetic() ? 1 / std::sqrt(std::abs(FPainter.transform().determinant())) : pen.widthF();
    Mixed(device.controlPointRect().adjusted(-reach, -reach, reach, reach), [&](QPainter &painter) {
        if (fill) {
            QPainterPath filled = device;
            filled.setFillRule(FDC.PolyFillMode == MetafileDeviceContext::WINDING ? Qt::WindingFill : Qt::OddEvenFill);
            FillDevicePath(painter, filled, FDC.Brush);
        }
        if (pen.style() != Qt::NoPen)
            StrokeDevicePath(painter, device, DevicePen());
    });
}

void MetafileCanvas::StrokeDevicePath(QPainter &painter, const QPainterPath &device, const QPen &pen)
{
    // Thin pens are drawn a pixel at a time and clipped first; wide ones are dashed whole, then clipped.
    const QTransform toTarget = painter.transform();
    const qreal pixels = std::sqrt(std::abs(toTarget.determinant()));
    const qreal reach = pen.widthF() * std::max<qreal>(pen.miterLimit(), 2) + 2 / pixels;
    const QRectF visible = painter.clipBoundingRect().adjusted(-reach, -reach, reach, reach);
    if (pen.style() == Qt::SolidLine || pen.isCosmetic() || pen.widthF() * pixels <= 1 || !std::isfinite(reach) ||
        visible.contains(device.controlPointRect())) {
        StrokeShape(painter, device, pen);
        return;
    }
    // A dashed outline that runs past what can be seen is drawn piece by piece, each piece taking up the
    // dash pattern (measured in pen widths) where its figure had got to. Curves are flattened in the
    // target's pixels.
    const QTransform fromTarget = toTarget.inverted();
    for (const QPolygonF &flattened : device.toSubpathPolygons(toTarget)) {
        for (const DashPiece &piece : DashPiecesIn(fromTarget.map(flattened), visible)) {
            QPen piecePen = pen;
            piecePen.setDashOffset(pen.dashOffset() + piece.Start / pen.widthF());
            QPainterPath path;
            path.addPolygon(piece.Points);
            painter.strokePath(path, piecePen);
        }
    }
}

void MetafileCanvas::Paint(const QPainterPath &logical, bool fill, bool stroke)
{
    if (FPathOpen) {
        AddToPath(logical, false);
        return;
    }
    PaintDevicePath(LogicalToDevice().map(logical), fill, stroke);
}

void MetafileCanvas::MoveTo(QPointF point)
{
    FDC.Position = point;
    if (FPathOpen)
        FPath.moveTo(LogicalToDevice().map(point));
}

void MetafileCanvas::LineTo(QPointF point)
{
    QPainterPath path(FDC.Position);
    path.lineTo(point);
    if (FPathOpen)
        AddToPath(path, true);
    else
        Paint(path, false, true);
    FDC.Position = point;
}

void MetafileCanvas::Polyline(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    Paint(path, false, true);
}

void MetafileCanvas::PolylineTo(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    QPainterPath path(FDC.Position);
    for (QPointF point : points)
        path.lineTo(point);
    if (FPathOpen)
        AddToPath(path, true);
    else
        Paint(path, false, true);
    FDC.Position = points.last();
}

void MetafileCanvas::PolyBezier(const QPolygonF &points)
{
    if (points.size() < 4)
        return;
    QPainterPath path(points[0]);
    for (qsizetype i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    Paint(path, false, true);
}

void MetafileCanvas::PolyBezierTo(const QPolygonF &points)
{
    if (points.size() < 3)
        return;
    QPainterPath path(FDC.Position);
    qsizetype i = 0;
    for (; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (FPathOpen)
        AddToPath(path, true);
    else
        Paint(path, false, true);
    FDC.Position = points[i - 1];
}

void MetafileCanvas::Polygon(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(Closed(points));
    path.closeSubpath();
    Paint(path, true, true);
}

void MetafileCanvas::PolyPolygon(const QList<QPolygonF> &polygons)
{
    QPainterPath path;
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        path.addPolygon(Closed(polygon));
        path.closeSubpath();
    }
    Paint(path, true, true);
}

void MetafileCanvas::PolyPolyline(const QList<QPolygonF> &polylines)
{
    QPainterPath path;
    for (const QPolygonF &polyline : polylines)
        if (polyline.size() >= 2)
            path.addPolygon(polyline);
    Paint(path, false, true);
}

void MetafileCanvas::Rectangle(const QRectF &box)
{
    QPainterPath path;
    path.addRect(box.normalized());
    Paint(path, true, true);
}

void MetafileCanvas::RoundRect(const QRectF &box, QSizeF corner)
{
    QPainterPath path;
    path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    Paint(path, true, true);
}

void MetafileCanvas::Ellipse(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(box.normalized());
    Paint(path, true, true);
}

QPainterPath MetafileCanvas::ArcPath(ArcKind kind, const QRectF &box, QPointF start, QPointF end) const
{
    const QRectF r = box.normalized();
    const double from = EllipseAngle(r, start);
    const double to = EllipseAngle(r, end);
    // The arc runs counter-clockwise unless the direction says otherwise. In the compatible graphics mode
    // the direction holds as the device shows it, so a mapping that mirrors turns the logical direction
    // round; in the advanced mode it holds in logical space and the arc takes the mapping whole, mirror
    // included.
    bool counterClockwise = FDC.ArcDirection != MetafileDeviceContext::AD_CLOCKWISE;
    if (FDC.GraphicsMode == MetafileDeviceContext::GM_COMPATIBLE && LogicalToDevice().determinant() < 0)
        counterClockwise = !counterClockwise;
    double sweep = std::fmod(to - from + 720, 360);
    if (sweep == 0)
        sweep = 360;
    if (!counterClockwise)
        sweep -= 360;
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(r.center());
        path.arcTo(r, from, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, from);
        path.arcTo(r, from, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}

void MetafileCanvas::Arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end)
{
    const QPainterPath path = ArcPath(kind, box, start, end);
    switch (kind) {
    case ArcKind::Arc:
        Paint(path, false, true);
        break;
    case ArcKind::ArcTo:
        // A line from the current position to the arc's start, then the arc; the position moves to its end.
        DrawFromPosition(path);
        FDC.Position = path.currentPosition();
        break;
    case ArcKind::Chord:
    case ArcKind::Pie:
        Paint(path, true, true);
        break;
    }
}

void MetafileCanvas::AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees)
{
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, sweepDegrees);
    // A line from the current position to the arc's start, then the arc; the position moves to its end.
    DrawFromPosition(arc);
    FDC.Position = arc.currentPosition();
}

void MetafileCanvas::DrawFromPosition(const QPainterPath &logical)
{
    if (FPathOpen) {
        AddToPath(logical, true);
        return;
    }
    QPainterPath joined(FDC.Position);
    AppendJoined(joined, logical);
    Paint(joined, false, true);
}

void MetafileCanvas::FillMixed(const QPainterPath &device, const MetafileBrush &brush)
{
    // The brush stands in for the selected one while it paints, so that the mix mode combines its colours
    // as it does the selected brush's.
    const MetafileBrush selected = FDC.Brush;
    FDC.Brush = brush;
    Mixed(device.controlPointRect(), [&](QPainter &painter) { FillDevicePath(painter, device, FDC.Brush); });
    FDC.Brush = selected;
}

void MetafileCanvas::FillRegion(const QPainterPath &logical, const MetafileBrush &brush)
{
    const QPainterPath device = LogicalToDevice().map(logical);
    FWork.AddDrawn(FPainter.deviceTransform(), device.controlPointRect());
    FillMixed(device, brush);
}

void MetafileCanvas::FrameRegion(const QPainterPath &logical, const MetafileBrush &brush, QSizeF size)
{
    const QPainterPath device = LogicalToDevice().map(logical);
    FWork.AddDrawn(FPainter.deviceTransform(), device.controlPointRect());
    QPainterPathStroker stroker;
    stroker.setWidth(2 * std::max(1.0, std::min(size.width(), size.height())));
    // The frame lies inside the region.
    FillMixed(stroker.createStroke(device).intersected(device), brush);
}

void MetafileCanvas::InvertRegion(const QPainterPath &logical)
{
    // Inverting is the mix mode that turns what is there into its inverse, whatever mode is set.
    const uint32_t mode = FDC.Rop2;
    FDC.Rop2 = MetafileDeviceContext::R2_NOT;
    FillMixed(LogicalToDevice().map(logical), MetafileBrush{});
    FDC.Rop2 = mode;
}

void MetafileCanvas::FillLogical(const QPainterPath &logical, const QBrush &brush)
{
    if (FPathOpen)
        return;
    FPainter.save();
    FPainter.setTransform(LogicalToDevice() * TargetTransform());
    FWork.AddDrawn(FPainter.deviceTransform(), logical.controlPointRect());
    FPainter.fillPath(logical, brush);
    FPainter.restore();
}

void MetafileCanvas::SetPixel(QPointF point, const QColor &color)
{
    const QPointF device = LogicalToDevice().map(point);
    FPainter.fillRect(QRectF(std::floor(device.x()), std::floor(device.y()), 1, 1), color);
}

} // namespace bv::platform
