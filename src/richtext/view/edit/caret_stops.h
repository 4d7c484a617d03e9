#pragma once

#include "richtext/view/edit/edit_data_char_pos.h"

#include <cstdint>

namespace dv {

class TCustomDVFormattedData;

// Where the caret stands: the draw item that holds it and the index of its stop (-1 -1: no caret).
struct TDVCaretPlace
{
    int32_t DrawIndex = -1;
    int32_t Stop = -1;
};

// The stop index a build leaves when no stop matched the wanted offset; no line has that many stops.
constexpr int32_t NoMatchingCaretStop = 100000;

// Rebuilds stops for the screen line of caret.DrawIndex and sets caret.Stop to the stop of draw-item offset
// wanted + 2 in draw item caret.DrawIndex (a negative wanted: the start of the draw item), or to
// NoMatchingCaretStop when none matches. The start of a draw item that is not the first of its line is the
// end stop of the draw item before it. A list marker that begins the line gets no stop: a caret on it moves to
// the start of the draw item after it. Text is measured on the document's canvas with the item's text style;
// a text of an item with a BiDi mode takes its stops from the placement of its characters (logical order),
// other text from the width after each character cluster. Without a caret (DrawIndex -1) stops are cleared
// only.
void BuildCaretStops(const TCustomDVFormattedData &document, int wanted, TDVCaretPlace &caret,
                     TDVCharPosCollection &stops);

} // namespace dv
