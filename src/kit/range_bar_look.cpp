/*
 * Paints the parts of a scroll bar in two looks: a flat one coloured mainly from TRangeBarColors
 * and a classic one built mainly from system colours. No state is kept between calls; the caller
 * passes the painter, the rectangle and the part's state. The functions work from the outside in,
 * drawing one-pixel edges, shrinking the rectangle and filling what is left. Right and bottom
 * edges are exclusive throughout, as KitRight, KitBottom and KitRect use them, so the last pixel
 * column is right - 1.
 */
#include "kit/range_bar_look.h"

#include "kit/color_math.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QImage>
#include <QPainter>

namespace kit {

using namespace bv;
using bv::platform::ToQColor;

namespace {

QRect Shrunk(const QRect &r)
{
    return r.adjusted(1, 1, -1, -1);
}

// Draws the outline of a button or track part on three sides, top, bottom, left, right in
// that order, each line taking one pixel off its side of r. The side facing the track (the
// handle, for a track part) stays open.
void Outline(QPainter &painter, QRect &r, TColor color, int direction)
{
    // With r at 0, 0, 16 by 16 and kadLeft, the top, bottom and left lines are drawn and r becomes
    // 1, 1, 15 wide and 14 high, reaching the open right side. Each line starts from the edges
    // already moved in, so no corner is painted twice.
    int left = r.x(), top = r.y(), right = KitRight(r), bottom = KitBottom(r);
    if (direction != kadDown) {
        KitFillRect(painter, KitRect(left, top, right, top + 1), color);
        ++top;
    }
    if (direction != kadUp) {
        KitFillRect(painter, KitRect(left, bottom - 1, right, bottom), color);
        --bottom;
    }
    if (direction != kadRight) {
        KitFillRect(painter, KitRect(left, top, left + 1, bottom), color);
        ++left;
    }
    if (direction != kadLeft) {
        KitFillRect(painter, KitRect(right - 1, top, right, bottom), color);
        --right;
    }
    r = KitRect(left, top, right, bottom);
}

// The face gradient of the flat look: the palette's light and dark face, or the system's
// highlight and face in Windows style.
void FaceGradient(QPainter &painter, const QRect &r, bool vertical)
{
    if (KitIsWindowsStyle())
        KitGradientFill(painter, r, clBtnHighlight, clBtnFace, vertical);
    else
        KitGradientFill(painter, r, KitColor(kcBtnHighlight), KitColor(kcBtnFaceDark), vertical);
}

void ArrowGlyph(QPainter &painter, const QRect &r, int direction, bool enabled, TColor ink, TColor light, TColor dark)
{
    if (enabled) {
        KitDrawArrow(painter, r, direction, ink);
        return;
    }
    // The light copy lies one pixel down and right and must come first; the dark arrow then covers
    // the overlap, which gives the engraved look.
    KitDrawArrow(painter, r.translated(1, 1), direction, light);
    KitDrawArrow(painter, r, direction, dark);
}

// The classic raised edge: an outer and an inner frame around a face.
void RaisedEdge(QPainter &painter, const QRect &r)
{
    KitDrawFrame(painter, r, cl3DLight, cl3DDkShadow);
    KitDrawFrame(painter, Shrunk(r), clBtnHighlight, clBtnShadow);
    // Two frames take two pixels from each side, so a 16 by 16 button keeps a 12 by 12 face.
    KitFillRect(painter, Shrunk(Shrunk(r)), clBtnFace);
}

} // namespace

QBrush KitCheckerBrush(TColor a, TColor b)
{
    const QColor first = ToQColor(a);
    const QColor second = ToQColor(b);
    // Equal colours need no pattern, and a solid brush does. Otherwise the 2 by 2 image, with one
    // colour on each diagonal, is tiled by the brush.
    if (first == second)
        return QBrush(first);
    QImage pattern(2, 2, QImage::Format_RGB32);
    pattern.setPixelColor(0, 0, first);
    pattern.setPixelColor(1, 1, first);
    pattern.setPixelColor(1, 0, second);
    pattern.setPixelColor(0, 1, second);
    return QBrush(pattern);
}

void KitDrawBevel(QPainter &painter, const QRect &r, TColor first, TColor second)
{
    // The first colour owns the bottom left corner and the second the top right one. A rectangle
    // two pixels wide therefore becomes one column of each colour, which is how the grip ridges
    // get their relief.
    const int left = r.x(), top = r.y(), right = KitRight(r), bottom = KitBottom(r);
    if (right <= left || bottom <= top)
        return;
    KitFillRect(painter, KitRect(left, top, left + 1, bottom), first);
    KitFillRect(painter, KitRect(left, top, right - 1, top + 1), first);
    KitFillRect(painter, KitRect(right - 1, top, right, bottom), second);
    KitFillRect(painter, KitRect(left + 1, bottom - 1, right, bottom), second);
}

std::vector<QRect> HandleGripRidges(const QRect &face, int handleLength, bool horizontal)
{
    // The limit applies to the whole handle's length, not to the smaller face. A short handle
    // keeps only the two middle ridges.
    const bool all = handleLength > 10;
    const int centre = horizontal ? (face.x() + KitRight(face)) / 2 : (face.y() + KitBottom(face)) / 2;
    std::vector<QRect> ridges;
    // Ridges are two pixels wide with one pixel between them. For a face from x 10 to 40 the
    // centre is 25 and they start at 20, 23, 26 and 29, covering 20 .. 30 evenly around pixel 25.
    for (int offset : {-5, -2, 1, 4}) {
        if (!all && (offset == -5 || offset == 4))
            continue;
        const int from = centre + offset;
        ridges.push_back(horizontal ? KitRect(from, face.y() + 2, from + 2, KitBottom(face) - 2)
                                    : KitRect(face.x() + 2, from, KitRight(face) - 2, from + 2));
    }
    return ridges;
}

void PaintFlatArrowButton(QPainter &painter, QRect r, int direction, bool pressed, bool enabled,
                          const TRangeBarColors &colors)
{
    if (!enabled) {
        Outline(painter, r, colors.ShadowColor, direction);
        KitFillRect(painter, r, colors.ButtonColor);
        // The first colour is the ink of an enabled arrow and has no effect here; a disabled one
        // uses only the last two.
        ArrowGlyph(painter, Shrunk(r), direction, false, colors.BorderColor, colors.HighLightColor, colors.ShadowColor);
        return;
    }
    Outline(painter, r, colors.BorderColor, direction);
    if (pressed) {
        KitFillRect(painter, r, colors.ButtonColor);
        // Shifting before shrinking puts the arrow one pixel further down and right than in the
        // raised state, at the same size.
        r = Shrunk(r.translated(1, 1));
    } else {
        KitDrawBevel(painter, r, colors.HighLightColor, colors.ShadowColor);
        r = Shrunk(r);
        if (KitIsWindowsStyle())
            KitFillRect(painter, r, colors.ButtonColor);
        else
            FaceGradient(painter, r, true);
    }
    KitDrawArrow(painter, r, direction, colors.BorderColor);
}

void PaintFlatTrack(QPainter &painter, QRect r, int direction, bool pressed, bool enabled, TRBBackgnd backgnd,
                    const TRangeBarColors &colors)
{
    Outline(painter, r, enabled ? colors.BorderColor : colors.HighLightColor, direction);
    if (pressed) {
        KitFillRect(painter, r, colors.BorderColor);
        return;
    }
    if (!enabled) {
        KitFillRect(painter, r, colors.HighLightColor);
        return;
    }
    const TColor shadow = BlendColors(colors.BorderColor, BlendColors(colors.HighLightColor, colors.Color, 127), 32);
    const bool before = direction == kadLeft || direction == kadUp;
    // The shadow falls along the left and top edges, but not on an edge that touches the handle: a
    // kadRight part gets only the top line, a kadDown part only the left one, and the parts before
    // the handle get both.
    if (before || direction == kadDown) {
        KitFillRect(painter, QRect(r.x(), r.y(), 1, r.height()), shadow);
        r.setLeft(r.left() + 1);
    }
    if (before || direction == kadRight) {
        KitFillRect(painter, QRect(r.x(), r.y(), r.width(), 1), shadow);
        r.setTop(r.top() + 1);
    }
    // The shadow lines may have used up a narrow part: one pixel of width is gone after setLeft.
    if (KitIsRectEmpty(r))
        return;
    if (backgnd == bgPattern)
        painter.fillRect(r, KitCheckerBrush(colors.HighLightColor, colors.Color));
    else
        KitFillRect(painter, r, colors.Color);
}

void PaintFlatHandle(QPainter &painter, QRect r, bool horizontal, bool pressed, bool grip,
                     const TRangeBarColors &colors)
{
    // Measured before r shrinks, because HandleGripRidges expects the full handle length.
    const int length = horizontal ? r.width() : r.height();
    const TColor light = ShiftColor(colors.HandleColor, 24);
    const TColor dark = ShiftColor(colors.HandleColor, -24);
    KitDrawFrame(painter, r, colors.BorderColor, colors.BorderColor);
    r = Shrunk(r);
    if (pressed)
        KitDrawBevel(painter, r, dark, colors.HandleColor);
    else
        KitDrawBevel(painter, r, light, BlendColors(colors.BorderColor, colors.HandleColor, 96));
    r = Shrunk(r);
    // The bar's horizontal flag is passed as the gradient's vertical one, so the shading is asked
    // to run across the bar and not along it.
    FaceGradient(painter, r, horizontal);
    if (!grip)
        return;
    // The face is already filled, so only the ridges move with the press.
    if (pressed)
        r.translate(1, 1);
    for (const QRect &ridge : HandleGripRidges(r, length, horizontal))
        KitDrawBevel(painter, ridge, light, dark);
}

void PaintClassicArrowButton(QPainter &painter, const QRect &r, int direction, bool pressed, bool enabled)
{
    QRect glyph = Shrunk(r);
    if (pressed) {
        KitDrawFrame(painter, r, clBtnShadow, clBtnShadow);
        KitFillRect(painter, Shrunk(r), clBtnFace);
        // A pressed button has a flat frame instead of the raised edge, and its arrow moves by one
        // pixel to show the push.
        glyph.translate(1, 1);
    } else {
        RaisedEdge(painter, r);
    }
    ArrowGlyph(painter, glyph, direction, enabled, clBtnText, clBtnHighlight, clBtnShadow);
}

void PaintClassicTrack(QPainter &painter, const QRect &r, bool pressed, TColor color)
{
    if (KitIsRectEmpty(r))
        return;
    // The colour passed in matters only for the unpressed pattern; a pressed part is filled with
    // the system's frame colour.
    if (pressed)
        KitFillRect(painter, r, clWindowFrame);
    else
        painter.fillRect(r, KitCheckerBrush(clBtnHighlight, color));
}

void PaintClassicHandle(QPainter &painter, const QRect &r)
{
    RaisedEdge(painter, r);
}

} // namespace kit
