#pragma once

#include "platform/canvas_tools.h"
#include "platform/canvas_types.h"
#include "platform/font.h"
#include "platform/font_engine.h"

#include <QImage>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace bv::platform {

// Where a canvas takes its text metrics from: real fonts through Qt, or the fixed-metrics fake of
// FixedFontEngine (deterministic, for layout tests).
enum class TextMetricsSource { Qt, Fixed };

// The font a canvas holds. Assigning a font to it keeps the canvas's resolution: a font made at another
// resolution (a list's marker font at 96 ppi on a 300 ppi printer canvas) takes its size in points, so
// that it prints as large as it shows. Setting PixelsPerInch itself changes the resolution.
class TCanvasFont : public TFont
{
public:
    TCanvasFont() = default;
    TCanvasFont(const TCanvasFont &) = default;
    TCanvasFont &operator=(const TFont &font);
    TCanvasFont &operator=(const TCanvasFont &font) { return *this = static_cast<const TFont &>(font); }
};

// A drawing surface with the device context's semantics, over a QPainter or over nothing (measuring only;
// drawing calls then do nothing).
//
// - Font, pen and brush are plain values (Font(), Pen(), Brush()); the next call uses what they hold.
//   The font colour is the text colour.
// - Coordinates are whole device pixels; rectangles exclude their right and bottom edges.
// - Text is placed at the top of its cell: y is the top, the baseline lies tmAscent below it.
// - Extents are whole pixels; every character adds the character extra (SetTextCharacterExtra).
// - The background of text output follows the brush, as the class library's canvas keeps it in step:
//   opaque in the brush colour, or transparent when the brush is clear. SetBkMode and SetBkColor override
//   that until the brush next changes.
class Canvas
{
public:
    explicit Canvas(QPainter *painter = nullptr, TextMetricsSource source = TextMetricsSource::Qt);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter *Painter() const { return FPainter; }
    bool CanDraw() const;
    // Where the canvas takes its text metrics from (for making a compatible measuring canvas).
    TextMetricsSource MetricsSource() const { return FSource; }

    TCanvasFont &Font() { return FFont; }
    const TCanvasFont &Font() const { return FFont; }
    TPen &Pen() { return FPen; }
    const TPen &Pen() const { return FPen; }
    TBrush &Brush() { return FBrush; }
    const TBrush &Brush() const { return FBrush; }

    // Device resolution (GetDeviceCaps LOGPIXELSX / LOGPIXELSY); 96 unless set. Setting it sets the
    // font's resolution to the vertical one as well.
    int PixelsPerInchX() const { return FPixelsPerInchX; }
    int PixelsPerInchY() const { return FPixelsPerInchY; }
    void SetPixelsPerInch(int x, int y);

    // Each returns the previous value, as the device-context calls do.
    int SetBkMode(int mode);
    int GetBkMode() const;
    TColor SetBkColor(TColor color);
    TColor GetBkColor() const;
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const { return FCharacterExtra; }
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const { return FTextAlign; }

    // Measuring with the current font.
    bool GetTextMetrics(TTextMetric &metrics) const;
    bool GetOutlineTextMetrics(TOutlineTextMetric &metrics) const;
    bool GetTextExtentPoint32(QStringView text, TSize &size) const;
    // fit (when given): how many characters fit into maxExtent (maxExtent < 0: all of them).
    // extents (when given, text.size() entries): the width after each character, for every character of
    // the text, including those beyond the fit.
    bool GetTextExtentExPoint(QStringView text, int maxExtent, int *fit, int *extents, TSize &size) const;
    // positions (text.size() entries): the pen position after each character before rounding and without the
    // character extra, as FontEngine::PenPositions gives them (shaped with context); the extents above are made
    // from them.
    void GetTextPenPositions(QStringView text, qreal *positions, const TShapingContext &context = {}) const;

    // Text output of exactly text, unspaced (no advances, no character extra), is shaped with before and after
    // as context (FontEngine::PenPositions) until the context is set again; other text is drawn alone. A piece
    // of a word drawn apart from the rest of it (its letters in another colour) then joins the letters beside it.
    void SetShapingContext(const QString &text, const QString &before, const QString &after);
    void ClearShapingContext() { SetShapingContext({}, {}, {}); }
    TSize TextExtent(QStringView text) const;
    int TextWidth(QStringView text) const { return TextExtent(text).cx; }
    int TextHeight(QStringView text) const { return TextExtent(text).cy; }

    // Text output. TextOut leaves the pen position at the end of the text, as the class library's canvas
    // does. ExtTextOut: ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED clips to rect;
    // advances (when given) are the distances from each character to the next, the character extra added.
    void TextOut(int x, int y, QStringView text);
    bool ExtTextOut(int x, int y, unsigned options, const TRect *rect, QStringView text, const int *advances);

    // Shapes with the pen (outline) and the brush (inside).
    void FillRect(const TRect &rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y); // the end point itself is not drawn
    TPoint PenPos() const { return FPenPos; }
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const std::vector<TPoint> &points);
    void Polyline(const std::vector<TPoint> &points); // leaves the pen position alone

    // Pictures: Draw at the image's own size, StretchDraw over a rectangle.
    void Draw(int x, int y, const QImage &image);
    void StretchDraw(const TRect &rect, const QImage &image);
    // Anything else: paint runs on the painter inside the canvas's clipping, and the painter's state is
    // restored after it.
    void PaintWith(const std::function<void(QPainter &)> &paint);

    // Clipping: everything drawn is limited to the clip rectangle, when there is one.
    void IntersectClipRect(const TRect &rect);
    void SelectClipRect(const std::optional<TRect> &rect);
    std::optional<TRect> ClipRect() const { return FClip; }

private:
    const FontEngine &Engine() const;
    void SyncBackground() const;
    void PaintLine(TPoint from, TPoint to);
    // Fills the band of a solid line, kept at least one device pixel thick across it.
    void FillLineBand(const QRect &band, bool horizontal, const QColor &color);

    QPainter *FPainter;
    TextMetricsSource FSource;
    std::unique_ptr<FontEngine> FEngine;
    mutable std::optional<TFont> FSelectedFont;
    TCanvasFont FFont;
    TPen FPen;
    TBrush FBrush;
    TPoint FPenPos;
    int FPixelsPerInchX = 96;
    int FPixelsPerInchY = 96;
    int FCharacterExtra = 0;
    unsigned FTextAlign = TA_LEFT;
    mutable TBrush FBkBrush;
    mutable std::optional<int> FBkMode;
    mutable std::optional<TColor> FBkColor;
    std::optional<TRect> FClip;
    QString FContextText;
    QString FContextBefore;
    QString FContextAfter;
};

} // namespace bv::platform
