#pragma once

#include "platform/font_engine.h"

#include <QByteArray>
#include <QString>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVData;

// The letters of a word that stand beside a piece of it measured or drawn apart: a word whose letters lie in
// text items of different formatting (its first letter red, say) is shaped with the letters of the items
// beside it, so that letters that join take the forms they have in the whole word.
struct TDVWordContext
{
    QString Before;
    QString After;

    bv::platform::TShapingContext Shaping() const { return {Before, After}; }
};

// The context of characters first .. first + count - 1 (1-based) of text item itemNo: the letters of their word
// before them (in the item, then in the text items before it on the same line of text) up to the nearest
// space, and likewise after them; at most a long word's worth on each side. Only Unicode text items take part,
// and a context that cannot change how anything is shaped (letters that keep their own widths) is left empty,
// so that most text is measured and drawn without one.
TDVWordContext PieceWordContext(const TCustomDVData &document, int itemNo, int first, int count);

// The context of the whole text of item itemNo.
TDVWordContext ItemWordContext(const TCustomDVData &document, int itemNo);

// Makes canvas draw shown, the characters of text item itemNo from 1-based position first as they are shown
// (raw Unicode for a Unicode item), in the context of their word (Canvas::SetShapingContext).
void SetDrawnWordContext(bv::platform::Canvas &canvas, const TCustomDVData &document, int itemNo, int first,
                         const QByteArray &shown);

} // namespace dv
