#pragma once

#include <QStringView>

#include <vector>

namespace bv::platform {

class Canvas;

// A piece of a text placed on its own: the characters from Start (a UTF-16 index) up to the next piece's Start
// begin X pixels right of the text's origin.
struct TTextPiece
{
    qsizetype Start = 0;
    int X = 0;
};

// Draws text in the canvas's font and colour with its top-left at (x, y) in pieces (in order, the first starting
// at 0), each placed at x + its X and laid out inside as the canvas lays out text: the words of a justified line,
// spread over it. With Qt's fonts the text is laid out once and each piece's glyphs move to the piece's place,
// joined with the other glyphs of their font, so that the pieces make one text run per font however many they
// are; otherwise (the fixed test metrics, fonts of symbols drawn as other characters, underlined or struck-out
// text, whose lines would run on through the gaps between the pieces, an opaque background or a character extra)
// each piece goes through the canvas's text output of its own.
void TextOutPieces(Canvas &canvas, int x, int y, QStringView text, const std::vector<TTextPiece> &pieces);

} // namespace bv::platform
