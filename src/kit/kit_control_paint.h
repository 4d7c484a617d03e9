#pragma once

#include "base/color.h"

#include <QRect>
#include <QString>

class QFont;
class QPainter;

// The kit's drawing of the stock controls' parts, from the palette. KitStyle and the kit's own
// controls call these; each paints inside the given rectangle only.
namespace kit {

// A push-button face: a one-pixel shadow outline with cut corners (square with comboArrow), then a
// vertical gradient that is lighter while hot and runs the other way while pressed. With
// comboArrow, a small down-pointing triangle in the button text colour, one pixel lower and to the
// right while pressed.
void KitPaintButtonFace(QPainter &painter, const QRect &r, bool hot, bool pressed, bool comboArrow);
// The mark of the default button (the one Enter presses), over a face painted in r: its outline
// and a second ring just inside it in the dark 3-D shadow, so the face stands out by a two-pixel frame.
void KitPaintDefaultButtonFrame(QPainter &painter, const QRect &r);
// Where a button's keyboard focus is drawn: r less three pixels on every side, inside any frame.
QRect KitButtonFocusRect(const QRect &r);
// Keyboard focus: a dotted one-pixel rectangle along the inside of r, in color. It is drawn apart
// from any default-button frame, so the focus and the default button can be told apart.
void KitPaintFocusRect(QPainter &painter, const QRect &r, bv::TColor color);

// Where a group box's caption goes: one line in font at x = 8 (from the right edge with
// right-to-left text), on the top row of r.
QRect KitGroupBoxCaptionRect(const QRect &r, const QString &caption, const QFont &font, bool rightToLeft);
// A group box's etched frame, from half the font height down, with a gap behind the caption, and
// the caption in a dark shade of the face colour.
void KitPaintGroupBox(QPainter &painter, const QRect &r, const QString &caption, const QFont &font, bool rightToLeft);

// One column header of a tree or list: a raised one-pixel frame and a vertical gradient of the face
// colour, inverted while pressed and lighter while hot.
void KitPaintHeaderSection(QPainter &painter, const QRect &r, bool pressed, bool hot);
// The header area right of the last column: the same frame, filled with the face colour.
void KitPaintHeaderBackground(QPainter &painter, const QRect &r);

// The two-pixel sunken edge of a tree or list: shadow and highlight outside, face inside.
void KitPaintClientEdge(QPainter &painter, const QRect &r);

} // namespace kit
