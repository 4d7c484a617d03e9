#pragma once

#include "base/code_page.h"
#include "platform/canvas.h"
#include "platform/canvas_text_pieces.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

namespace dv {

// An item text as the canvas takes it: UTF-16 (a raw Unicode text's odd last byte left out), single-byte text
// decoded with the code page of the canvas font's charset as ICU reads it. UnitEnd gives, for every character of
// the item text (byte or raw Unicode unit), the end (exclusive) of the UTF-16 units of the character it belongs
// to: all bytes of a multi-byte character share one end.
using TCanvasItemText = bv::TCodePageText;

TCanvasItemText CanvasItemText(const bv::platform::Canvas &canvas, QByteArrayView text, uint8_t itemOptions);

// Draws an item text with its top-left at (x, y) through the canvas's text output; advances (when given) hold
// one distance per character of the item text, a double-byte character's bytes adding up.
void ItemTextOut(bv::platform::Canvas &canvas, int x, int y, QByteArrayView text, uint8_t itemOptions,
                 const int *advances = nullptr);
// Draws an item text in pieces (bv::platform::TextOutPieces): each piece's Start is
// the 0-based character of the item text where it begins, its X its place from x.
void ItemTextOutPieces(bv::platform::Canvas &canvas, int x, int y, QByteArrayView text, uint8_t itemOptions,
                       const std::vector<bv::platform::TTextPiece> &pieces);

} // namespace dv
