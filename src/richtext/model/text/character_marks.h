#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <cstdint>

namespace dv {

// Symbols over the spaces ("·", bit 1 of SpecialCharacterDisplay) and non-breaking spaces ("°", bit 2) of
// an item text drawn at (x, top): each centred on its character, walking the characters in visual order.
// When the text cannot be placed (or Unicode text without the NT platform flag), spaces alone get an
// uncentred symbol at their measured position (measured against 2 * width).
void DrawSpecialCharacters(bv::platform::Canvas &canvas, const QByteArray &text, uint8_t itemOptions, int x, int top,
                           int width);

} // namespace dv
