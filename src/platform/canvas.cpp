/*
 * Gives a QPainter the behaviour of a device context. Measuring goes through Engine(), which
 * brings the font engine up to date with the current font, and works without a painter. Drawing
 * calls first check CanDraw(), then open a PaintScope that applies the canvas's clip and puts the
 * painter's state back at the end. Font and brush are handed out by reference, so changes to them
 * are noticed by comparison at the next use. The clip, pen position, background overrides and
 * shaping context stay on the canvas between calls.
 */
#include "platform/canvas.h"

#include "platform/font_characters.h"
#include "platform/font_engine_fixed.h"
#include "platform/font_engine_qt.h"
#include "platform/sys_color.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace bv::platform {

namespace {

// Every drawing call works on the painter's state of the moment and leaves it as it found it.
class PaintScope
{
public:
    // The clip is intersected with the one the painter already has, so the canvas can narrow its
    // owner's clipping but not widen it. It is read in the painter's current coordinates.
    // Antialiasing is off so that edges fall on whole pixels.
    PaintScope(QPainter &painter, const std::optional<TRect> &clip) : FPainter(painter)
    {
        FPainter.save();
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        if (clip)
            FPainter.setClipRect(clip->ToQRect(), Qt::IntersectClip);
    }
    ~PaintScope() { FPainter.restore(); }
    PaintScope(const PaintScope &) = delete;
    PaintScope &operator=(const PaintScope &) = delete;

private:
    QPainter &FPainter;
};

// The picture as it is to cover target on the painter's device: where the device pixels it covers are fewer
// than the picture's own, it is first averaged down to them, so that thin lines and small lettering come out
// grey where they fall between pixels instead of being dropped or left jagged. Enlarging keeps the nearest
// pixels. A rotated or sheared painter takes the picture as it is.
QImage CanvasImageForTarget(const QPainter &painter, const QRect &target, const QImage &image)
{
    const QTransform transform = painter.combinedTransform();
    if (transform.type() > QTransform::TxScale || image.isNull())
        return image;
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF covered = transform.mapRect(QRectF(target));
    // For example, a target 100 wide on a painter scaled by 0.5 with a device ratio of 2 covers
    // 100 pixels, so a picture 200 wide is halved. The minimum of one keeps a tiny target from
    // asking for an empty picture.
    const int width = std::max(1, qRound(std::abs(covered.width()) * ratio));
    const int height = std::max(1, qRound(std::abs(covered.height()) * ratio));
    if (width >= image.width() && height >= image.height())
        return image;
    // Each axis is only ever reduced here; an axis that needs enlarging keeps its size and is
    // stretched by the painter.
    return image.scaled(std::min(width, image.width()), std::min(height, image.height()), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

int PenWidth(const TPen &pen)
{
    return std::max(1, pen.Width);
}

QPen ToQPen(const TPen &pen)
{
    if (pen.Style == TPenStyle::psClear)
        return QPen(Qt::NoPen);
    // Indexed by the numeric value of the pen style, so the entries must stay in the order of
    // TPenStyle.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    return QPen(ToQColor(pen.Color), PenWidth(pen), styles[static_cast<int>(pen.Style)], Qt::FlatCap, Qt::MiterJoin);
}

QBrush ToQBrush(const TBrush &brush)
{
    return brush.Style == TBrushStyle::bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color));
}

bool IsSolid(const TPen &pen)
{
    return pen.Style == TPenStyle::psSolid || pen.Style == TPenStyle::psInsideFrame;
}

TRect Intersect(const TRect &a, const TRect &b)
{
    // Rectangles that do not meet give crossed edges, which are collapsed to an empty one: 0..10
    // and 20..30 across give Left 20 and Right 10, stored as 20..20.
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty())
        r = {r.Left, r.Top, r.Left, r.Top};
    return r;
}

} // namespace

Canvas::Canvas(QPainter *painter, TextMetricsSource source) : FPainter(painter), FSource(source)
{
    if (source == TextMetricsSource::Fixed)
        FEngine = std::make_unique<FixedFontEngine>();
    else
        FEngine = std::make_unique<QtFontEngine>();
}

Canvas::~Canvas() = default;

bool Canvas::CanDraw() const
{
    return FPainter && FPainter->isActive();
}

TCanvasFont &TCanvasFont::operator=(const TFont &font)
{
    // Kept before the copy below overwrites it. The canvas's resolution has to be back in place
    // before SetSize, which turns points into pixels with it: 12 points are 16 pixels at 96 ppi
    // but 50 at 300 ppi.
    const int pixelsPerInch = PixelsPerInch;
    static_cast<TFont &>(*this) = font;
    if (font.PixelsPerInch != pixelsPerInch) {
        PixelsPerInch = pixelsPerInch;
        SetSize(font.Size());
    }
    return *this;
}

void Canvas::SetPixelsPerInch(int x, int y)
{
    FPixelsPerInchX = x;
    FPixelsPerInchY = y;
    // Only the resolution changes here; the font's size is not converted.
    FFont.PixelsPerInch = y;
}

const FontEngine &Canvas::Engine() const
{
    // Font() hands out a mutable reference, so a change can only be found by comparing with the
    // font last selected. The engine is shared: the reference returned describes a new font once
    // Engine() has run after a change.
    if (!FSelectedFont || *FSelectedFont != FFont) {
        FEngine->SelectFont(FFont);
        FSelectedFont = FFont;
    }
    return *FEngine;
}

void Canvas::SyncBackground() const
{
    // Overrides last as long as the brush compares equal to the one they were set under. Assigning
    // an equal brush keeps them, and so does a change that is undone before the next background
    // call.
    if (FBkBrush != FBrush) {
        FBkBrush = FBrush;
        FBkMode.reset();
        FBkColor.reset();
    }
}

int Canvas::SetBkMode(int mode)
{
    // Reading the old mode first also syncs with the brush. If the new mode were stored before
    // that, a pending brush change would discard it. SetBkColor relies on the same order.
    const int previous = GetBkMode();
    FBkMode = mode;
    return previous;
}

int Canvas::GetBkMode() const
{
    SyncBackground();
    return FBkMode.value_or(FBrush.Style == TBrushStyle::bsClear ? TRANSPARENT : OPAQUE);
}

TColor Canvas::SetBkColor(TColor color)
{
    const TColor previous = GetBkColor();
    FBkColor = color;
    return previous;
}

TColor Canvas::GetBkColor() const
{
    SyncBackground();
    return FBkColor.value_or(FBrush.Color);
}

int Canvas::SetTextCharacterExtra(int extra)
{
    const int previous = FCharacterExtra;
    FCharacterExtra = extra;
    return previous;
}

unsigned Canvas::SetTextAlign(unsigned flags)
{
    // Of these flags, ExtTextOut looks only at TA_RTLREADING.
    const unsigned previous = FTextAlign;
    FTextAlign = flags;
    return previous;
}

bool Canvas::GetTextMetrics(TTextMetric &metrics) const
{
    metrics = Engine().TextMetrics();
    return true;
}

bool Canvas::GetOutlineTextMetrics(TOutlineTextMetric &metrics) const
{
    metrics = Engine().OutlineTextMetrics();
    return true;
}

bool Canvas::GetTextExtentPoint32(QStringView text, TSize &size) const
{
    return GetTextExtentExPoint(text, -1, nullptr, nullptr, size);
}

bool Canvas::GetTextExtentExPoint(QStringView text, int maxExtent, int *fit, int *extents, TSize &size) const
{
    const FontEngine &engine = Engine();
    const qsizetype n = text.size();
    std::vector<int> own;
    // The size and the fit are both taken from the extents, so a local array stands in when the
    // caller wants none.
    if (!extents && n > 0) {
        own.resize(n);
        extents = own.data();
    }
    if (n > 0)
        engine.CumulativeExtents(text, extents);
    int characters = 0;
    // A character may span several UTF-16 units, and all its units get the same addition. With an
    // extra of 2, extents of 10, 20, 30 become 12, 24, 36.
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        ++characters;
        for (qsizetype i = start; i < start + length; ++i)
            extents[i] += characters * FCharacterExtra;
    });
    size = {n > 0 ? extents[n - 1] : 0, engine.TextMetrics().tmHeight};
    if (fit) {
        // Counts UTF-16 units up to the first extent beyond the limit: with 12, 24, 36 and a limit
        // of 30 the fit is 2.
        qsizetype count = 0;
        while (count < n && (maxExtent < 0 || extents[count] <= maxExtent))
            ++count;
        *fit = static_cast<int>(count);
    }
    return true;
}

void Canvas::GetTextPenPositions(QStringView text, qreal *positions, const TShapingContext &context) const
{
    Engine().PenPositions(text, positions, context);
}

void Canvas::SetShapingContext(const QString &text, const QString &before, const QString &after)
{
    FContextText = text;
    FContextBefore = before;
    FContextAfter = after;
}

TSize Canvas::TextExtent(QStringView text) const
{
    TSize size;
    GetTextExtentPoint32(text, size);
    return size;
}

void Canvas::TextOut(int x, int y, QStringView text)
{
    ExtTextOut(x, y, 0, nullptr, text, nullptr);
    // The pen moves even when there is no painter to draw on.
    FPenPos = {x + TextWidth(text), y};
}

bool Canvas::ExtTextOut(int x, int y, unsigned options, const TRect *rect, QStringView text, const int *advances)
{
    if (!CanDraw())
        return true;
    const FontEngine &engine = Engine();
    std::vector<int> positions;
    int width = 0;
    // Positions are offsets from x, written at the first unit of each character. Advances of 8 and
    // 9 with an extra of 1 give positions 0 and 9 and a width of 19.
    if (advances) {
        positions.assign(text.size(), 0);
        ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
            positions[start] = width;
            for (qsizetype i = start; i < start + length; ++i)
                width += advances[i];
            width += FCharacterExtra;
        });
    } else {
        TSize size;
        std::vector<int> extents(text.size());
        GetTextExtentExPoint(text, -1, nullptr, extents.data(), size);
        width = size.cx;
        // Each character starts where the extent of the one before it ends. Without an extra the
        // positions stay empty, which leaves the placing to the engine and allows the shaping
        // context to be used.
        if (FCharacterExtra != 0) {
            positions.assign(text.size(), 0);
            for (qsizetype i = 1; i < text.size(); ++i)
                positions[i] = extents[i - 1];
        }
    }
    PaintScope scope(*FPainter, FClip);
    const QColor background = ToQColor(GetBkColor());
    // Filled before the clip is narrowed and before the check for empty text, so a call without
    // text can still be used to fill the rectangle.
    if (rect && (options & ETO_OPAQUE))
        FPainter->fillRect(rect->ToQRect(), background);
    if (rect && (options & ETO_CLIPPED))
        FPainter->setClipRect(rect->ToQRect(), Qt::IntersectClip);
    if (text.isEmpty())
        return true;
    // Separate from the rectangle fill above: this covers only the text's own cell, and
    // ETO_CLIPPED limits it.
    if (GetBkMode() == OPAQUE)
        FPainter->fillRect(QRect(x, y, width, engine.TextMetrics().tmHeight), background);
    FPainter->setLayoutDirection((FTextAlign & TA_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
    // Explicit positions rule the context out, since joined letters need the engine's own spacing.
    const bool inContext = positions.empty() && !FContextText.isEmpty() && text == FContextText;
    engine.DrawText(*FPainter, x, y, text, positions.empty() ? nullptr : positions.data(), ToQColor(FFont.Color),
                    inContext ? TShapingContext{FContextBefore, FContextAfter} : TShapingContext{});
    return true;
}

void Canvas::FillRect(const TRect &rect)
{
    if (!CanDraw() || FBrush.Style == TBrushStyle::bsClear)
        return;
    PaintScope scope(*FPainter, FClip);
    FPainter->fillRect(rect.ToQRect(), ToQColor(FBrush.Color));
}

void Canvas::MoveTo(int x, int y)
{
    FPenPos = {x, y};
}

void Canvas::LineTo(int x, int y)
{
    PaintLine(FPenPos, {x, y});
    FPenPos = {x, y};
}

// Where the painter shrinks what it draws, as a print preview does with a page shown whole, a band thinner
// than a device pixel could fall between pixel centres and vanish: it is widened about its middle to one
// device pixel.
void Canvas::FillLineBand(const QRect &band, bool horizontal, const QColor &color)
{
    // A unit step across the band, mapped to the device, has the length of one canvas pixel in
    // device pixels.
    const QLineF across = horizontal ? QLineF(0, 0, 0, 1) : QLineF(0, 0, 1, 0);
    const double scale = FPainter->deviceTransform().map(across).length();
    const double thickness = horizontal ? band.height() : band.width();
    // Written as a negation so that a scale that is not a number also ends up here.
    if (!(scale > 0) || thickness * scale >= 1) { // a flat or undefined transform draws nothing anyway
        FPainter->fillRect(band, color);
        return;
    }
    const double onePixel = 1 / scale;
    QRectF widened = band;
    if (horizontal) {
        // At a scale of 0.25 a band at y 10, one pixel high, has its middle at 10.5 and becomes
        // 8.5 to 12.5, one device pixel. setTop leaves the bottom edge where it was, so the height
        // has to be set after it.
        widened.setTop(widened.center().y() - onePixel / 2);
        widened.setHeight(onePixel);
    } else {
        widened.setLeft(widened.center().x() - onePixel / 2);
        widened.setWidth(onePixel);
    }
    FPainter->fillRect(widened, color);
}

// A solid horizontal or vertical line covers exactly the pixels from its start up to, not including, its
// end, the pen's width centred across it; other lines go to the painter's line drawing.
void Canvas::PaintLine(TPoint from, TPoint to)
{
    if (!CanDraw() || FPen.Style == TPenStyle::psClear || from == to)
        return;
    PaintScope scope(*FPainter, FClip);
    const int w = PenWidth(FPen);
    const QColor color = ToQColor(FPen.Color);
    if (IsSolid(FPen) && from.Y == to.Y) {
        // Drawn backwards, the start is still covered and the end is not: from 10 to 4 the band
        // starts at 5 and is 6 wide, covering 5 to 10. A width of 3 at y 10 covers rows 9 to 11; a
        // width of 2 covers 9 and 10.
        const int left = from.X < to.X ? from.X : to.X + 1;
        FillLineBand(QRect(left, from.Y - w / 2, std::abs(to.X - from.X), w), true, color);
    } else if (IsSolid(FPen) && from.X == to.X) {
        const int top = from.Y < to.Y ? from.Y : to.Y + 1;
        FillLineBand(QRect(from.X - w / 2, top, w, std::abs(to.Y - from.Y)), false, color);
    } else {
        FPainter->setPen(ToQPen(FPen));
        FPainter->drawLine(QPoint(from.X, from.Y), QPoint(to.X, to.Y));
    }
}

// The outline lies inside the rectangle; without a pen the filled area is one pixel narrower and
// shorter, as the device context draws it.
void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!CanDraw())
        return;
    PaintScope scope(*FPainter, FClip);
    const bool noPen = FPen.Style == TPenStyle::psClear;
    const int w = noPen ? 0 : PenWidth(FPen);
    if (FBrush.Style != TBrushStyle::bsClear) {
        // For a rectangle from 0 to 10, the fill is 9 by 9 without a pen. With a one-pixel pen it
        // is 8 by 8 starting at 1, leaving rows and columns 0 and 9 to the outline.
        const QRect inside = noPen ? QRect(left, top, right - left - 1, bottom - top - 1)
                                   : QRect(left + w, top + w, right - left - 2 * w, bottom - top - 2 * w);
        FPainter->fillRect(inside, ToQColor(FBrush.Color));
    }
    if (noPen)
        return;
    if (IsSolid(FPen)) {
        const QColor color = ToQColor(FPen.Color);
        FillLineBand(QRect(left, top, right - left, w), true, color);
        FillLineBand(QRect(left, bottom - w, right - left, w), true, color);
        FillLineBand(QRect(left, top, w, bottom - top), false, color);
        FillLineBand(QRect(right - w, top, w, bottom - top), false, color);
    } else {
        FPainter->setPen(ToQPen(FPen));
        FPainter->setBrush(Qt::NoBrush);
        // Qt's one-pixel outline reaches one pixel beyond the width and height it is given, so one
        // is taken off to keep it inside the excluded right and bottom edges. Ellipse does the
        // same.
        FPainter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!CanDraw())
        return;
    PaintScope scope(*FPainter, FClip);
    FPainter->setPen(ToQPen(FPen));
    FPainter->setBrush(ToQBrush(FBrush));
    FPainter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

namespace {

QPolygon ToQPolygon(const std::vector<TPoint> &points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint &p : points)
        polygon << QPoint(p.X, p.Y);
    return polygon;
}

} // namespace

void Canvas::Polygon(const std::vector<TPoint> &points)
{
    if (!CanDraw() || points.size() < 2)
        return;
    PaintScope scope(*FPainter, FClip);
    FPainter->setPen(ToQPen(FPen));
    FPainter->setBrush(ToQBrush(FBrush));
    // Qt joins the last point to the first, so callers need not repeat it. Where the outline
    // crosses itself, areas enclosed an even number of times stay unfilled.
    FPainter->drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void Canvas::Polyline(const std::vector<TPoint> &points)
{
    // A solid horizontal or vertical segment leaves out its end point, which the next such segment
    // covers as its start. Fewer than two points draw nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        PaintLine(points[i - 1], points[i]);
}

void Canvas::Draw(int x, int y, const QImage &image)
{
    if (!CanDraw())
        return;
    PaintScope scope(*FPainter, FClip);
    FPainter->drawImage(QPoint(x, y), image);
}

void Canvas::StretchDraw(const TRect &rect, const QImage &image)
{
    if (!CanDraw())
        return;
    PaintScope scope(*FPainter, FClip);
    const QRect target = rect.ToQRect();
    FPainter->drawImage(target, CanvasImageForTarget(*FPainter, target, image));
}

void Canvas::PaintWith(const std::function<void(QPainter &)> &paint)
{
    if (!CanDraw())
        return;
    PaintScope scope(*FPainter, FClip);
    // The callback must balance its own save and restore calls, because the scope's restore takes
    // back only the topmost saved state.
    paint(*FPainter);
}

void Canvas::IntersectClipRect(const TRect &rect)
{
    // Without a clip the rectangle is taken as it is; after that repeated calls can only shrink
    // it. Rectangles that do not meet leave an empty clip, which differs from having none.
    FClip = FClip ? Intersect(*FClip, rect) : rect;
}

void Canvas::SelectClipRect(const std::optional<TRect> &rect)
{
    // Replaces the clip outright, so it can also widen it; an empty optional removes it. Drawing
    // calls pick it up when they next open their scope.
    FClip = rect;
}

} // namespace bv::platform
