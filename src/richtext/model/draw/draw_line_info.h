#pragma once

#include <cstdint>

namespace dv {

// One formatted piece of a document: a run of an item's text on one line, or one non-text item, with its
// place and size in document coordinates.
class TDVDrawLineInfo
{
public:
    TDVDrawLineInfo() = default;
    TDVDrawLineInfo(int32_t left, int32_t top, int32_t width, int32_t height, int32_t itemNo, bool fromNewLine);
    TDVDrawLineInfo(const TDVDrawLineInfo &) = delete;
    TDVDrawLineInfo &operator=(const TDVDrawLineInfo &) = delete;
    virtual ~TDVDrawLineInfo() = default;

    int32_t JustifyExtra = 0; // width that justification added to the piece
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t ItemNo = 0;          // index of the item in the document's item list
    int32_t Offs = 0;            // text: 1-based position of the piece's first character in the item's text
    int32_t Length = 0;          // text: number of characters of the piece
    int32_t ExtraSpaceBelow = 0; // space that line spacing added below the line
    bool FromNewLine = false;    // the piece begins a line

    virtual void SetData(int32_t left, int32_t top, int32_t itemNo, bool fromNewLine);
    virtual void SetSize(int32_t width, int32_t height);

    // Cutting an item over printed pages. The base cannot be cut: all three answer false.
    // The item can be cut over pages; its part list starts afresh with the first part.
    virtual bool StartParts();
    // The item may be cut so that its first part has this height in device pixels.
    virtual bool CanBreakAt(int32_t height);
    // The last part was cut at this height in device pixels and a new part added.
    virtual bool BreakLastPartAt(int32_t height);
};

} // namespace dv
