#include "richtext/view/format/word_context.h"

#include "platform/canvas.h"
#include "platform/shaped_extents.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"

#include <algorithm>

namespace dv {

namespace {

// Letters gathered on each side at most: the length at which a word is measured in pieces anyway.
constexpr qsizetype MaxContext = 64;

bool IsUnicodeTextItem(const TCustomDVData &document, int itemNo)
{
    const TCustomDVItemInfo &item = *document.GetItem(itemNo);
    return item.StyleNo >= 0 && IsUnicodeItem(item.ItemOptions);
}

// Item itemNo continues the line of text of the item before it.
bool ContinuesLine(const TCustomDVData &document, int itemNo)
{
    const TCustomDVItemInfo &item = *document.GetItem(itemNo);
    return !item.IsParaStart() && !item.GetLineBreakBefore();
}

// Prepends to before the letters of raw Unicode text before 0-based position end, back to a space; true
// when it reached the start of the text without one.
bool GatherBefore(const QByteArray &text, qsizetype end, QString &before)
{
    qsizetype start = end;
    while (start > 0 && RawUnicodeUnit(text, start - 1) != u' ' && before.size() + (end - start) < MaxContext)
        --start;
    if (start < end)
        before.prepend(RawUnicodeToWideString(text.mid(2 * start, 2 * (end - start))));
    return start == 0 && before.size() < MaxContext;
}

// Appends to after the letters of raw Unicode text from 0-based position start on, up to a space; true when it
// reached the end of the text without one.
bool GatherAfter(const QByteArray &text, qsizetype start, QString &after)
{
    const qsizetype length = text.size() / 2;
    qsizetype end = start;
    while (end < length && RawUnicodeUnit(text, end) != u' ' && after.size() + (end - start) < MaxContext)
        ++end;
    if (start < end)
        after.append(RawUnicodeToWideString(text.mid(2 * start, 2 * (end - start))));
    return end == length && after.size() < MaxContext;
}

} // namespace

TDVWordContext PieceWordContext(const TCustomDVData &document, int itemNo, int first, int count)
{
    TDVWordContext context;
    if (!IsUnicodeTextItem(document, itemNo))
        return context;
    const QByteArray &text = document.GetItemTextRaw(itemNo);
    const qsizetype length = text.size() / 2;
    const qsizetype start = std::clamp<qsizetype>(first - 1, 0, length);
    const qsizetype end = std::clamp<qsizetype>(start + std::max(count, 0), start, length);

    // A piece that begins or ends with a space has no word of its own there.
    bool open = !(start < end && RawUnicodeUnit(text, start) == u' ') && GatherBefore(text, start, context.Before);
    for (int i = itemNo; open && i > 0 && ContinuesLine(document, i) && IsUnicodeTextItem(document, i - 1); --i) {
        const QByteArray &previous = document.GetItemTextRaw(i - 1);
        open = GatherBefore(previous, previous.size() / 2, context.Before);
    }
    open = !(start < end && RawUnicodeUnit(text, end - 1) == u' ') && GatherAfter(text, end, context.After);
    for (int i = itemNo + 1;
         open && i < document.GetItemCount() && ContinuesLine(document, i) && IsUnicodeTextItem(document, i); ++i)
        open = GatherAfter(document.GetItemTextRaw(i), 0, context.After);

    if (!bv::platform::MayNeedShapedExtents(context.Before))
        context.Before.clear();
    if (!bv::platform::MayNeedShapedExtents(context.After))
        context.After.clear();
    return context;
}

TDVWordContext ItemWordContext(const TCustomDVData &document, int itemNo)
{
    if (!IsUnicodeTextItem(document, itemNo))
        return {};
    // The whole text takes letters only from Unicode text items beside it on its line: most items (a paragraph
    // of one run) have none, and nothing is gathered.
    const bool joinsBefore = itemNo > 0 && ContinuesLine(document, itemNo) && IsUnicodeTextItem(document, itemNo - 1);
    const bool joinsAfter = itemNo + 1 < document.GetItemCount() && ContinuesLine(document, itemNo + 1) &&
                            IsUnicodeTextItem(document, itemNo + 1);
    if (!(joinsBefore || joinsAfter))
        return {};
    return PieceWordContext(document, itemNo, 1, static_cast<int>(document.GetItemTextRaw(itemNo).size() / 2));
}

void SetDrawnWordContext(bv::platform::Canvas &canvas, const TCustomDVData &document, int itemNo, int first,
                         const QByteArray &shown)
{
    if (!IsUnicodeTextItem(document, itemNo)) {
        canvas.ClearShapingContext();
        return;
    }
    const QString text = RawUnicodeToWideString(shown.first(shown.size() & ~qsizetype(1)));
    const TDVWordContext context = PieceWordContext(document, itemNo, first, static_cast<int>(text.size()));
    canvas.SetShapingContext(text, context.Before, context.After);
}

} // namespace dv
