#pragma once

#include <QFont>
#include <QStringView>

namespace bv::platform {

// Whether the widths of text's characters depend on their neighbours: a script whose letters join, stack or
// reorder (Indic, South-East Asian, ...), combining marks, or joiners, in text written left to right. Summing
// the advances of such characters one by one measures glyphs the text never shows (a lone virama is drawn on a
// dotted circle, say), so the caret and selection would stand far from the drawn text.
bool NeedsShapedExtents(QStringView text);

// extents[i] = the width of text[0..i] with the text shaped as one run in font (the same for both halves of a
// surrogate pair); never decreasing, also where shaping draws a character before the one it follows.
void ShapedCumulativeExtents(QStringView text, const QFont &font, int *extents);

} // namespace bv::platform
