#pragma once

#include "platform/canvas_types.h"
#include "platform/metafile/metafile_device_context.h"
#include "platform/metafile/metafile_work.h"
#include "platform/symbol_font.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPen;
class QBrush;

namespace bv::platform {

// The device context a metafile's records draw on, over a QPainter: the graphics operations of the
// records in logical units, mapped through the context's transforms to the reference device's pixels
// and from there onto the target rectangle of the painter. The painter's state is left as it was found.
class MetafileCanvas
{
public:
    static constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
    static constexpr uint32_t TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;

    // deviceToTarget maps the reference device's pixels onto the painter's coordinates; nothing is
    // drawn outside target. pixelsPerMM is the reference device's resolution.
    MetafileCanvas(QPainter &painter, const QTransform &deviceToTarget, const QRectF &target, QSizeF pixelsPerMM);
    ~MetafileCanvas();
    MetafileCanvas(const MetafileCanvas &) = delete;
    MetafileCanvas &operator=(const MetafileCanvas &) = delete;

    MetafileDeviceContext &DC() { return FDC; }
    // The work the play has cost: the drawing operations add the pixels they cover.
    MetafileWork &Work() { return FWork; }
    QTransform LogicalToDevice() const { return FDC.LogicalToDevice(FPixelsPerMM); }

    void SaveDC();
    // A negative index counts back from the latest saved state; a positive one is the state's number.
    void RestoreDC(int index);

    // Clipping; regions are given in the reference device's pixels.
    void IntersectClipRect(const QRectF &logical);
    void ExcludeClipRect(const QRectF &logical);
    void OffsetClip(QPointF logicalOffset);
    void SelectClip(const std::optional<QPainterPath> &device, int mode);

    // Paths: between BeginPath and EndPath the shapes add to the path instead of drawing.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void SelectClipPath(int mode);
    void WidenPath();

    // Lines and shapes with the pen (outline) and the brush (inside).
    void MoveTo(QPointF point);
    void LineTo(QPointF point);
    void Polyline(const QPolygonF &points);
    void PolylineTo(const QPolygonF &points);
    void PolyBezier(const QPolygonF &points);
    void PolyBezierTo(const QPolygonF &points);
    void Polygon(const QPolygonF &points);
    void PolyPolygon(const QList<QPolygonF> &polygons);
    void PolyPolyline(const QList<QPolygonF> &polylines);
    void Rectangle(const QRectF &box);
    void RoundRect(const QRectF &box, QSizeF corner);
    void Ellipse(const QRectF &box);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    // The part of the ellipse in box from its radial through start to its radial through end.
    void Arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end);
    void AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees);
    // A region (logical units) filled with a brush, outlined with it width x height pixels wide, or with the
    // colours under it inverted. Regions are filled shapes: the mix mode combines the brush with what is there.
    void FillRegion(const QPainterPath &logical, const MetafileBrush &brush);
    void FrameRegion(const QPainterPath &logical, const MetafileBrush &brush, QSizeF size);
    void InvertRegion(const QPainterPath &logical);
    void SetPixel(QPointF point, const QColor &color);
    // A shape filled with a brush whose coordinates (a gradient's) are logical units too.
    void FillLogical(const QPainterPath &logical, const QBrush &brush);
    // A triangle whose colour blends smoothly between the colours of its corners (logical units).
    void ShadeTriangle(const std::array<QPointF, 3> &corners, const std::array<QColor, 3> &colours);

    // Text at a reference point, placed by the text alignment; advances (logical units, one per UTF-16
    // unit, or none) space the characters.
    void Text(QPointF reference, const QString &text, const std::vector<double> &advances, uint32_t options,
              const std::optional<QRectF> &rect);

    // Pictures: source (pixels of the image) stretched over dest (logical units), combined with what is
    // there by a raster operation; PatBlt combines the brush.
    void DrawImage(const QRectF &dest, const QImage &image, const QRectF &source, uint32_t rop, qreal opacity = 1);
    // A masked copy: where the mask (pixels over the source's, its top left at maskAt) is set the source
    // combines by the foreground operation (the low three bytes of rop4), where it is clear by the background
    // one (whose index is the high byte). Without a mask the foreground operation covers it all.
    void DrawMaskedImage(const QRectF &dest, const QImage &image, const QRectF &source, const QImage &mask,
                         QPointF maskAt, uint32_t rop4);
    void PatBlt(const QRectF &dest, uint32_t rop);

private:
    void ApplyClip();
    void Paint(const QPainterPath &logical, bool fill, bool stroke);
    void PaintDevicePath(const QPainterPath &device, bool fill, bool stroke);
    void StrokeDevicePath(QPainter &painter, const QPainterPath &device, const QPen &pen);
    void FillDevicePath(QPainter &painter, const QPainterPath &device, const MetafileBrush &brush);
    // Fills a shape (the reference device's pixels) with a brush through the mix mode.
    void FillMixed(const QPainterPath &device, const MetafileBrush &brush);
    // Paints through the mix mode: draw paints with the pen's and brush's colours on a painter like the
    // canvas's; a mix mode other than copying combines them with what lies under bounds (the painter's
    // coordinates) as the mode says.
    void Mixed(const QRectF &bounds, const std::function<void(QPainter &)> &draw);
    QPen DevicePen() const;
    QBrush DeviceBrush(const QPainter &painter, const MetafileBrush &brush) const;
    double DeviceScale() const;
    QPainterPath ArcPath(ArcKind kind, const QRectF &box, QPointF start, QPointF end) const;
    // The path being built or kept, in the reference device's pixels; starts a figure at the current position.
    void AddToPath(const QPainterPath &logical, bool connect);
    // Strokes a figure (logical units) as going on from the current position, joined to it by a line where
    // it starts elsewhere; in a path, adds it so.
    void DrawFromPosition(const QPainterPath &logical);
    QTransform TargetTransform() const;
    // The unit square to the painter's coordinates: onto dest (logical units) as the mapping places it.
    QTransform UnitToTarget(const QRectF &dest) const;
    // The font for the selected logical font at a height and width in pixels of the target.
    const QFont &FontFor(double height, double width);

    QPainter &FPainter;
    QTransform FBase;
    QTransform FDeviceToTarget;
    QRectF FTarget;
    // The target within the painter's clip when the canvas was made, in the device's pixels.
    QPainterPath FDeviceClip;
    QSizeF FPixelsPerMM;
    MetafileDeviceContext FDC;
    MetafileWork FWork;
    std::vector<MetafileDeviceContext> FSaved;
    QPainterPath FPath;
    bool FPathOpen = false;
    // The last font made for text: a chart's labels share one.
    struct MadeFont
    {
        MetafileFont Logical;
        double Height = 0;
        double Width = 0;
        QFont Font;
        // The characters the font draws for text of a font of symbols.
        SymbolFontDrawing Symbols;
        // The font's glyphs, made when text with advances first needs them.
        std::optional<QRawFont> Raw;
    };
    std::optional<MadeFont> FMadeFont;
};

} // namespace bv::platform
