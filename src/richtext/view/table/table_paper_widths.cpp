#include "richtext/view/table/table_paper_widths.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/font_info_canvas.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"
#include "richtext/view/format/formatted_data.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

namespace dv {

namespace {

// The widest piece of an item's text between two places where a line may break (spaces at its end left out),
// measured as the item's text is measured.
int WidestWord(const QByteArray &raw, uint8_t options, const bv::platform::Canvas &canvas)
{
    const bool unicode = IsUnicodeItem(options);
    const QString text = unicode ? RawUnicodeToWideString(raw) : QString::fromLatin1(raw);
    const int unitBytes = unicode ? 2 : 1;
    int widest = 0;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        qsizetype last = end;
        while (last > start && text.at(last - 1).isSpace())
            --last;
        if (last > start)
            widest = std::max(
                widest, GetItemTextWidth(raw.mid(start * unitBytes, (last - start) * unitBytes), canvas, options));
        start = end;
    }
    return widest;
}

// Takes up to amount from the widths, from each column c at most give[c], in proportion to give; answers what
// it took.
int TakeInProportion(TDVIntegerList &widths, const std::vector<int> &give, int amount)
{
    int giveLeft = std::accumulate(give.begin(), give.end(), 0);
    int take = std::min(amount, giveLeft);
    const int taken = take;
    for (size_t c = 0; c < give.size() && giveLeft > 0; ++c) {
        if (give[c] <= 0)
            continue;
        const int share = bv::MulDiv(give[c], take, giveLeft);
        widths.Put(static_cast<int>(c), widths[static_cast<int>(c)] - share);
        take -= share;
        giveLeft -= give[c];
    }
    return taken;
}

} // namespace

TDVContentWidths MeasureContentWidths(TCustomDVFormattedData &document, const TDVDeviceResolution *res,
                                      bv::platform::Canvas *canvas)
{
    TDVContentWidths widths;
    bv::platform::Canvas *measuring = canvas != nullptr ? canvas : document.GetCanvas();
    const TDVStyle *style = document.GetStyle();
    if (measuring == nullptr || style == nullptr)
        return widths;
    int paraStart = -1;
    int indent = 0;
    int line = 0;
    for (int itemNo = 0; itemNo < document.GetItemCount(); ++itemNo) {
        if (document.IsParaStart(itemNo))
            paraStart = itemNo;
        if (itemNo == 0 || document.IsLineStart(itemNo)) {
            indent = document.GetLineIndentWidth(itemNo, paraStart, res, canvas);
            line = indent;
        }
        const int styleNo = document.GetItemStyle(itemNo);
        if (styleNo < 0) {
            const int least = document.GetItem(itemNo)->GetMinWidth(res, canvas, &document);
            widths.Word = std::max(widths.Word, indent + least);
            line += least;
        } else {
            ApplyToCanvas(*style->TextStyles().GetItem(styleNo), *measuring,
                          document.GetParaBiDiMode(document.GetItemPara(itemNo)), false);
            const QByteArray &raw = document.GetItemTextRaw(itemNo);
            const uint8_t options = document.GetItemOptions(itemNo);
            const int word = WidestWord(raw, options, *measuring);
            const int whole = GetItemTextWidth(raw, *measuring, options);
            widths.Word = std::max(widths.Word, indent + word);
            line += whole;
        }
        widths.Natural = std::max(widths.Natural, line);
    }
    return widths;
}

void ShrinkColumnsToLine(TDVIntegerList &widths, const std::vector<TDVColumnNeeds> &needs, int room)
{
    const int count = widths.Count();
    int excess = -room;
    for (int c = 0; c < count; ++c)
        excess += widths[c];
    if (excess <= 0)
        return;
    // What each column can give down to a floor.
    auto above = [&](auto floor, auto only) {
        std::vector<int> give(static_cast<size_t>(count), 0);
        for (int c = 0; c < count; ++c)
            if (only(c))
                give[static_cast<size_t>(c)] = std::max(widths[c] - floor(needs[static_cast<size_t>(c)]), 0);
        return give;
    };
    auto natural = [](const TDVColumnNeeds &n) { return std::max(n.Natural, n.Least); };
    auto least = [](const TDVColumnNeeds &n) { return n.Least; };
    auto pixel = [](const TDVColumnNeeds &) { return 1; };
    auto empty = [&](int c) { return needs[static_cast<size_t>(c)].Natural == 0; };
    auto any = [](int) { return true; };
    excess -= TakeInProportion(widths, above(natural, empty), excess);
    excess -= TakeInProportion(widths, above(natural, any), excess);
    excess -= TakeInProportion(widths, above(least, any), excess);
    // A table is never wider than the line: rather than lose the columns past the margin, words break.
    excess -= TakeInProportion(widths, above(pixel, any), excess);
}

} // namespace dv
