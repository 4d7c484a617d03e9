#pragma once

#include <cstdint>
#include <vector>

namespace dv {

class TCustomDVFormattedData;

// One place where the caret can stand on a screen line.
struct TDVCharPos
{
    // Document x of the stop before the shift.
    int32_t StopX = 0;
    // The draw item the stop belongs to.
    int32_t StopDrawIndex = -1;
    // Offset in that draw item: text 1 (before its first character) .. Length + 1; other items 0 (before) or 1.
    int32_t StopOffset = -1;
    // 0, 1 or 2: the caret stands at StopX - 1 + StopShift.
    int32_t StopShift = 0;

    int32_t CaretX() const { return StopX - 1 + StopShift; }
};

// The caret stops of one screen line, in the order the line builds them (left to right for left-to-right
// lines).
class TDVCharPosCollection
{
public:
    TDVCharPos &Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TDVCharPos &GetItem(int index) { return FItems.at(static_cast<size_t>(index)); }
    const TDVCharPos &GetItem(int index) const { return FItems.at(static_cast<size_t>(index)); }
    void Delete(int index);
    void Clear() { FItems.clear(); }

private:
    std::vector<TDVCharPos> FItems;
};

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
