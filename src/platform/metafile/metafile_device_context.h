#pragma once

#include "platform/metafile/metafile_objects.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace bv::platform {

// The state a metafile's records set and SaveDC keeps: the mapping from logical units to the reference
// device's pixels, the selected objects, colours and modes, the current position and the clipping.
struct MetafileDeviceContext
{
    static constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
                         MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
    static constexpr int TRANSPARENT = 1, OPAQUE = 2;
    static constexpr int ALTERNATE = 1, WINDING = 2;
    static constexpr int AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2;
    static constexpr int GM_COMPATIBLE = 1, GM_ADVANCED = 2;

    int MapMode = MM_TEXT;
    QPointF WindowOrg{0, 0};
    QSizeF WindowExt{1, 1};
    QPointF ViewportOrg{0, 0};
    QSizeF ViewportExt{1, 1};
    // The enhanced metafile's world transform, applied before the window-to-viewport mapping.
    QTransform World;

    MetafilePen Pen;
    MetafileBrush Brush;
    MetafileFont Font;
    QColor TextColor = Qt::black;
    QColor BkColor = Qt::white;
    int BkMode = OPAQUE;
    uint32_t TextAlign = 0;
    // How text and arcs take the mapping: text upright and arcs turning as the device shows them
    // (compatible), or both wholly transformed (advanced). Windows metafiles are always compatible; in an
    // enhanced metafile the text records say which mode they were made in, and a world transform is set
    // in the advanced mode only.
    int GraphicsMode = GM_COMPATIBLE;
    int PolyFillMode = ALTERNATE;
    int ArcDirection = AD_COUNTERCLOCKWISE;
    // The mix mode of pens and fills (the binary raster operation): 1 black .. 16 white, 13 copies the pen.
    static constexpr uint32_t R2_BLACK = 1, R2_NOT = 6, R2_NOP = 11, R2_COPYPEN = 13, R2_WHITE = 16;
    uint32_t Rop2 = R2_COPYPEN;
    // How bitmaps are stretched: 0 until a record sets it; COLORONCOLOR (and the two mono modes) take the
    // nearest pixel, HALFTONE averages.
    static constexpr int BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4;
    int StretchMode = 0;
    double MiterLimit = 10;
    // The current position, in logical units.
    QPointF Position;
    // The clipping region in the reference device's pixels; none clips nothing.
    std::optional<QPainterPath> Clip;

    // Logical units to the reference device's pixels; pixelsPerMM gives the fixed mapping modes their scale.
    QTransform PageTransform(QSizeF pixelsPerMM) const;
    QTransform LogicalToDevice(QSizeF pixelsPerMM) const { return World * PageTransform(pixelsPerMM); }
};

} // namespace bv::platform
