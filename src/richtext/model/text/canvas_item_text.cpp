#include "richtext/model/text/canvas_item_text.h"

#include "base/code_page.h"
#include "platform/canvas_text_pieces.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"

namespace dv {

namespace {

void EndsOneToOne(TCanvasItemText &d, qsizetype count)
{
    d.UnitEnd.resize(count);
    for (qsizetype i = 0; i < count; ++i)
        d.UnitEnd[i] = i + 1;
}

} // namespace

TCanvasItemText CanvasItemText(const bv::platform::Canvas &canvas, QByteArrayView text, uint8_t itemOptions)
{
    if (!IsUnicodeItem(itemOptions))
        return bv::CodePageText(text, CharsetCodePage(canvas.Font().Charset));
    TCanvasItemText d;
    // A damaged text with an odd byte count is shown without its last byte: painting never fails.
    d.Text = RawUnicodeToWideString(text.first(text.size() & ~qsizetype(1)).toByteArray());
    EndsOneToOne(d, d.Text.size());
    return d;
}

void ItemTextOut(bv::platform::Canvas &canvas, int x, int y, QByteArrayView text, uint8_t itemOptions,
                 const int *advances)
{
    const TCanvasItemText d = CanvasItemText(canvas, text, itemOptions);
    if (!advances) {
        canvas.ExtTextOut(x, y, 0, nullptr, d.Text, nullptr);
        return;
    }
    std::vector<int> unitAdvances(d.Text.size(), 0);
    for (std::size_t i = 0; i < d.UnitEnd.size(); ++i)
        unitAdvances[d.UnitEnd[i] - 1] += advances[i];
    canvas.ExtTextOut(x, y, 0, nullptr, d.Text, unitAdvances.data());
}

void ItemTextOutPieces(bv::platform::Canvas &canvas, int x, int y, QByteArrayView text, uint8_t itemOptions,
                       const std::vector<bv::platform::TTextPiece> &pieces)
{
    const TCanvasItemText d = CanvasItemText(canvas, text, itemOptions);
    std::vector<bv::platform::TTextPiece> unitPieces;
    unitPieces.reserve(pieces.size());
    for (const bv::platform::TTextPiece &piece : pieces) {
        const auto start = static_cast<size_t>(piece.Start);
        const qsizetype unit = start == 0 ? 0 : start <= d.UnitEnd.size() ? d.UnitEnd[start - 1] : d.Text.size();
        unitPieces.push_back({unit, piece.X});
    }
    bv::platform::TextOutPieces(canvas, x, y, d.Text, unitPieces);
}

} // namespace dv
