#include "richtext/view/table/table_layout_columns.h"

#include "base/delphi_math.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_layout_cells.h"

#include <algorithm>

namespace dv {

namespace {

// The spreading of a spanning cell's minimal width switches from equal shares to proportional growth at
// this round; the proportional round always gives the cell what it needs.
constexpr int ProportionalRound = 31;

} // namespace

TDVTableColumnWidths::TDVTableColumnWidths(const TDVTableItemInfo &table, TDVIntegerList &widths, bool fixedMode)
    : FTable(table), FWidths(widths), FFixedMode(fixedMode), FKinds(static_cast<size_t>(widths.Count()), Free)
{
}

int TDVTableColumnWidths::Pad() const
{
    return FTable.ScaleHorz(2 * FTable.CellPadding);
}

int TDVTableColumnWidths::Held(int col, int span) const
{
    const int gap = FTable.ScaleHorz(FTable.CellHSpacing + 2 * FTable.CellPadding + 2 * FTable.CellBorderWidth);
    int have = FTable.ScaleHorz(-FTable.CellHSpacing - 2 * FTable.CellBorderWidth);
    for (int c = col; c < std::min(col + span, FWidths.Count()); ++c)
        have += FWidths[c] + gap;
    return have;
}

int TDVTableColumnWidths::Sum() const
{
    int sum = 0;
    for (int c = 0; c < FWidths.Count(); ++c)
        sum += FWidths[c];
    return sum;
}

void TDVTableColumnWidths::SetKind(int col, Kind kind)
{
    if (FKinds[static_cast<size_t>(col)] != Free || kind == Free)
        return;
    FKinds[static_cast<size_t>(col)] = kind;
    ++FClaimed;
    if (kind == Fixed)
        ++FFixedCount;
}

void TDVTableColumnWidths::GrowTo(int col, int width)
{
    FWidths.Put(col, width);
}

void TDVTableColumnWidths::SpreadMinWidth(int col, int span, int w, int &sum)
{
    const int last = std::min(col + span, FWidths.Count());
    if (w <= 0 || last <= col)
        return;
    const int pad = Pad();
    const int need = w + pad;
    for (int round = 0; round <= ProportionalRound; ++round) {
        const int have = Held(col, span);
        if (have >= need)
            return;
        auto weight = [&](int c) {
            const int value = FWidths[c] + pad;
            return round >= ProportionalRound && value == 0 ? 1 : value;
        };
        int total = 0;
        for (int c = col; c < last; ++c)
            total += weight(c);
        int target = total + (need - have);
        auto growBy = [&](int c, int newWeight) {
            sum += newWeight - pad - FWidths[c];
            GrowTo(c, newWeight - pad);
        };
        if (round < ProportionalRound) {
            // Columns already wider than an equal share keep their width and leave the share to the others.
            int remaining = last - col;
            for (int c = col; c < last && remaining > 0 && target > 0; ++c) {
                if (weight(c) >= bv::Round(static_cast<double>(target) / remaining)) {
                    target -= weight(c);
                    --remaining;
                }
            }
            for (int c = col; c < last && remaining > 0 && target > 0; ++c) {
                const int share = bv::Round(static_cast<double>(target) / remaining);
                if (weight(c) < share) {
                    growBy(c, share);
                    target -= share;
                    --remaining;
                }
            }
        } else {
            for (int c = col; c < last; ++c) {
                const int number = weight(c);
                const int newWeight = bv::MulDiv(number, target, total);
                growBy(c, newWeight);
                target -= newWeight;
                total -= number;
            }
        }
    }
}

void TDVTableColumnWidths::Distribute(int space, int content, int minSum)
{
    std::fill(FKinds.begin(), FKinds.end(), Free);
    FClaimed = 0;
    FFixedCount = 0;
    FSurplus = 0;
    if (!FFixedMode) {
        FSurplus = content - minSum;
        HandOutPercentages(space);
        if (FSurplus > 0)
            HandOutPercentSpans(space);
    }
    HandOutPixelWidths();
    if (FFixedMode || FSurplus > 0)
        HandOutPixelSpans();
    if (!FFixedMode && FSurplus > 0)
        ShareSurplus(space);
}

void TDVTableColumnWidths::HandOutPercentages(int space)
{
    const int pad = Pad();
    const int count = FWidths.Count();
    std::vector<int> want(static_cast<size_t>(count));
    int wantSum = 0;
    int growMin = 0;
    for (int c = 0; c < count; ++c) {
        want[static_cast<size_t>(c)] = std::max(FTable.Rows->GetColPercentWidth(c, space) - pad, 0);
        if (FWidths[c] < want[static_cast<size_t>(c)]) {
            FSurplus += FWidths[c];
            growMin += FWidths[c];
            wantSum += want[static_cast<size_t>(c)];
        }
    }
    if (wantSum == 0)
        return;
    // A column never gets more than it asks for.
    wantSum = std::max(wantSum, FSurplus);
    for (int c = 0; c < count; ++c) {
        const int asked = want[static_cast<size_t>(c)];
        if (asked <= 0)
            continue;
        const int width = FWidths[c];
        if (width >= asked) {
            SetKind(c, Percent);
            continue;
        }
        int e = bv::MulDiv(asked, FSurplus, wantSum);
        if (e > 0)
            SetKind(c, Percent);
        // The other growing columns keep at least their minimal widths.
        e = std::min(e, width + FSurplus - growMin);
        const int newWidth = std::max(width, e);
        GrowTo(c, newWidth);
        FSurplus -= newWidth;
        growMin -= width;
        wantSum -= asked;
    }
}

void TDVTableColumnWidths::HandOutPercentSpans(int space)
{
    ForEachTableCell(*FTable.Rows, [&](const TDVTableCellData &cell, int, int col) {
        if (cell.ColSpan <= 1 || cell.BestWidth >= 0)
            return;
        SpreadProportionally(col, cell.ColSpan, bv::MulDiv(-cell.BestWidth, space, 100) - Pad(), Percent);
        for (int c = col; c < std::min(col + cell.ColSpan, FWidths.Count()); ++c)
            SetKind(c, Percent);
    });
}

void TDVTableColumnWidths::HandOutPixelWidths()
{
    const int count = FWidths.Count();
    if (!FFixedMode && FSurplus <= 0)
        return;
    std::vector<int> want(static_cast<size_t>(count), 0);
    int wantSum = 0;
    int growMin = 0;
    for (int c = 0; c < count; ++c) {
        const int w = FTable.ScaleHorz(FTable.Rows->GetColPixelWidth(c));
        if (FKinds[static_cast<size_t>(c)] != Free || w <= 0)
            continue;
        SetKind(c, Fixed);
        if (FFixedMode) {
            GrowTo(c, std::max(FWidths[c], w));
        } else if (FWidths[c] < w) {
            FSurplus += FWidths[c];
            growMin += FWidths[c];
            wantSum += w;
            want[static_cast<size_t>(c)] = w;
        }
    }
    if (wantSum == 0)
        return;
    int take = std::min(FSurplus, wantSum);
    for (int c = 0; c < count; ++c) {
        const int w = want[static_cast<size_t>(c)];
        if (w == 0)
            continue;
        const int width = FWidths[c];
        // The columns after this one keep at least their minimal widths, so the surplus never turns negative.
        const int x = std::min({bv::MulDiv(w, take, wantSum), FSurplus, FSurplus - (growMin - width)});
        const int newWidth = std::max(x, width);
        GrowTo(c, newWidth);
        FSurplus -= newWidth;
        growMin -= width;
        wantSum -= w;
        take -= newWidth;
    }
}

void TDVTableColumnWidths::HandOutPixelSpans()
{
    ForEachTableCell(*FTable.Rows, [&](const TDVTableCellData &cell, int, int col) {
        if (cell.ColSpan <= 1 || cell.BestWidth <= 0)
            return;
        SpreadProportionally(col, cell.ColSpan, FTable.ScaleHorz(cell.BestWidth), Fixed);
        for (int c = col; c < std::min(col + cell.ColSpan, FWidths.Count()); ++c)
            SetKind(c, Fixed);
    });
}

void TDVTableColumnWidths::SpreadProportionally(int col, int span, int w, Kind maxKind)
{
    const int last = std::min(col + span, FWidths.Count());
    std::vector<int> taking;
    for (Kind allowed : {Free, Fixed, Percent}) {
        if (allowed == Percent && maxKind != Percent)
            break;
        for (int c = col; c < last; ++c)
            if (FKinds[static_cast<size_t>(c)] <= allowed)
                taking.push_back(c);
        if (!taking.empty())
            break;
    }
    const int pad = Pad();
    const int have = Held(col, span);
    if (have >= w + pad || taking.empty())
        return;
    int shortage = w + pad - have;
    if (!FFixedMode) {
        shortage = std::min(shortage, FSurplus);
        FSurplus -= shortage;
    }
    auto number = [&](int c) { return FWidths[c] + pad != 0 ? FWidths[c] + pad : 1; };
    int total = 0;
    for (int c : taking)
        total += number(c);
    for (int c : taking) {
        const int n = number(c);
        const int newNumber = bv::MulDiv(n, total + shortage, total);
        GrowTo(c, newNumber - pad);
        shortage -= newNumber - n;
        total -= n;
    }
}

void TDVTableColumnWidths::ShareSurplus(int space)
{
    const int count = FWidths.Count();
    if (FClaimed < count) {
        for (int c = 0; c < count && FSurplus >= 1; ++c) {
            if (FKinds[static_cast<size_t>(c)] != Free)
                continue;
            const int share = FSurplus / (count - FClaimed);
            GrowTo(c, FWidths[c] + share);
            FSurplus -= share;
            ++FClaimed;
        }
    } else if (FFixedCount < 1) {
        const int pad = Pad();
        ShareInProportion([&](int c) {
            return FTable.Rows->IsPercentColumn(c) ? std::max(FTable.Rows->GetColPercentWidth(c, space) - pad, 1) : 0;
        });
    } else {
        ShareInProportion(
            [&](int c) { return FTable.Rows->IsPercentColumn(c) ? 0 : std::max(FTable.Rows->GetColPixelWidth(c), 1); });
    }
}

template <typename Weight> void TDVTableColumnWidths::ShareInProportion(Weight weight)
{
    int weightSum = 0;
    for (int c = 0; c < FWidths.Count(); ++c)
        weightSum += weight(c);
    for (int c = 0; c < FWidths.Count() && FSurplus >= 1; ++c) {
        const int w = weight(c);
        if (w <= 0)
            continue;
        const int add = std::min(bv::MulDiv(FSurplus, w, weightSum), FSurplus);
        GrowTo(c, FWidths[c] + add);
        FSurplus -= add;
        weightSum -= w;
    }
}

} // namespace dv
