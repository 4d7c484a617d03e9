#pragma once

#include "base/color.h"
#include "platform/canvas_types.h"
#include "richtext/model/base/dv_list.h"

#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVDrawLineInfo;

// A decoration that an item draws over a range of its text.
class TDVWordPainter
{
public:
    TDVWordPainter(int32_t start, int32_t length) : StartOffs(start), Length(length) {}
    TDVWordPainter(const TDVWordPainter &) = delete;
    TDVWordPainter &operator=(const TDVWordPainter &) = delete;
    virtual ~TDVWordPainter() = default;

    int32_t StartOffs; // 1-based character position in the item's text
    int32_t Length;    // characters

    // Paints the decoration. rect is the box of the covered characters inside drawItem, in canvas
    // coordinates; liveSpellingColor the colour the document's style sheet gives misspelt words; index the
    // painter's position in its list.
    virtual void Draw(bv::platform::Canvas &canvas, const TDVDrawLineInfo &drawItem, bv::TColor liveSpellingColor,
                      const bv::platform::TRect &rect, int index) const = 0;

    // Whether the painter's range meets the characters of a draw item (offset and length in the item).
    bool Touches(int32_t drawItemOffs, int32_t drawItemLength) const;
};

// The wavy underline of a misspelt word.
class TDVWordMisspellPainter : public TDVWordPainter
{
public:
    using TDVWordPainter::TDVWordPainter;

    // A wavy line along the bottom of rect: points every 2 pixels, alternately 2 pixels above the bottom
    // and on it, at most 1024 of them (past those the line runs straight to rect's right edge); nothing for
    // a box too narrow for two points.
    void Draw(bv::platform::Canvas &canvas, const TDVDrawLineInfo &drawItem, bv::TColor liveSpellingColor,
              const bv::platform::TRect &rect, int index) const override;
};

// The painters of one item; the item creates the list on first use.
class TDVWordPainterList : public TDVList<TDVWordPainter>
{
public:
    TDVWordPainter *GetPainter(int index) const { return Items(index); }
};

} // namespace dv
