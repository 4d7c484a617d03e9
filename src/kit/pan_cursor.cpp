#include "kit/pan_cursor.h"

#include <cstdlib>

namespace kit {

TPanCursor PanCursorFor(int dx, int dy)
{
    if (std::abs(dx) <= 7 && std::abs(dy) <= 7)
        return pcMoveAll;
    if (dx < -8)
        return dy < -8 ? pcMoveNW : (dy > 8 ? pcMoveSW : pcMoveW);
    if (dx > 8)
        return dy < -8 ? pcMoveNE : (dy > 8 ? pcMoveSE : pcMoveE);
    return dy < 0 ? pcMoveN : pcMoveS;
}

const char *PanCursorName(TPanCursor cursor)
{
    static const char *const names[] = {"VT_MOVEALL", "VT_MOVEN",  "VT_MOVENE", "VT_MOVEE", "VT_MOVESE",
                                        "VT_MOVES",   "VT_MOVESW", "VT_MOVEW",  "VT_MOVENW"};
    return names[cursor];
}

} // namespace kit
