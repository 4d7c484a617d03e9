#include "richtext/view/rtfimport/rtf_table_row_measures.h"

#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/view/rtfimport/rtf_table_cells.h"

namespace dv {

namespace {

constexpr int SideLeft = 0;
constexpr int SideTop = 1;
constexpr int SideRight = 2;
constexpr int SideBottom = 3;

// A spacing counts as given only in twips and when it is not negative.
bool HasSpacing(const TDVRTFRowProperties &row, int side)
{
    return row.GetUseSpacing(side) && row.GetSpacing(side) >= 0;
}

bool HasPositiveSpacing(const TDVRTFRowProperties &row, int side)
{
    return HasSpacing(row, side) && row.GetSpacing(side) > 0;
}

void AddVerticalSpacing(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex)
{
    TDVTableItemInfo &table = *info.Table;
    if (HasSpacing(row, SideTop)) {
        if (rowIndex > 0) {
            info.InnerVSpacing += row.GetSpacing(SideTop);
        } else {
            info.FirstTopSpacing = row.GetSpacing(SideTop);
            table.VisibleBorders.Top = IsRTFBorderSideVisible(row.Border, SideTop);
            table.VisibleBorders.Left = IsRTFBorderSideVisible(row.Border, SideLeft);
            table.VisibleBorders.Right = IsRTFBorderSideVisible(row.Border, SideRight);
        }
    }
    table.VisibleBorders.Bottom = IsRTFBorderSideVisible(row.Border, SideBottom);
    info.InnerVSpacing += info.LastBottomSpacing;
    info.HasHSpacing = info.HasHSpacing || HasPositiveSpacing(row, SideLeft) || HasPositiveSpacing(row, SideRight);
    info.HasVSpacing = info.HasVSpacing || HasPositiveSpacing(row, SideTop) || HasPositiveSpacing(row, SideBottom);
    if (HasSpacing(row, SideBottom))
        info.LastBottomSpacing = row.GetSpacing(SideBottom);
}

void AddHorizontalSpacing(TTableInfo &info, const TDVRTFRowProperties &row)
{
    for (int side : {SideLeft, SideRight}) {
        if (HasSpacing(row, side)) {
            info.HSpacing += row.GetSpacing(side);
        } else {
            // Without a spacing the half gap between cells stands for it, less the padding inside it.
            info.HSpacing += row.GapH;
            if (row.GetUsePadding(side))
                info.HSpacing -= row.GetPadding(side);
        }
    }
}

void AddBordersAndPadding(TTableInfo &info, const TDVRTFRowProperties &row)
{
    for (int side = SideLeft; side <= SideBottom; ++side) {
        if (IsRTFBorderSideVisible(row.Border, side)) {
            info.TableBorderTotal += row.Border.FindSide(side)->Width;
            ++info.TableBorderCount;
        }
        if (row.GetUsePadding(side))
            info.PaddingTotal += row.GetPadding(side);
        ++info.PaddingCount;
    }
}

void AddTableWidth(TTableInfo &info, const TDVRTFRowProperties &row)
{
    if (row.OwnKeywords) {
        info.TableWidth = row.BestWidth;
        info.HasOwnKeywords = true;
        return;
    }
    // The widest width of the kind (twips or percent) seen first wins.
    const int32_t width = row.BestWidth;
    if ((info.TableWidth <= 0 && width < info.TableWidth) || (info.TableWidth >= 0 && width > info.TableWidth))
        info.TableWidth = width;
}

} // namespace

void AddRowMeasures(TTableInfo &info, const TDVRTFRowProperties &row, int rowIndex)
{
    TDVTableItemInfo &table = *info.Table;
    if (row.Heading)
        table.HeadingRowCount = table.Rows->Count();
    AddVerticalSpacing(info, row, rowIndex);
    AddHorizontalSpacing(info, row);
    AddBordersAndPadding(info, row);
    AddTableWidth(info, row);
    bv::TColor light = bv::clNone;
    bv::TColor dark = bv::clNone;
    GetRTFBorderColors(row.Border, light, dark);
    if (light != bv::clNone)
        table.BorderLightColor = light;
    if (dark != bv::clNone)
        table.BorderColor = dark;
}

} // namespace dv
