#include "platform/metafile/metafile_paint_engine.h"

#include "platform/metafile/metafile_record_types.h"
#include "platform/sys_color.h"

#include <QFontMetricsF>
#include <QGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>

#include <cmath>
#include <numbers>

namespace bv::platform {

namespace {

ColorRef RecordedColor(const QColor &color)
{
    return static_cast<ColorRef>(FromQColor(color)) & 0x00FFFFFF;
}

// The length a transform gives the unit step along x (or y).
double RecordScaleX(const QTransform &transform)
{
    return std::hypot(transform.m11(), transform.m12());
}

double RecordScaleY(const QTransform &transform)
{
    return std::hypot(transform.m21(), transform.m22());
}

uint16_t RecordedPenStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::NoPen:
        return 5; // PS_NULL
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    default:
        return 0;
    }
}

// The end cap and join flags of a pen style. Without them a wide pen of the records draws round ends and
// joins, where a painter's pen is square and bevelled unless set otherwise.
uint16_t RecordedCapAndJoin(const QPen &pen)
{
    constexpr uint16_t PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000;
    uint16_t flags = 0;
    if (pen.capStyle() == Qt::SquareCap)
        flags |= PS_ENDCAP_SQUARE;
    else if (pen.capStyle() == Qt::FlatCap)
        flags |= PS_ENDCAP_FLAT;
    if (pen.joinStyle() == Qt::BevelJoin)
        flags |= PS_JOIN_BEVEL;
    else if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        flags |= PS_JOIN_MITER;
    return flags;
}

// The colour that stands for a brush the metafile cannot hold.
QColor RecordedBrushColor(const QBrush &brush)
{
    if (const QGradient *gradient = brush.gradient(); gradient != nullptr && !gradient->stops().isEmpty())
        return gradient->stops().first().second;
    return brush.color();
}

bool AllPolygonsClosed(const QList<QPolygonF> &polygons)
{
    for (const QPolygonF &polygon : polygons)
        if (!polygon.isClosed())
            return false;
    return true;
}

} // namespace

MetafilePaintEngine::MetafilePaintEngine(MetafileRecordWriter &writer, const QSizeF &unitsPerPixel)
    : QPaintEngine(QPaintEngine::AllFeatures), FWriter(writer),
      FUnitScale(QTransform::fromScale(unitsPerPixel.width(), unitsPerPixel.height())), FToUnits(FUnitScale)
{
}

bool MetafilePaintEngine::begin(QPaintDevice *)
{
    return true;
}

bool MetafilePaintEngine::end()
{
    if (FClip) {
        FWriter.RestoreDC();
        FClip.reset();
    }
    return true;
}

void MetafilePaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) {
        FTransform = state.transform();
        FToUnits = FTransform * FUnitScale;
    }
    if (flags & DirtyPen)
        FPen = state.pen();
    if (flags & DirtyBrush)
        FBrush = state.brush();
    if (flags & DirtyBackgroundMode)
        FBackgroundMode = state.backgroundMode();
    if (flags & DirtyBackground)
        FBackground = state.backgroundBrush();
    if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled | DirtyTransform))
        UpdateClip();
}

void MetafilePaintEngine::UpdateClip()
{
    std::optional<QRect> clip;
    if (painter() != nullptr && painter()->hasClipping())
        clip = FToUnits.mapRect(painter()->clipBoundingRect()).toAlignedRect();
    if (clip == FClip)
        return;
    if (FClip) {
        FWriter.RestoreDC();
        FModes = FSavedModes;
    }
    FClip = clip;
    if (FClip) {
        FSavedModes = FModes;
        FWriter.SaveDC();
        FWriter.IntersectClipRect(*FClip);
    }
}

void MetafilePaintEngine::SetFillMode(Qt::FillRule rule)
{
    const int mode = rule == Qt::WindingFill ? WINDING : ALTERNATE;
    if (FModes.FillMode != mode) {
        FModes.FillMode = mode;
        FWriter.SetPolyFillMode(mode);
    }
}

void MetafilePaintEngine::SetBackground()
{
    const int mode = FBackgroundMode == Qt::OpaqueMode ? OPAQUE : TRANSPARENT;
    if (FModes.BkMode != mode) {
        FModes.BkMode = mode;
        FWriter.SetBkMode(mode);
    }
    const ColorRef color = RecordedColor(FBackground.color());
    if (mode == OPAQUE && FModes.BkColor != color) {
        FModes.BkColor = color;
        FWriter.SetBkColor(color);
    }
}

RecordedPen MetafilePaintEngine::PenOf(const QPen &pen) const
{
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush || pen.color().alpha() == 0)
        return {PS_NULL, 0, 0};
    // A cosmetic pen is as wide in device pixels whatever the transform; a width of 0 is one pixel.
    const double pixels =
        pen.isCosmetic() ? std::max(pen.widthF(), 1.0) : pen.widthF() * std::sqrt(std::abs(FTransform.determinant()));
    const double units = pixels * std::sqrt(std::abs(FUnitScale.determinant()));
    return {static_cast<uint16_t>(RecordedPenStyle(pen.style()) | RecordedCapAndJoin(pen)),
            static_cast<int32_t>(std::lround(units)), RecordedColor(RecordedBrushColor(pen.brush()))};
}

RecordedBrush MetafilePaintEngine::BrushOf(const QBrush &brush)
{
    const QColor color = RecordedBrushColor(brush);
    if (brush.style() == Qt::NoBrush || color.alpha() == 0)
        return {BS_NULL, 0, 0};
    // HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS.
    switch (brush.style()) {
    case Qt::HorPattern:
        return {BS_HATCHED, RecordedColor(color), 0};
    case Qt::VerPattern:
        return {BS_HATCHED, RecordedColor(color), 1};
    case Qt::FDiagPattern:
        return {BS_HATCHED, RecordedColor(color), 2};
    case Qt::BDiagPattern:
        return {BS_HATCHED, RecordedColor(color), 3};
    case Qt::CrossPattern:
        return {BS_HATCHED, RecordedColor(color), 4};
    case Qt::DiagCrossPattern:
        return {BS_HATCHED, RecordedColor(color), 5};
    default:
        return {BS_SOLID, RecordedColor(color), 0};
    }
}

void MetafilePaintEngine::DrawPolygons(const QList<QPolygonF> &polygons, const QPen &pen, const QBrush &brush,
                                       Qt::FillRule rule)
{
    if (polygons.isEmpty())
        return;
    const RecordedPen outline = PenOf(pen);
    const RecordedBrush fill = BrushOf(brush);
    const bool stroked = outline.Style != PS_NULL;
    QList<QPolygon> rounded;
    for (const QPolygonF &polygon : polygons)
        rounded.append(polygon.toPolygon());
    // The background mode and colour show in the gaps of hatches and broken lines only.
    if (fill.Style == BS_HATCHED || (stroked && (outline.Style & PS_STYLE_MASK) != 0))
        SetBackground();
    if (fill.Style != BS_NULL) {
        SetFillMode(rule);
        // Closed outlines are drawn with the fill; open ones separately, so that the fill does not close them.
        const bool outlineWithFill = stroked && AllPolygonsClosed(polygons);
        FWriter.SelectPen(outlineWithFill ? outline : RecordedPen{PS_NULL, 0, 0});
        FWriter.SelectBrush(fill);
        if (rounded.size() == 1)
            FWriter.Polygon(rounded.first());
        else
            FWriter.PolyPolygon(rounded);
        if (outlineWithFill)
            return;
    }
    if (!stroked)
        return;
    FWriter.SelectPen(outline);
    for (const QPolygon &polygon : rounded)
        FWriter.Polyline(polygon);
}

bool MetafilePaintEngine::StrokedAsOutline(const QPen &pen) const
{
    // A pen wider than one record unit is drawn solid whatever its dashes, so a broken line keeps them only
    // as the outline of its dashes.
    return pen.style() != Qt::SolidLine && PenOf(pen).Style != PS_NULL && PenOf(pen).Width > 1;
}

void MetafilePaintEngine::DrawShape(const QPainterPath &path, const QBrush &brush)
{
    if (!StrokedAsOutline(FPen)) {
        DrawPolygons(FToUnits.map(path).toSubpathPolygons(), FPen, brush, path.fillRule());
        return;
    }
    DrawPolygons(FToUnits.map(path).toSubpathPolygons(), Qt::NoPen, brush, path.fillRule());
    QPainterPath stroke;
    if (FPen.isCosmetic()) {
        // A cosmetic pen's width and dashes are measured in the device's pixels.
        QPen devicePen = FPen;
        devicePen.setCosmetic(false);
        devicePen.setWidthF(std::max(FPen.widthF(), 1.0));
        stroke = FUnitScale.map(QPainterPathStroker(devicePen).createStroke(FTransform.map(path)));
    } else {
        stroke = FToUnits.map(QPainterPathStroker(FPen).createStroke(path));
    }
    DrawPolygons(stroke.toSubpathPolygons(), Qt::NoPen, FPen.brush(), Qt::WindingFill);
}

void MetafilePaintEngine::drawPath(const QPainterPath &path)
{
    DrawShape(path, FBrush);
}

void MetafilePaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount < 2)
        return;
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points, points + pointCount)));
    if (mode == PolylineMode) {
        DrawShape(path, Qt::NoBrush);
        return;
    }
    path.closeSubpath();
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    DrawShape(path, FBrush);
}

void MetafilePaintEngine::drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source)
{
    drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
}

void MetafilePaintEngine::drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                                    Qt::ImageConversionFlags)
{
    const QRect part = source.toAlignedRect() & image.rect();
    if (part.isEmpty() || rect.isEmpty())
        return;
    const QImage picture = part == image.rect() ? image : image.copy(part);
    if (FToUnits.type() <= QTransform::TxScale) {
        WriteImage(FToUnits.mapRect(rect).toRect(), picture);
        return;
    }
    // A bitmap record stretches its image upright, so a turned or sheared image is turned here, keeping about
    // as many pixels as it had.
    const QTransform toUnits =
        QTransform::fromScale(rect.width() / part.width(), rect.height() / part.height()) * FToUnits;
    const double scale = std::sqrt(std::abs(toUnits.determinant()));
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    const QTransform turn(toUnits.m11() / scale, toUnits.m12() / scale, toUnits.m21() / scale, toUnits.m22() / scale, 0,
                          0);
    // The turned image covers the bounds of the turned box.
    WriteImage(
        FToUnits.mapRect(rect).toAlignedRect(),
        picture.convertToFormat(QImage::Format_ARGB32_Premultiplied).transformed(turn, Qt::SmoothTransformation));
}

void MetafilePaintEngine::WriteImage(const QRect &box, const QImage &image)
{
    if (box.isEmpty())
        return;
    if (!image.hasAlphaChannel()) {
        FWriter.StretchDIBits(box, image, SRCCOPY);
        return;
    }
    // The records hold no transparency: a mask ANDed in first blacks out where the image shows and keeps
    // the rest, then the image, black where it is clear, is ORed over it. Pixels at least half opaque show.
    const QImage colours = image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(colours.size(), QImage::Format_RGB32);
    QImage shown(colours.size(), QImage::Format_RGB32);
    bool anyClear = false;
    bool anyShown = false;
    for (int y = 0; y < colours.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(colours.constScanLine(y));
        auto *maskLine = reinterpret_cast<QRgb *>(mask.scanLine(y));
        auto *shownLine = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < colours.width(); ++x) {
            const bool clear = qAlpha(from[x]) < 128;
            anyClear |= clear;
            anyShown |= !clear;
            maskLine[x] = clear ? 0xFFFFFFFF : 0xFF000000;
            shownLine[x] = clear ? 0xFF000000 : (from[x] | 0xFF000000);
        }
    }
    if (!anyShown)
        return;
    if (!anyClear) {
        FWriter.StretchDIBits(box, shown, SRCCOPY);
        return;
    }
    FWriter.StretchDIBits(box, mask, SRCAND);
    FWriter.StretchDIBits(box, shown, SRCPAINT);
}

void MetafilePaintEngine::DrawTextOutline(const QPointF &origin, const QString &text, const QFont &font)
{
    QPainterPath outline;
    outline.addText(origin, font, text);
    DrawPolygons(FToUnits.map(outline).toSubpathPolygons(), Qt::NoPen, FPen.brush(), Qt::WindingFill);
}

void MetafilePaintEngine::drawTextItem(const QPointF &origin, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty() || FPen.style() == Qt::NoPen)
        return;
    const QFont font = textItem.font();
    if (!FWriter.CanWriteText(text) || FTransform.type() > QTransform::TxRotate) {
        DrawTextOutline(origin, text, font);
        return;
    }
    const QFontMetricsF metrics(font, paintDevice());
    const double scaleX = RecordScaleX(FToUnits);
    const double scaleY = RecordScaleY(FToUnits);
    RecordedFont recorded;
    const double pixelSize =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * paintDevice()->logicalDpiY() / 72.0;
    recorded.Height = -static_cast<int32_t>(std::lround(pixelSize * scaleY));
    // Escapement turns counter-clockwise on the page; the painter's y axis points down.
    recorded.Escapement =
        static_cast<int32_t>(std::lround(-std::atan2(FTransform.m12(), FTransform.m11()) * 1800 / std::numbers::pi));
    recorded.Weight = font.weight();
    recorded.Italic = font.italic();
    recorded.Underline = font.underline();
    recorded.StrikeOut = font.strikeOut();
    recorded.Face = font.family();
    // One step per UTF-16 unit (the second unit of a pair steps 0), rounded from the running position so
    // that rounding does not add up along the line.
    QList<int> advances;
    double position = 0;
    long previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        position += metrics.horizontalAdvance(text.mid(i, pair ? 2 : 1)) * scaleX;
        const long rounded = std::lround(position);
        advances.append(static_cast<int>(rounded - previous));
        previous = rounded;
        if (pair) {
            advances.append(0);
            ++i;
        }
    }
    const ColorRef color = RecordedColor(FPen.color());
    if (FModes.TextColor != color) {
        FModes.TextColor = color;
        FWriter.SetTextColor(color);
    }
    if (FModes.TextAlign != TA_BASELINE) {
        FModes.TextAlign = TA_BASELINE;
        FWriter.SetTextAlign(TA_BASELINE);
    }
    SetBackground();
    FWriter.SelectFont(recorded);
    FWriter.TextOut(FToUnits.map(origin).toPoint(), text, advances);
}

} // namespace bv::platform
