#pragma once

#include "platform/metafile/metafile_record_writer.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>

#include <optional>

namespace bv::platform {

// Turns what a QPainter draws into metafile records: shapes become polygons and polylines in record units,
// with the pen's end caps and joins; a wide broken line becomes the outline of its dashes, filled, since a
// wide pen of the Windows format draws solid. Text becomes text records in a font of its size (or filled
// outlines where the format cannot hold the text or the drawing is sheared). Images become stretched
// device-independent bitmaps, turned first where the drawing is turned or sheared; where an image is
// transparent a mask keeps what lies beneath. The clip is kept as its bounding rectangle. Gradients and
// textures fill with one colour; partial opacity and composition modes are not recorded.
class MetafilePaintEngine : public QPaintEngine
{
public:
    // unitsPerPixel: record units per pixel of the paint device.
    MetafilePaintEngine(MetafileRecordWriter &writer, const QSizeF &unitsPerPixel);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override;
    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &origin, const QTextItem &textItem) override;
    Type type() const override { return QPaintEngine::User; }

private:
    static constexpr int TRANSPARENT = 1, OPAQUE = 2;
    static constexpr int ALTERNATE = 1, WINDING = 2;
    static constexpr int TA_BASELINE = 24;
    static constexpr uint16_t PS_NULL = 5, PS_STYLE_MASK = 0xF;
    static constexpr uint16_t BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2;

    // The device context's modes as last written (at first the device context's defaults), so that a mode
    // is written only when a drawing needs it changed; a clip saves the device context, and restoring it
    // brings the modes back.
    struct Modes
    {
        int BkMode = 2;
        ColorRef BkColor = 0xFFFFFF;
        ColorRef TextColor = 0;
        int FillMode = 1;
        int TextAlign = 0;
    };

    void UpdateClip();
    void SetFillMode(Qt::FillRule rule);
    void SetBackground();
    RecordedPen PenOf(const QPen &pen) const;
    static RecordedBrush BrushOf(const QBrush &brush);
    // Fills (with brush) and outlines (with pen) polygons already in record units.
    void DrawPolygons(const QList<QPolygonF> &polygons, const QPen &pen, const QBrush &brush, Qt::FillRule rule);
    // Fills and outlines a path in the painter's coordinates; a pen the records cannot draw as a line is
    // drawn as the filled outline of its stroke.
    void DrawShape(const QPainterPath &path, const QBrush &brush);
    bool StrokedAsOutline(const QPen &pen) const;
    // An image upright in record units (already turned), over box; transparent pixels leave what is there.
    void WriteImage(const QRect &box, const QImage &image);
    // Text as its outline, filled with the pen's colour.
    void DrawTextOutline(const QPointF &origin, const QString &text, const QFont &font);

    MetafileRecordWriter &FWriter;
    QTransform FUnitScale;
    // From the painter's coordinates to the device's pixels, and on to record units.
    QTransform FTransform;
    QTransform FToUnits;
    QPen FPen;
    QBrush FBrush;
    Qt::BGMode FBackgroundMode = Qt::TransparentMode;
    QBrush FBackground;
    std::optional<QRect> FClip;
    Modes FModes;
    Modes FSavedModes;
};

} // namespace bv::platform
