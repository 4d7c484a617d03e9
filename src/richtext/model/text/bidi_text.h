#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace dv {

// The placement of an item text on a canvas: the visual order of its characters (ICU's bidirectional
// algorithm, the paragraph right-to-left when the canvas's text alignment has TA_RTLREADING), their
// advances with the canvas's current font and whether each is shown right-to-left. A Unicode text's
// zero-width characters get advance 0.
struct TDVTextPlacement
{
    QString Text;                  // the characters, as UTF-16
    std::vector<int> Order;        // character -> visual slot
    std::vector<int> Advances;     // per character, without the character extra
    std::vector<bool> RightToLeft; // per character
    int Width = 0;
    int Height = 0;
};

// False when raw Unicode text holds no character that reads right to left, found in one quick pass: none of
// its code units lies in the ranges of such characters (bv::platform::InRightToLeftRanges). True leaves it open.
bool MayReadRightToLeft(const QByteArray &rawUnicode);

// False when the text cannot be placed (empty, or single-byte text whose characters do not map one to one
// onto UTF-16 units).
bool PlaceItemText(const bv::platform::Canvas &canvas, const QByteArray &text, uint8_t itemOptions,
                   TDVTextPlacement &placement);

// Caret positions (character count + 1 entries): position i is the x offset, from the item's left edge,
// of the caret after character i. False, leaving positions alone, when the placement's width differs from
// expectedWidth by more than 1 pixel (or the text cannot be placed).
bool GetBiDiCaretPositions(const bv::platform::Canvas &canvas, const QByteArray &text, std::vector<int> &positions,
                           int expectedWidth, uint8_t itemOptions);

// The left and right x offsets of characters first .. first + count - 1 (1-based); false when not placed or
// when the range lies outside the text.
bool MeasureBiDiTextRange(const bv::platform::Canvas &canvas, const QByteArray &text, int first, int count,
                          int expectedWidth, uint8_t itemOptions, int &left, int &right);

// With bidi set, draws characters first .. last (1-based) of the item text placed at (x, y), in visual
// order, each visually contiguous run opaque and clipped to its own box of the given height; true when it
// drew them. False when bidi is clear, the range lies outside the text or the placement does not agree
// with expectedWidth: the caller then paints the range itself.
bool DrawBiDiTextRange(int x, int y, int height, int expectedWidth, uint8_t itemOptions, bool bidi, int first, int last,
                       bv::platform::Canvas &canvas, const QByteArray &text);

} // namespace dv
