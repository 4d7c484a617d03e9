// Where the mouse is over the table's grid lines and bands: the border zones a drag can start in, and the
// column or row under a position.
#include "richtext/view/table/table_item_info.h"

#include <algorithm>
#include <cstdlib>

namespace dv {

namespace {

// One direction of the layout: the table's size, the starts and content sizes of its bands, and the
// spacings that separate them.
struct TDVBorderAxis
{
    int Size;
    const TDVIntegerList &Starts;
    const TDVIntegerList &Sizes;
    int BorderSpacing;
    int CellSpacing;
};

// A border of zone width w at position p holds pos within half the zone, at least 2 pixels either side.
bool InZone(int pos, int p, int w)
{
    return std::abs(pos - p) <= std::max(w / 2, 2);
}

int BorderAt(const TDVTableItemInfo &table, const TDVBorderAxis &axis, int pos, int &prevStart, int &borderPos)
{
    const int count = axis.Starts.Count();
    if (pos < 0 || pos > axis.Size || count == 0)
        return -1;
    const int edge = table.BorderWidth + axis.BorderSpacing + table.CellBorderWidth;
    if (InZone(pos, edge / 2, edge)) {
        prevStart = -1;
        borderPos = edge / 2;
        return 0;
    }
    if (InZone(pos, axis.Size - edge / 2, edge)) {
        prevStart = axis.Starts[count - 1];
        borderPos = axis.Size - edge / 2;
        return count;
    }
    const int inner = 2 * table.CellBorderWidth + axis.CellSpacing;
    for (int i = 1; i < count; ++i) {
        if (InZone(pos, axis.Starts[i] - inner / 2, inner)) {
            prevStart = axis.Starts[i - 1];
            borderPos = axis.Starts[i] - (inner + 1) / 2;
            return i;
        }
    }
    return -1;
}

// The first band whose cell boxes (content and both paddings) hold pos, ends included.
int BandAt(const TDVBorderAxis &axis, int pos, int padding)
{
    const int count = std::min(axis.Starts.Count(), axis.Sizes.Count());
    for (int i = 0; i < count; ++i)
        if (pos >= axis.Starts[i] && pos <= axis.Starts[i] + axis.Sizes[i] + 2 * padding)
            return i;
    return -1;
}

TDVBorderAxis ColumnAxis(const TDVTableItemInfo &table)
{
    const TDVTableItemFormattingInfo &info = table.FormattingInfo;
    return {info.Width, info.ColStarts, info.ColWidths, table.BorderHSpacing, table.CellHSpacing};
}

TDVBorderAxis RowAxis(const TDVTableItemInfo &table)
{
    const TDVTableItemFormattingInfo &info = table.FormattingInfo;
    return {info.Height, info.RowStarts, info.RowHeights, table.GetVertFrame() - table.BorderWidth, table.CellVSpacing};
}

} // namespace

int TDVTableItemInfo::GetColBorderAt(int x, int &prevStart, int &borderPos) const
{
    return BorderAt(*this, ColumnAxis(*this), x, prevStart, borderPos);
}

int TDVTableItemInfo::GetRowBorderAt(int y, int &prevStart, int &borderPos) const
{
    return BorderAt(*this, RowAxis(*this), y, prevStart, borderPos);
}

int TDVTableItemInfo::GetColumnAt(int x) const
{
    return BandAt(ColumnAxis(*this), x, CellPadding);
}

int TDVTableItemInfo::GetRowAt(int y) const
{
    return BandAt(RowAxis(*this), y, CellPadding);
}

} // namespace dv
