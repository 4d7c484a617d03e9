#include "richtext/view/rtfimport/rtf_table_row_measures.h"

#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/view/rtfimport/rtf_import_border.h"
#include "richtext/view/rtfimport/rtf_table_cells.h"

#include <algorithm>

namespace dv {

namespace {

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
    if (HasSpacing(row, rtf_side_Top)) {
        if (rowIndex > 0) {
            info.InnerVSpacing += row.GetSpacing(rtf_side_Top);
        } else {
            info.FirstTopSpacing = row.GetSpacing(rtf_side_Top);
            table.VisibleBorders.Top = IsRTFBorderSideVisible(row.Border, rtf_side_Top);
            table.VisibleBorders.Left = IsRTFBorderSideVisible(row.Border, rtf_side_Left);
            table.VisibleBorders.Right = IsRTFBorderSideVisible(row.Border, rtf_side_Right);
        }
    }
    table.VisibleBorders.Bottom = IsRTFBorderSideVisible(row.Border, rtf_side_Bottom);
    info.InnerVSpacing += info.LastBottomSpacing;
    info.HasHSpacing =
        info.HasHSpacing || HasPositiveSpacing(row, rtf_side_Left) || HasPositiveSpacing(row, rtf_side_Right);
    info.HasVSpacing =
        info.HasVSpacing || HasPositiveSpacing(row, rtf_side_Top) || HasPositiveSpacing(row, rtf_side_Bottom);
    if (HasSpacing(row, rtf_side_Bottom))
        info.LastBottomSpacing = row.GetSpacing(rtf_side_Bottom);
}

void AddHorizontalSpacing(TTableInfo &info, const TDVRTFRowProperties &row)
{
    for (int side : {rtf_side_Left, rtf_side_Right}) {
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
    for (int side = rtf_side_Left; side <= rtf_side_Bottom; ++side) {
        if (IsRTFBorderSideVisible(row.Border, side)) {
            info.TableBorderTotal += row.Border.FindSide(side)->DrawnWidth();
            ++info.TableBorderCount;
        }
        // A cell's left and right padding is the half gap between cells (\trgaph) unless the row gives it.
        if (row.GetUsePadding(side))
            info.PaddingTotal += row.GetPadding(side);
        else if (side == rtf_side_Left || side == rtf_side_Right)
            info.PaddingTotal += std::max(0, row.GapH);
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
