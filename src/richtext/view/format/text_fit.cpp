/*
 * Decides how much of a text run goes on a line. FitCharacters counts the characters that fit the
 * width, FindBreak looks back from such a count for a place to break, and ClusterLength gives the
 * smallest piece that may stand alone. Positions are 1-based, and widths come from the run's
 * cached measurements. Soft hyphens are recognised in the stored text, while spaces and clusters
 * are read from the shown text.
 */
#include "richtext/view/format/text_fit.h"

#include "platform/canvas.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/line_break.h"
#include "richtext/model/text/nt_platform.h"
#include "richtext/model/text/text_measure.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace dv {

namespace {

char16_t UnitAt(const QByteArray &text, bool unicode, int index)
{
    if (unicode)
        return RawUnicodeUnit(text, index - 1);
    // The unsigned cast keeps bytes above 127 from being sign-extended: 0xE9 becomes 0x00E9, not
    // 0xFFE9.
    return static_cast<char16_t>(static_cast<uint8_t>(text[index - 1]));
}

// A character that belongs to the cluster of the one before it.
bool ContinuesCluster(char16_t unit)
{
    return QChar::isLowSurrogate(unit) || QChar::isMark(unit);
}

} // namespace

bool TDVTextRun::Unicode() const
{
    return IsUnicodeItem(ItemOptions);
}

int TDVTextRun::Length() const
{
    return GetItemTextLength(*Display, ItemOptions);
}

char16_t TDVTextRun::StoredAt(int index) const
{
    return UnitAt(*Stored, Unicode(), index);
}

char16_t TDVTextRun::DisplayAt(int index) const
{
    return UnitAt(*Display, Unicode(), index);
}

bool TDVTextRun::IsSpaceAt(int index) const
{
    return IsItemTextSpace(*Display, index, ItemOptions);
}

bool TDVTextRun::ContinuesClusterAt(int index) const
{
    return Unicode() && DVIsNTPlatform && index >= 1 && index <= Length() && ContinuesCluster(DisplayAt(index));
}

int TDVTextRun::Width(const bv::platform::Canvas &canvas, int first, int count) const
{
    if (count <= 0)
        return 0;
    return Widths.Width(canvas, *Display, ItemOptions, first, count, Context.Shaping());
}

int ClusterLength(const TDVTextRun &run, int first, int count)
{
    // Next works on 0-based offsets: for first 5 it is asked about 4, and an answer of 6 means a
    // two-byte character.
    if (run.Characters != nullptr)
        return static_cast<int>(std::min<qsizetype>(run.Characters->Next(first - 1) - (first - 1), count));
    if (!run.Unicode() || !DVIsNTPlatform)
        return std::min(1, count);
    int length = std::min(1, count);
    while (length < count && ContinuesCluster(run.DisplayAt(first + length)))
        ++length;
    return length;
}

int FitCharacters(const bv::platform::Canvas &canvas, const TDVTextRun &run, int first, int count, int avail,
                  const TDVFitOptions &options, int *width)
{
    if (width)
        *width = -1;
    if (count <= 0)
        return 0;
    if (options.NoWrap)
        return count;
    const bool unicode = run.Unicode();
    // Not monotonic: a prefix ending in a soft hyphen can be wider than the next longer one, since
    // the hyphen is counted only at the end.
    const auto measure = [&](int n) {
        int width = run.Width(canvas, first, n);
        if (unicode && n > 0 && run.StoredAt(first + n - 1) == SoftHyphen)
            width += options.HyphenWidth;
        return width;
    };

    // Measuring the whole rest of a long text for every line would make the layout of a long paragraph
    // quadratic: the search runs up to a prefix that is known to reach past avail, doubled from an estimate
    // until it is wider than avail or is the whole text.
    bv::platform::TTextMetric metrics;
    canvas.GetTextMetrics(metrics);
    // For 300 pixels and an average width of 6 the first guess is 2 * 50 + 16 = 116 characters.
    // The early return for count <= 0 keeps the clamp's bounds in order.
    int hi = std::clamp(2 * (std::max(avail, 0) / std::max(metrics.tmAveCharWidth, 1)) + 16, 1, count);
    int hiWidth = measure(hi);
    while (hiWidth <= avail && hi < count) {
        hi = std::min(count, 2 * hi);
        hiWidth = measure(hi);
    }

    int fit = 0;
    if (options.UseTextFit && unicode) {
        bv::platform::TSize size;
        GetTextFit(canvas, CopyItemText(*run.Display, first, hi, run.ItemOptions), hi, avail, fit, nullptr,
                   run.ItemOptions, size);
        // The device call sees the soft hyphen as a zero-width character, so the visible hyphen is
        // checked here.
        if (fit > 0 && run.StoredAt(first + fit - 1) == SoftHyphen && measure(fit) > avail)
            --fit;
    } else {
        // The loop above leaves hiWidth within avail only when hi has reached count, so everything
        // fits. The width is withheld after a final soft hyphen because hiWidth then includes the
        // hyphen.
        if (hiWidth <= avail) {
            if (width && !(unicode && run.StoredAt(first + count - 1) == SoftHyphen))
                *width = hiWidth;
            return count;
        }
        int lo = 0;
        int loWidth = 0;
        // lo is the longest prefix found to fit and hi one found too wide. With lo 0, hi 116,
        // hiWidth 700 and avail 300 the next try is 300 * 116 / 700 = 49. Clamping between lo + 1
        // and hi - 1 makes each step narrow the range, so the search ends.
        while (lo + 1 < hi) {
            int divisor = hiWidth - loWidth;
            if (divisor == 0)
                divisor = 1;
            const long long guess = lo + static_cast<long long>(avail - loWidth) * (hi - lo) / divisor;
            const int c = static_cast<int>(std::clamp<long long>(guess, lo + 1, hi - 1));
            const int width = measure(c);
            if (width == avail) {
                lo = c;
                break;
            }
            if (width < avail) {
                lo = c;
                loWidth = width;
            } else {
                hi = c;
                hiWidth = width;
            }
        }
        fit = lo;
    }
    if (!unicode) {
        while (run.Characters != nullptr && fit > 0 && !run.Characters->IsBoundary(first - 1 + fit))
            --fit;
        return fit;
    }
    if (fit > 0 && fit < count && run.StoredAt(first + fit) == SoftHyphen)
        --fit;
    // The fit falls inside a cluster. With first 1, a base at 5, marks at 6 and 7 and a fit of 5,
    // start becomes 4 and end 7: the whole cluster stays if it fits, otherwise it moves on, which
    // may leave 0. With UseTextFit it stays without measuring.
    if (DVIsNTPlatform && fit > 0 && fit < count && ContinuesCluster(run.DisplayAt(first + fit))) {
        int start = fit;
        while (start > 0 && ContinuesCluster(run.DisplayAt(first + start)))
            --start;
        int end = fit;
        while (end < count && ContinuesCluster(run.DisplayAt(first + end)))
            ++end;
        fit = (!options.UseTextFit && measure(end) > avail) ? start : end;
    }
    return fit;
}

int FindBreak(const TDVTextRun &run, int first, int count, int fit, bool trimSpace, bool nextContinues)
{
    int result = 0;
    if (run.Unicode()) {
        // The search for a break reads back from fit: the rest of a long paragraph is never copied.
        std::vector<char16_t> units(static_cast<size_t>(fit + 1));
        // Reads one character past the fitting part, so fit must be less than count.
        for (int i = 0; i <= fit; ++i)
            units[static_cast<size_t>(i)] = run.DisplayAt(first + i);
        result = FindUnicodeBreak(units.data(), fit, fit + 1 == count) + 1;
    } else {
        // With count 10 and fit 4 the search starts at character 5, as a space may hang past the
        // edge. With fit 9 it starts at 9, and the last character is left to the trimSpace test
        // below.
        for (int i = fit + 1 == count ? fit : fit + 1; i >= 1 && result == 0; --i)
            if (run.IsSpaceAt(first + i - 1))
                result = i;
    }
    if (result == 0 && trimSpace && run.IsSpaceAt(first + fit) && (fit + 1 < count || nextContinues))
        result = fit + 1;
    // The line breaking rules allow a break between a space and a combining mark on it; the two stay together.
    while (result > 0 && run.ContinuesClusterAt(first + result))
        --result;
    return result;
}

} // namespace dv
