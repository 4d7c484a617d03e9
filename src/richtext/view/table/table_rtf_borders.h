#pragma once

#include "base/color.h"
#include "richtext/view/table/table_types.h"

#include <QByteArray>

namespace dv {

class TDVBooleanRect;
class TDVColorList;

// The RTF border of one side: the border kind and its width in twips, with the colour's number in colors
// (-1 when it is not there) for the flat styles.
QByteArray RTFBorderSpec(TDVTableBorderStyle style, int twipsWidth, bv::TColor color, const TDVColorList &colors);

// The RTF borders of a table ("tr") or cell ("cl") prefix: one keyword group per visible side (nullptr
// sides: all visible), left, top, right, bottom; raised and lowered colour styles give the light colour to
// the left and top or to the right and bottom sides. Nothing for a width of 0 or less.
QByteArray RTFBorderSides(TDVTableBorderStyle style, int width, bv::TColor color, bv::TColor lightColor,
                          const TDVBooleanRect *visibleBorders, const char *prefix, double twipsPerPixel,
                          const TDVColorList &colors);

} // namespace dv
