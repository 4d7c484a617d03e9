#pragma once

#include "richtext/model/base/dv_integer_list.h"

#include <cstdint>
#include <vector>

namespace dv {

class TDVTableItemInfo;

// Hands the width of a table to its columns during one layout pass. Widths are content widths (the cell
// box without its two paddings). Columns are free, fixed in pixels or percentage columns; the surplus is
// the part of the content width not yet handed out.
class TDVTableColumnWidths
{
public:
    // widths holds every column's minimal width. fixedMode: the columns take their pixel widths and the
    // table is as wide as they are.
    TDVTableColumnWidths(const TDVTableItemInfo &table, TDVIntegerList &widths, bool fixedMode);

    // A cell spanning span columns from col needs w: its columns grow, in equal shares for 31 rounds, then
    // in proportion to their widths, until they hold it. The growth is added to sum.
    void SpreadMinWidth(int col, int span, int w, int &sum);
    // Hands out content - minSum (space: the table width without borders and spacings): percentage
    // requests, then pixel requests, then the rest to the free columns. In fixed mode only pixel widths.
    void Distribute(int space, int content, int minSum);
    int Sum() const;

private:
    enum Kind : uint8_t { Free = 0, Fixed = 1, Percent = 2 };

    int Pad() const;
    // What the spanned columns hold for a cell: their widths with the gaps between them.
    int Held(int col, int span) const;
    void SetKind(int col, Kind kind);
    void GrowTo(int col, int width);
    void HandOutPercentages(int space);
    void HandOutPercentSpans(int space);
    void HandOutPixelWidths();
    void HandOutPixelSpans();
    // A spanning cell that needs w takes it from the surplus for its free columns (else its fixed ones;
    // with maxKind Percent, else all), in proportion to their widths.
    void SpreadProportionally(int col, int span, int w, Kind maxKind);
    void ShareSurplus(int space);
    // Hands the surplus to the columns for which weight answers above 0, in proportion to that.
    template <typename Weight> void ShareInProportion(Weight weight);

    const TDVTableItemInfo &FTable;
    TDVIntegerList &FWidths;
    bool FFixedMode;
    std::vector<Kind> FKinds;
    int FSurplus = 0;
    int FClaimed = 0;
    int FFixedCount = 0;
};

} // namespace dv
