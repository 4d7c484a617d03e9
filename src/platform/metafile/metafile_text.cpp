// MetafileCanvas: text output.
#include "platform/metafile/metafile_canvas.h"
#include "platform/symbol_font.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv::platform {

namespace {

// Fonts larger than this many pixels on the target are not drawn (damaged records claim them).
constexpr double MaxFontPixels = 1 << 14;
// The height a font of height 0 gets, in pixels of the reference device.
constexpr double DefaultFontHeight = 16;

double Length(QPointF vector)
{
    return std::hypot(vector.x(), vector.y());
}

// The font for a logical font whose height maps to pixelHeight pixels of the target.
QFont MakeFont(const MetafileFont &logical, double pixelHeight, double pixelWidth)
{
    QFont font(logical.Face.isEmpty() ? QStringLiteral("Sans Serif") : logical.Face);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(logical.Weight == 0 ? 400 : logical.Weight, 1, 1000)));
    font.setItalic(logical.Italic);
    font.setUnderline(logical.Underline);
    font.setStrikeOut(logical.StrikeOut);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight))));
    if (logical.Height > 0) {
        // A positive height is the cell's (ascent and descent together), not the characters'.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight * pixelHeight / cell))));
    }
    if (pixelWidth > 0) {
        // A width narrows or widens the average character to it.
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(100 * pixelWidth / average)), 1, 4000));
    }
    return font;
}

// Draws text whose characters stand at given distances along the baseline, from origin (advances: one per
// UTF-16 unit, scaled by scale). With glyphs of the font, the characters it has go in one run of glyphs,
// each at its place, under one underline across the whole width; a character it lacks, and every
// character without glyphs, is drawn on its own, from whichever font the painter finds it in.
void DrawSpaced(QPainter &painter, const QRawFont *glyphFont, const SymbolFontDrawing &symbols,
                const QFontMetricsF &metrics, const QString &text, const std::vector<double> &advances, double scale,
                QPointF origin)
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double along = origin.x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QStringView character = QStringView(text).sliced(i, pair ? 2 : 1);
        const QString drawn = symbols.Text(character);
        quint32 glyph[2] = {0, 0};
        int count = 2;
        if (glyphFont && glyphFont->glyphIndexesForChars(drawn.data(), static_cast<int>(drawn.size()), glyph, &count) &&
            count == 1 && glyph[0] != 0) {
            glyphs.append(glyph[0]);
            positions.append(QPointF(along, origin.y()));
        } else {
            painter.drawText(QPointF(along, origin.y()), drawn);
        }
        along += advances[static_cast<size_t>(i)] * scale;
        if (pair)
            along += advances[static_cast<size_t>(++i)] * scale;
    }
    if (!glyphFont)
        return;
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(*glyphFont);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // The underline and the strike-out run across the whole width the advances give the text.
    const QRectF line(origin.x(), 0, along - origin.x(), std::max<qreal>(metrics.lineWidth(), 1));
    if (painter.font().underline())
        painter.fillRect(line.translated(0, origin.y() + metrics.underlinePos()), painter.pen().color());
    if (painter.font().strikeOut())
        painter.fillRect(line.translated(0, origin.y() - metrics.strikeOutPos()), painter.pen().color());
}

} // namespace

const QFont &MetafileCanvas::FontFor(double height, double width)
{
    if (!FMadeFont || FMadeFont->Logical != FDC.Font || FMadeFont->Height != height || FMadeFont->Width != width) {
        QFont font = MakeFont(FDC.Font, height, width);
        SymbolFontDrawing symbols(SymbolFontOf(FDC.Font.Face), font);
        FMadeFont = MadeFont{FDC.Font, height, width, std::move(font), std::move(symbols), std::nullopt};
    }
    return FMadeFont->Font;
}

void MetafileCanvas::Text(QPointF reference, const QString &text, const std::vector<double> &advances, uint32_t options,
                          const std::optional<QRectF> &rect)
{
    const QTransform toDevice = LogicalToDevice();
    if (rect && (options & ETO_OPAQUE)) {
        QPainterPath box;
        box.addRect(rect->normalized());
        const QPainterPath opaque = toDevice.map(box);
        FWork.AddDrawn(FPainter.deviceTransform(), opaque.controlPointRect());
        FPainter.fillPath(opaque, FDC.BkColor);
    }
    if (text.isEmpty())
        return;
    const bool updatePosition = FDC.TextAlign & TA_UPDATECP;
    if (updatePosition)
        reference = FDC.Position;

    // Logical units to the target's coordinates (before the painter's own transform).
    const QTransform toTarget = toDevice * FDeviceToTarget;
    const QTransform linear(toTarget.m11(), toTarget.m12(), toTarget.m21(), toTarget.m22(), 0, 0);
    const double scaleX = Length(linear.map(QPointF(1, 0)));
    const double scaleY = Length(linear.map(QPointF(0, 1)));
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX == 0 || scaleY == 0)
        return;
    const double escapement = FDC.Font.Escapement / 10.0 * std::numbers::pi / 180;

    // The text's own frame: x along the baseline, y down across it, mapped onto the target; unit is the
    // frame's length unit, in which the font's height and the advances are measured.
    QTransform frame;
    double unitsPerLogicalX = 1;
    double unitsPerLogicalY = 1;
    if (FDC.GraphicsMode == MetafileDeviceContext::GM_ADVANCED) {
        // The text is drawn in logical units and takes the whole transform, mirrors included; the escapement
        // turns it counter-clockwise as a y-down axis shows it.
        const QTransform turned(std::cos(escapement), -std::sin(escapement), std::sin(escapement), std::cos(escapement),
                                0, 0);
        frame = turned * linear;
    } else {
        // Compatible mode: the text stays upright and reads from left to right whatever the mapping; only
        // its height scales. The escapement turns it counter-clockwise on a mapping with the device's
        // handedness (y down) and clockwise on one whose axis is flipped (y up).
        const double turn = linear.determinant() > 0 ? escapement : -escapement;
        frame.rotateRadians(-turn);
        unitsPerLogicalX = scaleX;
        unitsPerLogicalY = scaleY;
    }
    // Device pixels per frame unit: the font is made at the size it shows, so that it is hinted for it.
    const QTransform base(FBase.m11(), FBase.m12(), FBase.m21(), FBase.m22(), 0, 0);
    const double pixels = std::sqrt(std::abs((frame * base).determinant()));
    // A font of height 0 takes a default height in pixels of the reference device.
    const double height = FDC.Font.Height == 0
                              ? DefaultFontHeight *
                                    Length(FDeviceToTarget.map(QPointF(0, 1)) - FDeviceToTarget.map(QPointF(0, 0))) /
                                    std::sqrt(std::abs(frame.determinant()))
                              : std::abs(static_cast<double>(FDC.Font.Height)) * unitsPerLogicalY;
    const double pixelHeight = height * pixels;
    if (!std::isfinite(pixelHeight) || pixelHeight > MaxFontPixels || pixelHeight < 0.5 || pixels == 0)
        return;
    const QFont font = FontFor(pixelHeight, std::abs(static_cast<double>(FDC.Font.Width)) * unitsPerLogicalX * pixels);
    const QFontMetricsF metrics(font);

    // The fonts of symbols and pictures show their codes as the Unicode characters they draw.
    const SymbolFontDrawing &symbols = FMadeFont->Symbols;
    const bool spaced = advances.size() == static_cast<size_t>(text.size());
    // Advances and widths in device pixels along the baseline.
    const double advanceScale = unitsPerLogicalX * pixels;
    double width = 0;
    if (spaced)
        for (double advance : advances)
            width += advance * advanceScale;
    else
        width = metrics.horizontalAdvance(symbols.Text(text));
    if (!std::isfinite(width))
        return;

    double x = 0;
    switch (FDC.TextAlign & TA_CENTER) {
    case TA_CENTER:
        x = -width / 2;
        break;
    case TA_RIGHT:
        x = -width;
        break;
    default:
        break;
    }
    double baseline = 0;
    switch (FDC.TextAlign & TA_BASELINE) {
    case TA_BASELINE:
        break;
    case TA_BOTTOM:
        baseline = -metrics.descent();
        break;
    default:
        baseline = metrics.ascent();
    }

    FPainter.save();
    if (rect && (options & ETO_CLIPPED)) {
        QPainterPath box;
        box.addRect(rect->normalized());
        FPainter.setClipPath(toDevice.map(box), Qt::IntersectClip);
    }
    // Device pixels of the text to the painter: down to frame units, along the frame, to the reference point.
    const QPointF at = toTarget.map(reference);
    const QTransform placed =
        QTransform::fromScale(1 / pixels, 1 / pixels) * frame * QTransform::fromTranslate(at.x(), at.y());
    FPainter.setTransform(placed * FBase);
    FWork.AddText(text.size(), pixelHeight);
    if (FDC.BkMode == MetafileDeviceContext::OPAQUE)
        FPainter.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                          FDC.BkColor);
    FPainter.setFont(font);
    FPainter.setPen(FDC.TextColor);
    if (spaced) {
        // Glyphs go onto pixels only: a device that keeps text as characters (a recording, a metafile, a
        // PDF) gets them one by one, as characters.
        const QPaintEngine *engine = FPainter.paintEngine();
        const bool pixels = engine && engine->type() == QPaintEngine::Raster;
        if (pixels && !FMadeFont->Raw)
            FMadeFont->Raw = QRawFont::fromFont(font);
        DrawSpaced(FPainter, pixels ? &*FMadeFont->Raw : nullptr, symbols, metrics, text, advances, advanceScale,
                   QPointF(x, baseline));
    } else {
        FPainter.drawText(QPointF(x, baseline), symbols.Text(text));
    }
    FPainter.restore();

    if (updatePosition)
        // The position moves along the text, in logical units.
        FDC.Position = toTarget.inverted().map(placed.map(QPointF(width, 0)));
}

} // namespace bv::platform
