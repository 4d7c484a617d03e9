#pragma once

#include "richtext/model/streaming/dv_set.h"

#include <cstdint>

namespace dv {

// The state of a piece of text being drawn, passed with every run to the style sheet's colour and drawing
// operations (member n at bit n).
enum TDVTextDrawState {
    tdsSelected = 0,              // the text is selected
    tdsHot = 1,                   // a hyperlink under the mouse
    tdsItemStart = 2,             // with tdsDrawItemStart: the piece starts at the start of its item
    tdsItemEnd = 3,               // with tdsDrawItemEnd: the piece ends at the end of its item
    tdsDrawItemStart = 4,         // the piece starts at the start of its draw item
    tdsDrawItemEnd = 5,           // the piece ends at the end of its draw item
    tdsFocused = 6,               // the selection is the active one
    tdsShowSpecialCharacters = 7, // spaces and non-breaking spaces are shown by symbols
};
using TDVTextDrawStates = TDVSet<TDVTextDrawState, uint8_t>;

} // namespace dv
