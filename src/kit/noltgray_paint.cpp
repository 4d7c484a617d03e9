/*
 * Draws the parts of the theme with a QPainter: buttons, glyphs, grips, separators, frames, bars
 * and edit controls. A typical function takes a rectangle and a set of states, asks the colour
 * rules for a fill or colour per part, then lays down the face and puts lines and glyphs over it.
 * NoltFill, Line, SolidPolygon and NoltDrawPattern do much of the pixel work for the rest. Colours
 * are looked up at each paint, so a palette change shows at the next repaint. KitRight and
 * KitBottom count as one past the last pixel, hence the many - 1 terms.
 */
#include "kit/noltgray_paint.h"

#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>

namespace kit {

using bv::platform::ToQColor;
using E = TNoltElement;
using P = TNoltPart;

namespace {

// A one-pixel line from (x1, y1) to (x2, y2), both ends included; straight lines only.
void Line(QPainter &painter, int x1, int y1, int x2, int y2, TColor color)
{
    // A QRect built from two points includes both, so equal ends give one pixel, and min and max
    // let the ends come in either order. A slanted line would fill its whole bounding box.
    painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                     ToQColor(color));
}

// A filled polygon outlined in its own colour, without antialiasing, like the window system's.
void SolidPolygon(QPainter &painter, const QPolygon &points, TColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ToQColor(color));
    painter.setBrush(ToQColor(color));
    painter.drawPolygon(points);
    painter.restore();
}

void SolidEllipse(QPainter &painter, const QRect &r, TColor pen, TColor brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(ToQColor(pen));
    painter.setBrush(ToQColor(brush));
    // The pen is centred on the path, so half a pixel inwards keeps the outline within r: 11
    // pixels wide gives a path of 10 plus half a pen on each side.
    painter.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

TColor Color(E element, P part, TNoltStates states = 0)
{
    return NoltGrayColor(element, part, states);
}

} // namespace

void NoltDitherFill(QPainter &painter, const QRect &r, TColor a, TColor b)
{
    if (KitIsRectEmpty(r))
        return;
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, ToQColor(a));
    tile.setPixelColor(1, 1, ToQColor(a));
    tile.setPixelColor(1, 0, ToQColor(b));
    tile.setPixelColor(0, 1, ToQColor(b));
    painter.save();
    // Anchors the tile to the painter's origin and not to r, so neighbouring dithers join without
    // a seam: colour a lies where x + y is even.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(r, QBrush(tile));
    painter.restore();
}

void NoltFill(QPainter &painter, const QRect &r, const TNoltFill &fill)
{
    switch (fill.kind) {
    case TNoltFillKind::Solid:
        KitFillRect(painter, r, fill.first);
        break;
    case TNoltFillKind::Gradient:
        KitGradientFill(painter, r, fill.first, fill.second, true);
        break;
    case TNoltFillKind::Dither:
        NoltDitherFill(painter, r, fill.first, fill.second);
        break;
    case TNoltFillKind::None:
        break;
    }
}

void NoltDrawCutCornerFrame(QPainter &painter, const QRect &r, int cutLeft, int cutRight, TColor color)
{
    if (KitIsRectEmpty(r))
        return;
    const int l = r.x(), t = r.y(), rr = KitRight(r) - 1, b = KitBottom(r) - 1;
    // Each cut serves the top and bottom corner of its side. For r at (0, 0), 20 by 20, with cuts
    // of 1, the top edge runs from (1, 0) to (18, 0) and the right one from (19, 1) to (19, 18),
    // leaving the corner pixels bare. A polyline does not close itself, so the first point is
    // repeated.
    const QPolygon outline({QPoint(l + cutLeft, t), QPoint(rr - cutRight, t), QPoint(rr, t + cutRight),
                            QPoint(rr, b - cutRight), QPoint(rr - cutRight, b), QPoint(l + cutLeft, b),
                            QPoint(l, b - cutLeft), QPoint(l, t + cutLeft), QPoint(l + cutLeft, t)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ToQColor(color));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(outline);
    painter.restore();
}

void NoltDrawPattern(QPainter &painter, QPoint origin, std::span<const uint8_t> rows, TColor color)
{
    const QColor c = ToQColor(color);
    // Each byte is one row, its highest bit the leftmost pixel, so a glyph is at most 8 pixels
    // wide and as tall as the span is long. Clear bits leave the background alone.
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y] & (0x80 >> x))
                painter.fillRect(origin.x() + x, origin.y() + static_cast<int>(y), 1, 1, c);
}

void NoltDrawCloseCross(QPainter &painter, const QRect &r, TColor color)
{
    static constexpr std::array<uint8_t, 6> kCross = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
    // Centres a box of 7 by 6; the + 1 puts an odd spare pixel on the left or top. In a width of
    // 12 the cross starts at 3, with 3 pixels before it and 2 after.
    const QPoint origin((r.x() + KitRight(r) - 7 + 1) / 2, (r.y() + KitBottom(r) - 6 + 1) / 2);
    NoltDrawPattern(painter, origin, kCross, color);
}

void NoltDrawChevron(QPainter &painter, const QRect &r, bool vertical, TColor color)
{
    static constexpr std::array<uint8_t, 5> kRight = {0xCC, 0x66, 0x33, 0x66, 0xCC};
    static constexpr std::array<uint8_t, 8> kDown = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
    if (vertical)
        NoltDrawPattern(painter, QPoint((r.x() + KitRight(r) - 5) / 2, (r.y() + KitBottom(r) - 8) / 2), kDown, color);
    else
        NoltDrawPattern(painter, QPoint((r.x() + KitRight(r) - 8) / 2, (r.y() + KitBottom(r) - 5) / 2), kRight, color);
}

void NoltDrawRestoreGlyph(QPainter &painter, const QRect &r, TColor color)
{
    // The back window at the top right, the front window overlapping it at the bottom left;
    // both with a two-pixel title bar.
    static constexpr std::array<uint8_t, 8> kRestore = {0x3F, 0x3F, 0x21, 0xFD, 0xFF, 0x84, 0x84, 0xFC};
    NoltDrawPattern(painter, QPoint((r.x() + KitRight(r) - 8) / 2, (r.y() + KitBottom(r) - 8) / 2), kRestore, color);
}

void NoltPaintButton(QPainter &painter, const QRect &r, TNoltElement element, TNoltStates states, int cutLeft,
                     int cutRight)
{
    // The face stops a pixel short on each side, so the cut corners show what lies behind. An idle
    // or disabled toolbar button has neither face nor frame and leaves its background untouched.
    NoltFill(painter, r.adjusted(1, 1, -1, -1), NoltGrayFill(element, P::Face, states));
    const TColor frame = Color(element, P::Frame, states);
    if (frame != bv::clNone)
        NoltDrawCutCornerFrame(painter, r, cutLeft, cutRight, frame);
}

void NoltPaintDropDownArrow(QPainter &painter, const QRect &r, TColor color, bool pressed, bool vertical)
{
    const int shift = pressed ? 1 : 0;
    const int x = (r.x() + KitRight(r)) / 2 + shift;
    // The flat arrow takes three rows, y to y + 2, and the - 1 centres them: in a height of 11
    // that is rows 4 to 6, with four rows on either side.
    const int y = (r.y() + KitBottom(r)) / 2 - 1 + shift;
    if (vertical) {
        SolidPolygon(painter, QPolygon({QPoint(x - 2, y + 2), QPoint(x - 2, y - 2), QPoint(x - 4, y)}), color);
        SolidPolygon(painter, QPolygon({QPoint(x + 1, y + 2), QPoint(x + 1, y - 2), QPoint(x + 3, y)}), color);
    } else {
        SolidPolygon(painter, QPolygon({QPoint(x - 2, y), QPoint(x + 2, y), QPoint(x, y + 2)}), color);
    }
}

void NoltDrawTick(QPainter &painter, QPoint c, TColor color)
{
    const int x = c.x(), y = c.y();
    // A band three pixels tall in each column: down from x - 3 to x - 1, then up to x + 3. The
    // whole tick spans 7 by 7 pixels around c.
    SolidPolygon(painter,
                 QPolygon({QPoint(x - 3, y + 1), QPoint(x - 1, y + 3), QPoint(x + 3, y - 1), QPoint(x + 3, y - 3),
                           QPoint(x - 1, y + 1), QPoint(x - 3, y - 1), QPoint(x - 3, y + 1)}),
                 color);
}

void NoltDrawRadioDot(QPainter &painter, QPoint centre, TColor color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(color));
    painter.drawEllipse(QPointF(centre) + QPointF(0.5, 0.5), 3.0, 3.0);
    painter.restore();
}

void NoltPaintSubmenuArrow(QPainter &painter, const QRect &item, int checkWidth, TColor color)
{
    // Multiplying before dividing keeps the rounding small: a checkWidth of 20 puts the arrow's
    // base 13 pixels from the right edge, where 20 / 3 * 2 would give 12.
    const int x = KitRight(item) - (2 * checkWidth) / 3;
    const int y = (item.y() + KitBottom(item)) / 2;
    SolidPolygon(painter, QPolygon({QPoint(x, y - 3), QPoint(x, y + 3), QPoint(x + 3, y)}), color);
}

void NoltDrawGripDot(QPainter &painter, QPoint origin, TNoltElement grip)
{
    for (const TNoltGripPixel &pixel : NoltGripDot(grip))
        painter.fillRect(origin.x() + pixel.dx, origin.y() + pixel.dy, 1, 1, ToQColor(pixel.color));
}

void NoltPaintToolbarGrip(QPainter &painter, const QRect &handle, bool horizontal, bool doubleDots)
{
    const int step = doubleDots ? 8 : 4;
    // The staggered second column reaches further: a pair is drawn only when both dots fit.
    const int reach = doubleDots ? 4 : 0;
    if (horizontal) {
        const int x = handle.x() + 1;
        // In a handle 22 pixels high starting at 0, y must stay below 17, so single dots go at 4,
        // 8, 12 and 16 and the last one ends at row 18. Pairs start at 4 and 12, and their second
        // dots at 8 and 16 reach the same row.
        for (int y = handle.y() + 4; y + reach < KitBottom(handle) - 2 - 3; y += step) {
            NoltDrawGripDot(painter, QPoint(x, y), E::ToolbarGrip);
            if (doubleDots)
                NoltDrawGripDot(painter, QPoint(x + 3, y + 4), E::ToolbarGrip);
        }
    } else {
        const int y = handle.y() + 1;
        for (int x = handle.x() + 4; x + reach < KitRight(handle) - 2 - 3; x += step) {
            NoltDrawGripDot(painter, QPoint(x, y), E::ToolbarGrip);
            if (doubleDots)
                NoltDrawGripDot(painter, QPoint(x + 4, y + 3), E::ToolbarGrip);
        }
    }
}

void NoltPaintStatusGrip(QPainter &painter, const QRect &r)
{
    const int right = KitRight(r), bottom = KitBottom(r);
    // Distances from the right and bottom edges, 4 pixels apart: three dots in the lowest row, two
    // above, one on top. The 3-pixel dot nearest the corner leaves one pixel free on both sides.
    static constexpr std::array<QPoint, 6> kDots = {QPoint(12, 4), QPoint(8, 4), QPoint(4, 4),
                                                    QPoint(8, 8),  QPoint(4, 8), QPoint(4, 12)};
    for (const QPoint &dot : kDots)
        NoltDrawGripDot(painter, QPoint(right - dot.x(), bottom - dot.y()), E::StatusGrip);
}

void NoltPaintMenuSeparator(QPainter &painter, const QRect &r)
{
    const QColor c = ToQColor(Color(E::MenuSeparator, P::Shadow));
    const int y = (r.y() + KitBottom(r)) / 2;
    for (int x = r.x() + 3; x < KitRight(r) - 3; x += 2)
        painter.fillRect(x, y, 1, 1, c);
}

void NoltPaintToolbarSeparator(QPainter &painter, const QRect &r, bool horizontalToolbar)
{
    const TColor dark = Color(E::ToolbarSeparator, P::Shadow);
    const TColor light = Color(E::ToolbarSeparator, P::Light);
    if (horizontalToolbar) {
        // The - 1 sets the pair of lines astride the middle: in a width of 6 they take columns 2
        // and 3.
        const int x = (r.x() + KitRight(r)) / 2 - 1;
        Line(painter, x, r.y() + 1, x, KitBottom(r) - 2, dark);
        Line(painter, x + 1, r.y() + 1, x + 1, KitBottom(r) - 2, light);
    } else {
        const int y = (r.y() + KitBottom(r)) / 2 - 1;
        Line(painter, r.x() + 1, y, KitRight(r) - 2, y, dark);
        Line(painter, r.x() + 1, y + 1, KitRight(r) - 2, y + 1, light);
    }
}

void NoltPaintToolbarBackground(QPainter &painter, const QRect &r, bool border)
{
    NoltFill(painter, r, NoltGrayFill(E::Toolbar, P::Face, 0));
    if (border)
        KitDrawFrame(painter, r, Color(E::Toolbar, P::Light), Color(E::Toolbar, P::Shadow));
}

void NoltPaintFloatingFrame(QPainter &painter, const QRect &r)
{
    const TColor outline = Color(E::FloatingFrame, P::Frame);
    KitDrawFrame(painter, r, outline, outline);
    KitDrawFrame(painter, r.adjusted(1, 1, -1, -1), Color(E::FloatingFrame, P::Light),
                 Color(E::FloatingFrame, P::Shadow));
}

void NoltPaintFloatingCaption(QPainter &painter, const QRect &band, const QString &title, bool withClose)
{
    const int left = band.x(), top = band.y(), right = KitRight(band), bottom = KitBottom(band);
    Line(painter, left, bottom - 1, right - 1, bottom - 1, Color(E::FloatingCaption, P::Light));
    Line(painter, left, bottom - 2, right - 1, bottom - 2, Color(E::FloatingCaption, P::Shadow));
    // For a band of height 20 at 0 the face fills rows 0 to 17, the shadow line is row 18 and the
    // light one row 19.
    NoltFill(painter, KitRect(left, top, right, bottom - 2), NoltGrayFill(E::FloatingCaption, P::Face, 0));

    const int textRight = withClose ? NoltCaptionCloseRect(band).x() : right;
    const QRect text = KitRect(left + 2, top, textRight - 2, bottom - 2);
    painter.save();
    painter.setPen(ToQColor(Color(E::FloatingCaption, P::Text)));
    // Measured with the painter's own font, so a caller that wants another font sets it first.
    // Measuring and drawing both hide mnemonics, so the width matches what is shown.
    const QString shown = painter.fontMetrics().elidedText(title, Qt::ElideRight, text.width(), Qt::TextHideMnemonic);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic, shown);
    painter.restore();
}

QRect NoltCaptionCloseRect(const QRect &band)
{
    // A square of the band's height at its right end, above the two bottom lines and clear of the
    // title by four pixels.
    const int right = KitRight(band);
    // A band 100 wide and 20 high at (0, 0) gives a button from x 84 to the right end, 16 pixels
    // wide and 17 high. NoltFloatingCaption::Update places the real button here.
    return KitRect(right - band.height() + 4, band.y(), right, KitBottom(band) - 3);
}

void NoltPaintCaptionCloseButton(QPainter &painter, const QRect &r, TNoltStates states)
{
    NoltPaintButton(painter, r, E::CloseButton, states, 1, 1);
    const int shift = states & nsPressed ? 1 : 0;
    NoltDrawCloseCross(painter, r.translated(shift, shift), Color(E::CloseButton, P::Mark, states));
}

void NoltPaintPopupFrame(QPainter &painter, const QRect &r, int borderWidth)
{
    const TColor outline = Color(E::MenuFrame, P::Frame);
    const TColor face = Color(E::MenuFrame, P::Face);
    KitDrawFrame(painter, r, outline, outline);
    // Ring 0 is the outline and the remaining borderWidth - 1 rings take the face colour; the area
    // inside them is not painted here.
    for (int i = 1; i < borderWidth; ++i)
        KitDrawFrame(painter, r.adjusted(i, i, -i, -i), face, face);
}

void NoltPaintScrollButton(QPainter &painter, const QRect &r, bool hot, int direction)
{
    const TNoltStates states = NoltStatesIf(hot, nsHot);
    NoltFill(painter, r.adjusted(1, 1, -1, -1), NoltGrayFill(E::MenuScrollButton, P::Face, states));
    NoltDrawCutCornerFrame(painter, r, 1, 1, Color(E::MenuScrollButton, P::Frame, states));
    const int left = r.x(), top = r.y(), right = KitRight(r), bottom = KitBottom(r);
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Three quarters of the shorter half. In 20 by 16 the centre is (10, 8) and s is 6, so the up
    // arrow runs from (4, 11) and (16, 11) to its tip at (10, 5).
    const int s = (3 * std::min(cx - left, cy - top)) / 4;
    QPolygon arrow;
    if (direction == kadUp) {
        arrow << QPoint(cx + s, cy + s / 2) << QPoint(cx, cy + s / 2 - s) << QPoint(cx - s, cy + s / 2);
    } else {
        const int y0 = (top + bottom - 1) / 2 - s / 2;
        arrow << QPoint(cx + s, y0) << QPoint(cx, y0 + s) << QPoint(cx - s, y0);
    }
    SolidPolygon(painter, arrow, Color(E::MenuScrollButton, P::Mark, states));
}

void NoltPaintEditFrame(QPainter &painter, const QRect &r, TNoltStates states)
{
    KitDrawEditBorder(painter, r);
    // A disabled item matches the rule of kind None, so its inside keeps whatever was painted
    // before.
    NoltFill(painter, r.adjusted(2, 2, -2, -2), NoltGrayFill(E::EditItem, P::Face, states));
}

void NoltPaintEditButton(QPainter &painter, const QRect &r, TNoltStates states)
{
    const QRect button = r.adjusted(1, 0, 0, 0);
    // Shadow and light are handed over in the opposite order to NoltPaintToolbarBackground, which
    // makes the edge look sunken instead of raised.
    KitDrawFrame(painter, button, Color(E::EditButton, P::Shadow, states), Color(E::EditButton, P::Light, states));
    NoltFill(painter, button.adjusted(1, 1, -1, -1), NoltGrayFill(E::EditButton, P::Face, states));
    NoltPaintDropDownArrow(painter, button, Color(E::EditButton, P::Mark, states), (states & nsPressed) != 0, false);
}

void NoltPaintSpinButtons(QPainter &painter, const QRect &r, TNoltStates states, bool upPressed, bool downPressed)
{
    const QRect area = r.adjusted(1, 0, 0, 0).adjusted(2, 2, -2, -2);
    const int left = area.x(), top = area.y(), right = KitRight(area), bottom = KitBottom(area);
    const TNoltFill face = NoltGrayFill(E::SpinButton, P::Face, states);
    // The + 1 lets both halves cover the middle row when the height is odd, so no gap opens: for 2
    // to 17 the upper ends before 10 and the lower starts at 9.
    NoltFill(painter, KitRect(left, top, right, (top + bottom + 1) / 2), face);
    NoltFill(painter, KitRect(left, (top + bottom) / 2, right, bottom), face);
    const TColor mark = Color(E::SpinButton, P::Mark, states);
    const int p = upPressed ? 1 : 0, q = downPressed ? 1 : 0;
    // A quarter of the way down, with the other arrow at three quarters: for 2 to 18 that is rows
    // 6 and 14. A pressed half only shifts its arrow; its face stays the same.
    const int upX = (left + right) / 2 + p, upY = (3 * top + bottom) / 4;
    SolidPolygon(painter,
                 QPolygon({QPoint(upX - 2, upY + 1 + p), QPoint(upX + 2, upY + 1 + p), QPoint(upX, upY - 1 + p)}),
                 mark);
    const int downX = (left + right) / 2 + q, downY = (3 * bottom + top) / 4;
    SolidPolygon(
        painter,
        QPolygon({QPoint(downX - 2, downY - 1 + q), QPoint(downX + 2, downY - 1 + q), QPoint(downX, downY + 1 + q)}),
        mark);
}

void NoltPaintCheckBox(QPainter &painter, const QRect &r, TNoltStates states)
{
    KitDrawEditBorder(painter, r);
    const QRect inside = r.adjusted(2, 2, -2, -2);
    NoltFill(painter, inside, NoltGrayFill(E::CheckBox, P::Face, states));
    // Checked and mixed draw the same tick; the Mark rules alone tell them apart by colour. In a
    // 13-pixel box the centre is 6 and the tick covers 3 to 9, one pixel inside the face.
    if (states & (nsChecked | nsMixed))
        NoltDrawTick(painter, QPoint((inside.x() + KitRight(inside)) / 2, (inside.y() + KitBottom(inside)) / 2),
                     Color(E::CheckBox, P::Mark, states));
}

void NoltPaintRadioButton(QPainter &painter, const QRect &r, TNoltStates states)
{
    const TColor shadow = Color(E::CheckBox, P::Shadow, states);
    const QRect outer = r.adjusted(1, 1, -1, -1);
    // Discs laid over each other, so the order matters: the shadow disc first, then one a pixel
    // smaller all round that leaves a shadow ring visible.
    SolidEllipse(painter, outer, shadow, shadow);
    SolidEllipse(painter, outer.adjusted(1, 1, -1, -1), Color(E::CheckBox, P::Frame, states),
                 Color(E::CheckBox, P::Face, states));
    if (states & nsChecked) {
        const TColor mark = Color(E::CheckBox, P::Mark, states);
        SolidEllipse(painter, outer.adjusted(3, 3, -3, -3), mark, mark);
    }
}

void NoltPaintDockCaption(QPainter &painter, const QRect &band)
{
    NoltFill(painter, band, NoltGrayFill(E::DockPanel, P::Band, 0));
    const TColor outline = Color(E::DockPanel, P::Frame);
    // Starts one row down, so the top row keeps the gradient.
    KitDrawFrame(painter, band.adjusted(0, 1, 0, 0), outline, outline);
}

void NoltPaintDockBorder(QPainter &painter, const QRect &r, int edges)
{
    const TColor shadow = KitColor(kcBtnShadow), light = KitColor(kcBtnHighlight);
    const int left = r.x(), top = r.y(), right = KitRight(r) - 1, bottom = KitBottom(r) - 1;
    if (edges & ndeTop)
        Line(painter, left, top, right - 1, top, shadow);
    if (edges & ndeLeft)
        Line(painter, left, top, left, bottom, shadow);
    // Drawn after the left edge, so the corner they share ends up light. Horizontal lines stop
    // before the last column, which belongs to the right edge.
    if (edges & ndeBottom)
        Line(painter, left, bottom, right - 1, bottom, light);
    if (edges & ndeRight)
        Line(painter, right, top, right, bottom, light);
}

void NoltPaintStatusBar(QPainter &painter, const QRect &r)
{
    NoltFill(painter, r, NoltGrayFill(E::StatusBar, P::Face, 0));
    Line(painter, r.x(), r.y(), KitRight(r) - 1, r.y(), Color(E::StatusBar, P::Shadow));
    Line(painter, r.x(), r.y() + 1, KitRight(r) - 1, r.y() + 1, Color(E::StatusBar, P::Light));
}

void NoltPaintStatusSeparator(QPainter &painter, int right, int top, int bottom)
{
    // The light line lies one column past `right`, so there must be room for it. Both keep clear
    // of the ends: for 0 to 22 they cover rows 4 to 18.
    Line(painter, right, top + 4, right, bottom - 4, Color(E::StatusPanel, P::Shadow));
    Line(painter, right + 1, top + 4, right + 1, bottom - 4, Color(E::StatusPanel, P::Light));
}

} // namespace kit
