/*
 * Overlays dots and degree signs on the spaces and non-breaking spaces of an item text.
 * DrawSpecialCharacters tries DrawPlaced first, which walks the characters in visual order, and
 * falls back to DrawByExtents when that returns false. DrawPlaced refuses before it draws
 * anything, so a text never gets symbols from both. Both obey the library-wide
 * SpecialCharacterDisplay bits and draw through DrawSymbol.
 */
#include "richtext/model/text/character_marks.h"

#include "base/delphi_math.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/model/text/canvas_item_text.h"
#include "richtext/model/text/character_mark_bits.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/nt_platform.h"
#include "richtext/model/text/text_measure.h"

#include <optional>
#include <vector>

namespace dv {

using bv::platform::Canvas;

namespace {

constexpr char16_t Space = 32;
constexpr char16_t NonBreakingSpace = 160;
constexpr char16_t MiddleDot = 183;
constexpr char16_t Degree = 176;

// One character in the item text's own form.
QByteArray ItemCharacter(char16_t code, uint8_t itemOptions)
{
    return IsUnicodeItem(itemOptions) ? WideStringToRawUnicode(QString(QChar(code)))
                                      : QByteArray(1, static_cast<char>(code));
}

// Draws a symbol with the brush clear, restoring the brush afterwards.
void DrawSymbol(Canvas &canvas, int x, int top, const QByteArray &symbol, uint8_t itemOptions)
{
    // A copy is needed because Brush() gives access to the canvas's own brush, which the next line
    // changes in place.
    const bv::platform::TBrush brush = canvas.Brush();
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
    ItemTextOut(canvas, x, top, symbol, itemOptions);
    canvas.Brush() = brush;
}

// A symbol centred on the character it stands for; the offset is measured the first time it is needed.
class CentredSymbol
{
public:
    CentredSymbol(char16_t character, char16_t symbol, uint8_t itemOptions)
        : FCharacter(ItemCharacter(character, itemOptions)), FSymbol(ItemCharacter(symbol, itemOptions)),
          FOptions(itemOptions)
    {
    }

    void Draw(Canvas &canvas, int x, int top)
    {
        // The offset is kept for the object's lifetime, so one object suits one canvas font only.
        // A character 6 wide and a symbol 2 wide give an offset of 2; a symbol wider than its
        // character gives a negative one.
        if (!FOffset)
            FOffset = bv::Round(
                (GetItemTextWidth(FCharacter, canvas, FOptions) - GetItemTextWidth(FSymbol, canvas, FOptions)) / 2.0);
        DrawSymbol(canvas, x + *FOffset, top, FSymbol, FOptions);
    }

private:
    QByteArray FCharacter;
    QByteArray FSymbol;
    uint8_t FOptions;
    std::optional<int> FOffset;
};

char16_t CodeAt(const QByteArray &text, int c, uint8_t itemOptions)
{
    // Going through uint8_t keeps byte 0xA0 at 160, equal to NonBreakingSpace; a signed char would
    // widen to a different code.
    if (!IsUnicodeItem(itemOptions))
        return static_cast<uint8_t>(text[c]);
    return RawUnicodeUnit(text, c);
}

bool DrawPlaced(Canvas &canvas, const QByteArray &text, uint8_t itemOptions, int x, int top)
{
    if (IsUnicodeItem(itemOptions) && !DVIsNTPlatform)
        return false;
    TDVTextPlacement placement;
    if (!PlaceItemText(canvas, text, itemOptions, placement))
        return false;
    // Order holds the visual slot of each character, and the inverse holds the character in each
    // slot: Order {2, 0, 1} gives {1, 2, 0}. Order must be a permutation of its own indexes, or
    // the writes would miss slots or leave the vector.
    std::vector<int> inverse(placement.Order.size());
    for (std::size_t c = 0; c < placement.Order.size(); ++c)
        inverse[placement.Order[c]] = static_cast<int>(c);
    const int extra = canvas.GetTextCharacterExtra();
    CentredSymbol dot(Space, MiddleDot, itemOptions);
    CentredSymbol degree(NonBreakingSpace, Degree, itemOptions);
    for (int c : inverse) {
        const char16_t code = CodeAt(text, c, itemOptions);
        if (code == Space && (SpecialCharacterDisplay & scdSpaces))
            dot.Draw(canvas, x, top);
        else if (code == NonBreakingSpace && (SpecialCharacterDisplay & scdNonBreakingSpaces))
            degree.Draw(canvas, x, top);
        // Advances is indexed by character, not by slot. The pen moves for characters without a
        // symbol too: with extra 1 and an advance of 5, the next character starts 6 further on.
        x += extra + placement.Advances[c];
    }
    return true;
}

void DrawByExtents(Canvas &canvas, const QByteArray &text, uint8_t itemOptions, int x, int top, int width)
{
    const int n = GetItemTextLength(text, itemOptions);
    std::vector<int> extents(n, 0);
    int fit = 0;
    GetItemTextFit(canvas, text, 2 * width, fit, extents.data(), itemOptions);
    if (!(SpecialCharacterDisplay & scdSpaces))
        return;
    const QByteArray dot = ItemCharacter(MiddleDot, itemOptions);
    // A character starts where the one before it ends, so extents[i - 1] is its left edge and the
    // first one starts at x itself.
    for (int i = 0; i < n; ++i)
        if (CodeAt(text, i, itemOptions) == Space)
            DrawSymbol(canvas, x + (i > 0 ? extents[i - 1] : 0), top, dot, itemOptions);
}

} // namespace

void DrawSpecialCharacters(Canvas &canvas, const QByteArray &text, uint8_t itemOptions, int x, int top, int width)
{
    if (!DrawPlaced(canvas, text, itemOptions, x, top))
        DrawByExtents(canvas, text, itemOptions, x, top, width);
}

} // namespace dv
