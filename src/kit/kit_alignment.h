#pragma once

#include <Qt>

namespace kit {

// Horizontal placement of a control's text.
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };

inline Qt::Alignment KitHorizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace kit
