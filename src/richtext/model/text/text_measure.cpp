/*
 * Measures item texts on a canvas and finds how many characters fit a given width. GetItemTextFit
 * passes a whole text to GetTextFit, which sends single-byte text to the code-page routine and
 * measures Unicode text either in one call or prefix by prefix, depending on the platform flag. On
 * the Unicode paths the width the canvas gives to zero-width characters is taken off again.
 */
#include "richtext/model/text/text_measure.h"

#include "richtext/model/text/canvas_item_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/nt_platform.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TSize;

namespace {

// The view must hold at least 2 * count bytes; GetTextFit ensures this by lowering count first.
QString UnicodeText(QByteArrayView raw, int count)
{
    return RawUnicodeToWideString(raw.first(2 * static_cast<qsizetype>(count)).toByteArray());
}

} // namespace

bool GetUnicodeTextExtent(const Canvas &canvas, QStringView text, TSize &size)
{
    if (!canvas.GetTextExtentPoint32(text, size))
        return false;
    for (char16_t z : ZeroWidthCharacters) {
        const qsizetype occurrences = text.count(QChar(z));
        if (occurrences == 0)
            continue;
        // Two occurrences measured at 3 units each bring a width of 50 down to 44.
        size.cx -= static_cast<int>(occurrences) * ZeroWidthCharacterExtent(canvas, z);
    }
    return true;
}

int ZeroWidthCharacterExtent(const Canvas &canvas, char16_t character)
{
    TSize single;
    canvas.GetTextExtentPoint32(QStringView(&character, 1), single);
    return single.cx;
}

bool GetAnsiTextExtentExPoint(const Canvas &canvas, QByteArrayView text, int maxExtent, int *fit, int *extents,
                              TSize &size)
{
    const TCanvasItemText d = CanvasItemText(canvas, text, 0);
    std::vector<int> units(d.Text.size());
    // Asks for the extents of all units without a limit; the fit is worked out below in bytes,
    // because the canvas counts UTF-16 units.
    if (!canvas.GetTextExtentExPoint(d.Text, -1, nullptr, units.data(), size))
        return false;
    int fitted = 0;
    for (qsizetype b = 0; b < text.size(); ++b) {
        const int extent = units[d.UnitEnd[b] - 1];
        if (extents)
            extents[b] = extent;
        // fitted grows only while every earlier byte has fitted, so the result is an unbroken
        // prefix. Bytes of one character share an extent and so fit or fail together: extents 5,
        // 5, 12 with a limit of 10 give 2. A negative limit lets everything fit.
        if (fitted == b && (maxExtent < 0 || extent <= maxExtent))
            ++fitted;
    }
    if (fit)
        *fit = fitted;
    return true;
}

int GetItemTextWidth(const QByteArray &text, const Canvas &canvas, uint8_t itemOptions)
{
    TSize size;
    if (IsUnicodeItem(itemOptions))
        GetUnicodeTextExtent(canvas, CanvasItemText(canvas, text, itemOptions).Text, size);
    else
        canvas.GetTextExtentPoint32(CanvasItemText(canvas, text, itemOptions).Text, size);
    return size.cx;
}

void GetTextFit(const Canvas &canvas, QByteArrayView text, int count, int maxExtent, int &fit, int *extents,
                uint8_t itemOptions, TSize &size)
{
    count = std::min(count, static_cast<int>(text.size() / (IsUnicodeItem(itemOptions) ? 2 : 1)));
    if (count <= 0) {
        fit = 0;
        return;
    }
    if (!IsUnicodeItem(itemOptions)) {
        GetAnsiTextExtentExPoint(canvas, text.first(count), maxExtent, &fit, extents, size);
        return;
    }
    const QString wide = UnicodeText(text, count);
    if (!DVIsNTPlatform) {
        fit = count;
        // Stops at the first prefix that is too wide; extents from there on keep the caller's
        // values.
        for (int i = 1; i <= count; ++i) {
            GetUnicodeTextExtent(canvas, QStringView(wide).first(i), size);
            if (size.cx > maxExtent) {
                fit = i - 1;
                break;
            }
            if (extents)
                extents[i - 1] = size.cx;
        }
        return;
    }
    const bool hasZeroWidth =
        std::any_of(wide.begin(), wide.end(), [](QChar c) { return IsZeroWidthCharacter(c.unicode()); });
    std::vector<int> own;
    // The correction below works on extents, so a caller that passed none gets a local buffer in
    // their place.
    if (!extents && hasZeroWidth) {
        own.resize(count + 1);
        extents = own.data();
    }
    canvas.GetTextExtentExPoint(wide, maxExtent, &fit, extents, size);
    if (!hasZeroWidth)
        return;
    bool removed = false;
    for (int j = 0; j < count; ++j) {
        if (!IsZeroWidthCharacter(wide[j].unicode()))
            continue;
        // The character's own share, taken after earlier corrections, comes off its entry and all
        // later ones: 10, 13, 20 with a zero-width character in the middle becomes 10, 10, 17.
        const int w = j == 0 ? extents[0] : extents[j] - extents[j - 1];
        if (w == 0)
            continue;
        for (int k = j; k < count; ++k)
            extents[k] -= w;
        removed = true;
    }
    // The canvas counted fit with the wider extents, so more characters may fit now: in that
    // example a limit of 18 raises fit from 2 to 3.
    if (removed)
        while (fit < count && extents[fit] < maxExtent)
            ++fit;
}

void GetItemTextFit(const Canvas &canvas, const QByteArray &text, int maxExtent, int &fit, int *extents,
                    uint8_t itemOptions)
{
    TSize size;
    GetTextFit(canvas, text, GetItemTextLength(text, itemOptions), maxExtent, fit, extents, itemOptions, size);
}

} // namespace dv
