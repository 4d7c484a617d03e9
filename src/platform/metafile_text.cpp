// MetafileCanvas: text output.
#include "platform/metafile_canvas.h"
#include "platform/symbol_font.h"

#include <QFontMetricsF>
#include <QPainter>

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

} // namespace

const QFont &MetafileCanvas::FontFor(double height, double width)
{
    if (!FMadeFont || FMadeFont->Logical != FDC.Font || FMadeFont->Height != height || FMadeFont->Width != width)
        FMadeFont = MadeFont{FDC.Font, height, width, MakeFont(FDC.Font, height, width)};
    return FMadeFont->Font;
}

void MetafileCanvas::Text(QPointF reference, const QString &text, const std::vector<double> &advances, uint32_t options,
                          const std::optional<QRectF> &rect)
{
    const QTransform toDevice = LogicalToDevice();
    const QTransform toTarget = toDevice * TargetTransform();
    if (rect && (options & ETO_OPAQUE)) {
        QPainterPath box;
        box.addRect(rect->normalized());
        FPainter.fillPath(toDevice.map(box), FDC.BkColor);
    }
    if (text.isEmpty())
        return;
    const bool updatePosition = FDC.TextAlign & TA_UPDATECP;
    if (updatePosition)
        reference = FDC.Position;

    // The baseline's direction and the scales of one logical unit along and across it, on the target.
    const QPointF origin = toTarget.map(QPointF(0, 0));
    const QPointF alongX = toTarget.map(QPointF(1, 0)) - origin;
    const double scaleX = Length(alongX);
    const double scaleY = Length(toTarget.map(QPointF(0, 1)) - origin);
    const double deviceHeight =
        FDC.Font.Height == 0
            ? DefaultFontHeight * Length(TargetTransform().map(QPointF(0, 1)) - TargetTransform().map(QPointF(0, 0)))
            : std::abs(static_cast<double>(FDC.Font.Height)) * scaleY;
    if (!std::isfinite(deviceHeight) || deviceHeight > MaxFontPixels || deviceHeight < 0.5 || scaleX == 0)
        return;
    const QFont font = FontFor(deviceHeight, std::abs(static_cast<double>(FDC.Font.Width)) * scaleX);
    const QFontMetricsF metrics(font);

    QString shown = text;
    // The fonts of symbols and pictures show their codes as the Unicode characters they draw.
    if (const SymbolFontKind symbols = SymbolFontOf(FDC.Font.Face); symbols != SymbolFontKind::None)
        shown = SymbolFontText(symbols, shown);
    const bool spaced = advances.size() == static_cast<size_t>(text.size());
    double width = 0;
    if (spaced)
        for (double advance : advances)
            width += advance * scaleX;
    else
        width = metrics.horizontalAdvance(shown);
    if (!std::isfinite(width))
        return;

    // The baseline turns with the mapping and the font's escapement (counter-clockwise as shown).
    double angle = std::atan2(alongX.y(), alongX.x()) * 180 / std::numbers::pi;
    if (alongX.x() < 0)
        angle += 180; // a mirrored axis does not turn text upside down
    angle -= FDC.Font.Escapement / 10.0;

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
    QTransform placed;
    placed.translate(toTarget.map(reference).x(), toTarget.map(reference).y());
    placed.rotate(angle);
    FPainter.setTransform(placed * FBase);
    if (FDC.BkMode == MetafileDeviceContext::OPAQUE)
        FPainter.fillRect(QRectF(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
                          FDC.BkColor);
    FPainter.setFont(font);
    FPainter.setPen(FDC.TextColor);
    if (spaced) {
        double at = x;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const bool pair = shown[i].isHighSurrogate() && i + 1 < shown.size();
            FPainter.drawText(QPointF(at, baseline), shown.mid(i, pair ? 2 : 1));
            at += advances[static_cast<size_t>(i)] * scaleX;
            if (pair)
                at += advances[static_cast<size_t>(++i)] * scaleX;
        }
    } else {
        FPainter.drawText(QPointF(x, baseline), shown);
    }
    FPainter.restore();

    if (updatePosition) {
        // The position moves along the text, in logical units.
        const QPointF advance = QTransform().rotate(angle).map(QPointF(width, 0));
        const QPointF start = toTarget.map(FDC.Position);
        const QPointF end = toTarget.inverted().map(start + advance);
        FDC.Position = end;
    }
}

} // namespace bv::platform
