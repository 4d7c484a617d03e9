#pragma once

#include "base/color.h"
#include "kit/noltgray_colors.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <span>

class QPainter;
class QString;

// Painting of the "NoltGray" theme's parts on a QPainter, with colours from the theme's colour
// rules. Rectangles follow the kit's convention: Right and Bottom are exclusive.
namespace kit {

using bv::TColor;

// Paints a fill: solid, vertical gradient (first colour on the top row) or one-pixel checker.
void NoltFill(QPainter &painter, const QRect &r, const TNoltFill &fill);
// A one-pixel checkerboard of a and b; a on the pixels whose x + y is even.
void NoltDitherFill(QPainter &painter, const QRect &r, TColor a, TColor b);

// A one-pixel outline of r whose two left corners are cut diagonally by cutLeft pixels and whose
// two right corners by cutRight.
void NoltDrawCutCornerFrame(QPainter &painter, const QRect &r, int cutLeft, int cutRight, TColor color);

// Paints the set bits of a monochrome pattern (bit 7 of a row is its leftmost pixel) from origin.
void NoltDrawPattern(QPainter &painter, QPoint origin, std::span<const uint8_t> rows, TColor color);
// The 7 x 6 cross of close buttons, centred in r.
void NoltDrawCloseCross(QPainter &painter, const QRect &r, TColor color);
// The double arrow of a toolbar's chevron, centred in r: pointing right, or down when vertical.
void NoltDrawChevron(QPainter &painter, const QRect &r, bool vertical, TColor color);
// The "restore" glyph of float buttons: two overlapping window outlines, centred in r.
void NoltDrawRestoreGlyph(QPainter &painter, const QRect &r, TColor color);

// Face and frame of a button in its state; cutLeft and cutRight cut the frame's corners.
// element is TNoltElement::ToolbarButton or TNoltElement::MenuImageColumn.
void NoltPaintButton(QPainter &painter, const QRect &r, TNoltElement element, TNoltStates states, int cutLeft,
                     int cutRight);
// The small drop-down arrow centred in r, moved by one pixel when pressed; a vertical item's
// arrow points to the right.
void NoltPaintDropDownArrow(QPainter &painter, const QRect &r, TColor color, bool pressed, bool vertical);
// The tick of check marks and check boxes around a centre point.
void NoltDrawTick(QPainter &painter, QPoint centre, TColor color);
// The dot of a ticked radio item of a menu.
void NoltDrawRadioDot(QPainter &painter, QPoint centre, TColor color);
// The arrow of a submenu item, two thirds of checkWidth from the item's right edge.
void NoltPaintSubmenuArrow(QPainter &painter, const QRect &item, int checkWidth, TColor color);

// One grip dot of a toolbar grip or of the status bar's size grip at (x, y).
void NoltDrawGripDot(QPainter &painter, QPoint origin, TNoltElement grip);
// The dots of a toolbar's drag handle in handle: two staggered columns (doubleDots) or one.
void NoltPaintToolbarGrip(QPainter &painter, const QRect &handle, bool horizontal, bool doubleDots);
// Six grip dots in a triangle whose right angle lies at the bottom-right corner of r.
void NoltPaintStatusGrip(QPainter &painter, const QRect &r);

// A dotted line across the middle of a menu separator's rectangle.
void NoltPaintMenuSeparator(QPainter &painter, const QRect &r);
// A dark and a light line across the middle of a toolbar separator: vertical lines for a
// horizontal toolbar.
void NoltPaintToolbarSeparator(QPainter &painter, const QRect &r, bool horizontalToolbar);

// A toolbar's background gradient; with a border, a raised one-pixel edge around it.
void NoltPaintToolbarBackground(QPainter &painter, const QRect &r, bool border);
// The frame of a floating toolbar: a dark outline and a raised edge inside it.
void NoltPaintFloatingFrame(QPainter &painter, const QRect &r);
// The caption band of a floating toolbar with its title: the face above a soft shadow line and a
// face line on its last two rows. withClose keeps the title clear of the close button's square.
void NoltPaintFloatingCaption(QPainter &painter, const QRect &band, const QString &title, bool withClose);
// Where the close button sits in a floating toolbar's caption band.
QRect NoltCaptionCloseRect(const QRect &band);
// The close button of a floating caption: face and cut-corner frame when hot or pushed, and the
// cross, moved by one pixel while pushed.
void NoltPaintCaptionCloseButton(QPainter &painter, const QRect &r, TNoltStates states);
// The border of a popup menu and the menu colour inside it.
void NoltPaintPopupFrame(QPainter &painter, const QRect &r, int borderWidth);
// A scroll button of a long popup menu with its arrow (kadUp or kadDown).
void NoltPaintScrollButton(QPainter &painter, const QRect &r, bool hot, int direction);

// The frame of an edit item inside a toolbar: the kit's edit border and, when enabled, the
// window colour inside it.
void NoltPaintEditFrame(QPainter &painter, const QRect &r, TNoltStates states);
// The drop-down button of a combo box item.
void NoltPaintEditButton(QPainter &painter, const QRect &r, TNoltStates states);
// The up and down buttons of a spin box item; upPressed and downPressed move their arrows.
void NoltPaintSpinButtons(QPainter &painter, const QRect &r, TNoltStates states, bool upPressed, bool downPressed);

// A check box (nsChecked draws the tick, nsMixed a grey one) or a radio button.
void NoltPaintCheckBox(QPainter &painter, const QRect &r, TNoltStates states);
void NoltPaintRadioButton(QPainter &painter, const QRect &r, TNoltStates states);

// The caption band of a dock panel.
void NoltPaintDockCaption(QPainter &painter, const QRect &band);

// The edges of a dock that carry a bound line (they combine).
enum TNoltDockEdge : int { ndeTop = 1, ndeBottom = 2, ndeLeft = 4, ndeRight = 8 };
// `PaintDockBorder`: the bound lines of a dock along the given edges of r, one pixel wide: shadow
// along the top and the left edge, light along the bottom and the right edge. The top and bottom
// lines stop one pixel short of the right edge.
void NoltPaintDockBorder(QPainter &painter, const QRect &r, int edges);

// The status bar's background, and the separator at the right edge of a panel that runs from
// top to bottom of the bar.
void NoltPaintStatusBar(QPainter &painter, const QRect &r);
void NoltPaintStatusSeparator(QPainter &painter, int right, int top, int bottom);

} // namespace kit
