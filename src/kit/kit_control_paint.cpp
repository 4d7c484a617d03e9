/*
 * Paints buttons, group boxes, column headers, focus marks and sunken edges with palette colours
 * fetched at each call. The functions keep no state and build on the frame, fill and gradient
 * helpers of kit_draw. Rectangles are handled with exclusive right and bottom edges, and shades
 * are made by shifting a palette colour. Where layers overlap, the later call wins, so the order
 * of painting matters.
 */
#include "kit/kit_control_paint.h"

#include "kit/color_math.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

namespace kit {

using bv::platform::ToQColor;

namespace {

constexpr int kCaptionIndent = 8;
constexpr int kHotLift = 32;
constexpr int kCaptionDarkening = -128;
constexpr int kFocusInset = 3;

void FillBar(QPainter &painter, int x1, int y1, int x2, int y2, TColor color)
{
    painter.fillRect(KitRect(x1, y1, x2, y2), ToQColor(color));
}

// The outline of r without its four corner pixels.
void CutCornerOutline(QPainter &painter, const QRect &r, TColor outline)
{
    // Right and bottom are exclusive. For a 10 x 10 rectangle at the origin the top bar covers x 1
    // to 8 and the right bar is the column x = 9, so the corners keep whatever was painted before.
    const int left = r.x(), top = r.y(), right = KitRight(r), bottom = KitBottom(r);
    FillBar(painter, left + 1, top, right - 1, top + 1, outline);
    FillBar(painter, left + 1, bottom - 1, right - 1, bottom, outline);
    FillBar(painter, left, top + 1, left + 1, bottom - 1, outline);
    FillBar(painter, right - 1, top + 1, right, bottom - 1, outline);
}

// The outline of r without its four corner pixels, and the face inside it.
void RoundedOutline(QPainter &painter, const QRect &r, TColor outline, TColor face)
{
    KitFillRect(painter, r.adjusted(1, 1, -1, -1), face);
    CutCornerOutline(painter, r, outline);
}

void ComboTriangle(QPainter &painter, const QRect &face, bool pressed)
{
    const int shift = pressed ? 1 : 0;
    // For a face from x = 0 to 16 the middle is 8, and the triangle's upper edge runs from 5 to 11
    // with its tip three pixels lower.
    const int x = (face.x() + KitRight(face)) / 2 + shift;
    const int y = (face.y() + KitBottom(face)) / 2 - 1 + shift;
    const QColor ink = ToQColor(KitColor(kcBtnText));
    painter.save();
    // Without smoothing, so that a shape this small keeps hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ink);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygon({QPoint(x - 3, y), QPoint(x + 3, y), QPoint(x, y + 3)}));
    painter.restore();
}

} // namespace

void KitPaintButtonFace(QPainter &painter, const QRect &r, bool hot, bool pressed, bool comboArrow)
{
    if (KitIsRectEmpty(r))
        return;
    if (comboArrow) {
        KitFillRect(painter, r, KitColor(kcBtnFace));
        KitDrawFrame(painter, r, KitColor(kcBtnShadow), KitColor(kcBtnShadow));
    } else {
        RoundedOutline(painter, r, KitColor(kcBtnShadow), KitColor(kcBtnFace));
    }
    const QRect face = r.adjusted(1, 1, -1, -1);
    const int lift = hot ? kHotLift : 0;
    const TColor light = ShiftColor(KitColor(kcBtnHighlight), lift);
    const TColor dark = ShiftColor(KitColor(kcBtnFaceDark), lift);
    // Swapping the two ends while pressed makes the face look sunken; the hot lift is already in
    // both colours, so a hot button stays lighter in either state.
    KitGradientFill(painter, face, pressed ? dark : light, pressed ? light : dark, true);
    if (comboArrow)
        ComboTriangle(painter, face, pressed);
}

void KitPaintDefaultButtonFrame(QPainter &painter, const QRect &r)
{
    // Two rings need two pixels on each side, so 4 x 4 is the smallest rectangle that holds both.
    if (r.width() < 4 || r.height() < 4)
        return;
    const TColor dark = KitColor(kc3DDkShadow);
    CutCornerOutline(painter, r, dark);
    // The inner ring is square and the outer one lacks its corners, which keeps the rounded look
    // of the face below.
    KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), dark, dark);
}

QRect KitButtonFocusRect(const QRect &r)
{
    return r.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
}

void KitPaintFocusRect(QPainter &painter, const QRect &r, TColor color)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    // Every other pixel along the four edges, counted from the top-left corner. The dots are
    // pixels of the painter's own units, so a 200 % screen shows them two pixels square and as far
    // apart, not as a line.
    const QColor ink = ToQColor(color);
    const int left = r.x(), top = r.y(), right = KitRight(r) - 1, bottom = KitBottom(r) - 1;
    const auto dot = [&](int x, int y) {
        // Parity is counted along both axes together, so the pattern carries on around the
        // top-left corner: (0, 0), (2, 0) and (0, 2) are dots, (1, 0) and (0, 1) are not.
        if ((x - left + y - top) % 2 == 0)
            painter.fillRect(x, y, 1, 1, ink);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        dot(x, bottom);
    }
    // The corner rows were done by the loop above, so the sides leave them out.
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        dot(right, y);
    }
}

QRect KitGroupBoxCaptionRect(const QRect &r, const QString &caption, const QFont &font, bool rightToLeft)
{
    const QFontMetrics metrics(font);
    // Measured with the flags that drawText uses in KitPaintGroupBox, so a mnemonic's ampersand
    // adds no width and the gap in the frame fits the text.
    const int width = metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption).width();
    // With a right edge of 200 and a caption 60 wide, right-to-left text starts at 200 - 8 - 60 =
    // 132.
    const int left = rightToLeft ? KitRight(r) - kCaptionIndent - width : r.x() + kCaptionIndent;
    return QRect(left, r.y(), width, metrics.height());
}

void KitPaintGroupBox(QPainter &painter, const QRect &r, const QString &caption, const QFont &font, bool rightToLeft)
{
    const TColor face = KitColor(kcBtnFace);
    const TColor dark = ShiftColor(face, -48);
    const TColor light = ShiftColor(face, 32);
    const QRect text = KitGroupBoxCaptionRect(r, caption, font, rightToLeft);
    // The frame's top line runs through the middle of the caption: a text height of 16 puts it 8
    // pixels down. An empty caption still has the font's height, so the frame starts at the same
    // place.
    const QRect frame = KitRect(r.x() + 1, r.y() + text.height() / 2, KitRight(r), KitBottom(r));
    painter.save();
    // Cutting the caption out of the clip leaves the gap in the frame without painting a
    // background over what lies behind.
    if (!caption.isEmpty())
        painter.setClipRegion(QRegion(r).subtracted(QRegion(text)));
    KitDrawFrame(painter, frame, dark, light);
    // The same two colours swapped, one pixel further in, make the line look like a groove.
    KitDrawFrame(painter, frame.adjusted(1, 1, -1, -1), light, dark);
    // The clip excludes the caption's own rectangle, so it must be off before the text is drawn.
    painter.setClipping(false);
    if (!caption.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ToQColor(ShiftColor(face, kCaptionDarkening)));
        painter.drawText(text, Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, caption);
    }
    painter.restore();
}

void KitPaintHeaderSection(QPainter &painter, const QRect &r, bool pressed, bool hot)
{
    KitDrawFrame(painter, r, KitColor(kcBtnHighlight), KitColor(kcBtnShadow));
    const TColor face = KitColor(kcBtnFace);
    const QRect inside = r.adjusted(1, 1, -1, -1);
    // Pressed is tested first, so a section that is both pressed and hot looks pressed.
    if (pressed)
        KitGradientFill(painter, inside, ShiftColor(face, 16), ShiftColor(face, -16), true);
    else if (hot)
        KitGradientFill(painter, inside, ShiftColor(face, 32), face, true);
    else
        KitGradientFill(painter, inside, ShiftColor(face, 32), ShiftColor(face, 16), true);
}

void KitPaintHeaderBackground(QPainter &painter, const QRect &r)
{
    KitDrawFrame(painter, r, KitColor(kcBtnHighlight), KitColor(kcBtnShadow));
    KitFillRect(painter, r.adjusted(1, 1, -1, -1), KitColor(kcBtnFace));
}

void KitPaintClientEdge(QPainter &painter, const QRect &r)
{
    // The same two rings as KitDrawEditBorder, so change both together if edits and lists are to
    // keep matching edges.
    KitDrawFrame(painter, r, KitColor(kcBtnShadow), KitColor(kcBtnHighlight));
    KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), KitColor(kcBtnFace), KitColor(kcBtnFace));
}

} // namespace kit
