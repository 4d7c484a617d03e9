#include "richtext/model/text/bidi_text.h"

#include "platform/shaped_extents.h"
#include "richtext/model/text/canvas_item_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <QtEndian>

#include <algorithm>
#include <memory>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;
using bv::platform::TSize;

namespace {

struct BiDiCloser
{
    void operator()(UBiDi *bidi) const { ubidi_close(bidi); }
};

bool ResolveOrder(const QString &text, bool rightToLeft, TDVTextPlacement &placement)
{
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, BiDiCloser> bidi(ubidi_open());
    const auto length = static_cast<int32_t>(text.size());
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar *>(text.utf16()), length, rightToLeft ? 1 : 0, nullptr,
                  &error);
    placement.Order.assign(text.size(), 0);
    ubidi_getLogicalMap(bidi.get(), placement.Order.data(), &error);
    if (U_FAILURE(error))
        return false;
    placement.RightToLeft.assign(text.size(), false);
    for (int32_t i = 0; i < length; ++i)
        placement.RightToLeft[i] = (ubidi_getLevelAt(bidi.get(), i) & 1) != 0;
    return true;
}

bool Agrees(const TDVTextPlacement &placement, int expectedWidth)
{
    return std::abs(placement.Width - expectedWidth) <= 1 && placement.Height > 0;
}

std::vector<int> InverseOrder(const std::vector<int> &order)
{
    std::vector<int> inverse(order.size());
    for (std::size_t c = 0; c < order.size(); ++c)
        inverse[order[c]] = static_cast<int>(c);
    return inverse;
}

// The characters in visual order, right-to-left ones mirrored and surrogate pairs kept in their order,
// with their advances.
QString VisualText(const TDVTextPlacement &placement, const std::vector<int> &inverse, std::vector<int> &advances)
{
    const qsizetype n = placement.Text.size();
    QString visual(n, Qt::Uninitialized);
    advances.assign(n, 0);
    for (qsizetype slot = 0; slot < n; ++slot) {
        const int c = inverse[slot];
        char16_t u = placement.Text[c].unicode();
        if (placement.RightToLeft[c] && !QChar::isSurrogate(u))
            u = static_cast<char16_t>(u_charMirror(u));
        visual[slot] = QChar(u);
        advances[slot] = placement.Advances[c];
    }
    for (qsizetype slot = 0; slot + 1 < n; ++slot)
        if (visual[slot].isLowSurrogate() && visual[slot + 1].isHighSurrogate()) {
            std::swap(visual[slot], visual[slot + 1]);
            std::swap(advances[slot], advances[slot + 1]);
            ++slot;
        }
    return visual;
}

} // namespace

bool MayReadRightToLeft(const QByteArray &rawUnicode)
{
    const char *units = rawUnicode.constData();
    const qsizetype count = rawUnicode.size() / 2;
    const auto unitAt = [units](qsizetype i) { return qFromLittleEndian<quint16>(units + 2 * i); };
    // Most text lies below every right-to-left range: its highest unit tells, found in a loop without an early
    // exit that the compiler runs on many units at once.
    quint16 highest = 0;
    for (qsizetype i = 0; i < count; ++i)
        highest = std::max(highest, unitAt(i));
    if (highest < bv::platform::FirstRightToLeftBlock)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        const quint16 unit = unitAt(i);
        // A character beyond the BMP comes as two units, neither of them in a right-to-left range: it is
        // looked up whole (Adlam and other scripts there read right to left; emoji do not).
        if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(unitAt(i + 1))) {
            if (bv::platform::ReadsRightToLeft(QChar::surrogateToUcs4(unit, unitAt(i + 1))))
                return true;
            ++i;
        } else if (bv::platform::InRightToLeftRanges(unit)) {
            return true;
        }
    }
    return false;
}

bool PlaceItemText(const Canvas &canvas, const QByteArray &text, uint8_t itemOptions, TDVTextPlacement &placement)
{
    const bool unicode = IsUnicodeItem(itemOptions);
    placement.Text = CanvasItemText(canvas, text, itemOptions).Text;
    const qsizetype n = placement.Text.size();
    if (n == 0 || n != GetItemTextLength(text, itemOptions))
        return false;
    std::vector<int> extents(n);
    TSize size;
    canvas.GetTextExtentExPoint(placement.Text, -1, nullptr, extents.data(), size);
    placement.Advances.assign(n, 0);
    placement.Width = 0;
    const int extra = canvas.GetTextCharacterExtra();
    for (qsizetype i = 0; i < n; ++i) {
        const bool zeroWidth = unicode && IsZeroWidthCharacter(placement.Text[i].unicode());
        const bool lowSurrogate =
            placement.Text[i].isLowSurrogate() && i > 0 && placement.Text[i - 1].isHighSurrogate();
        placement.Advances[i] = zeroWidth || lowSurrogate ? 0 : extents[i] - (i > 0 ? extents[i - 1] : 0) - extra;
        placement.Width += placement.Advances[i];
    }
    placement.Height = size.cy;
    return ResolveOrder(placement.Text, (canvas.GetTextAlign() & bv::platform::TA_RTLREADING) != 0, placement);
}

bool GetBiDiCaretPositions(const Canvas &canvas, const QByteArray &text, std::vector<int> &positions, int expectedWidth,
                           uint8_t itemOptions)
{
    TDVTextPlacement placement;
    if (!PlaceItemText(canvas, text, itemOptions, placement) || !Agrees(placement, expectedWidth))
        return false;
    const std::vector<int> inverse = InverseOrder(placement.Order);
    positions.assign(inverse.size() + 1, 0);
    int x = 0;
    for (int c : inverse) {
        const int advance = placement.Advances[c];
        if (placement.RightToLeft[c]) {
            positions[c + 1] = x;
            if (c == 0)
                positions[0] = x + advance;
        } else {
            positions[c + 1] = x + advance + 1;
            if (c == 0)
                positions[0] = x;
        }
        x += advance;
    }
    return true;
}

bool MeasureBiDiTextRange(const Canvas &canvas, const QByteArray &text, int first, int count, int expectedWidth,
                          uint8_t itemOptions, int &left, int &right)
{
    std::vector<int> positions;
    if (!GetBiDiCaretPositions(canvas, text, positions, expectedWidth, itemOptions))
        return false;
    const int n = static_cast<int>(positions.size()) - 1;
    if (first < 1 || count < 0 || first - 1 + count > n)
        return false;
    left = positions[first - 1];
    right = positions[first - 1 + count];
    if (right < left)
        std::swap(left, right);
    return true;
}

bool DrawBiDiTextRange(int x, int y, int height, int expectedWidth, uint8_t itemOptions, bool bidi, int first, int last,
                       Canvas &canvas, const QByteArray &text)
{
    if (!bidi)
        return false;
    TDVTextPlacement placement;
    if (!PlaceItemText(canvas, text, itemOptions, placement) || !Agrees(placement, expectedWidth))
        return false;
    const int n = static_cast<int>(placement.Text.size());
    if (first < 1 || last > n || first > last)
        return false;
    const std::vector<int> inverse = InverseOrder(placement.Order);
    std::vector<int> visualAdvances;
    const QString visual = VisualText(placement, inverse, visualAdvances);
    const auto inRange = [&](int c) { return c >= first - 1 && c <= last - 1; };
    std::vector<bool> drawn(n, false);
    for (;;) {
        int offset = 0;
        int slot = 0;
        while (slot < n && !(inRange(inverse[slot]) && !drawn[inverse[slot]]))
            offset += placement.Advances[inverse[slot++]];
        if (slot == n)
            return true;
        const int c = inverse[slot];
        int runEnd = c;
        while (runEnd + 1 <= last - 1 && placement.Order[runEnd + 1] == placement.Order[runEnd] + 1)
            ++runEnd;
        int runStart = c;
        while (runStart - 1 >= first - 1 && placement.Order[runStart - 1] == placement.Order[runStart] + 1)
            --runStart;
        int width = 0;
        for (int k = runStart; k <= runEnd; ++k) {
            width += placement.Advances[k];
            drawn[k] = true;
        }
        const TRect box{x + offset, y, x + offset + width, y + height};
        canvas.ExtTextOut(x, y, bv::platform::ETO_OPAQUE | bv::platform::ETO_CLIPPED, &box, visual,
                          visualAdvances.data());
    }
}

} // namespace dv
