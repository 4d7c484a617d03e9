#pragma once

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/page_split.h"
#include "richtext/view/table/table_formatting_info.h"

#include <cstdint>
#include <memory>

namespace dv {

class TDVTableItemInfo;

// One page part of a printed table: a run of whole rows (after the heading rows when they repeat).
class TDVTablePrintPart : public TDVMultiDrawItemPart
{
public:
    int32_t StartRow = 0;
    int32_t RowCount = 0;
    int GetPartStart() const override { return StartRow; }
};

// The printing draw item of a table: the table laid out for the printer with a printable copy of each
// cell, cut over pages between rows. Rows joined by a row-spanning cell stay on one page; the heading rows
// are printed at the top of every part when they form a block of their own.
class TDVTablePrintInfo : public TDVMultiDrawItemInfo
{
public:
    TDVTablePrintInfo(TDVTableItemInfo *table, const TDVDeviceResolution &res);

    // Not owned.
    TDVTableItemInfo *Table;
    // The printer's resolution; the table scales its lengths by it while it is laid out or printed.
    TDVDeviceResolution Res;
    bool RepeatHeading;
    // The table's layout in printer pixels, with the printable cell copies.
    TDVTableItemFormattingInfo PrintFormatting{true};

    // The size comes from PrintFormatting.
    void SetSize(int32_t, int32_t) override {}
    // With row splitting allowed (and rows after the repeated heading), one part holding every row.
    bool StartParts() override;
    // The first block of rows (with the border and the heading rows) fits strictly into height.
    bool CanBreakAt(int32_t height) override;
    // Cuts the last part after the rows fitting strictly into height, moving the cut above any row-spanning
    // cell it would divide; a first block taller than height becomes a part of its own. False when nothing
    // can be cut off; "Internal printing error" when the last part fits already or the cut is beyond it.
    bool BreakLastPartAt(int32_t height) override;
    // The first cell of the part's first row and the last cell of its last row.
    std::unique_ptr<TDVStoreSubDVData> PartStartPlace(int part) const override;
    std::unique_ptr<TDVStoreSubDVData> PartEndPlace(int part) const override;

private:
    // The first row a part may start with: after the repeated heading rows.
    int FirstBodyRow() const;
    // The table border and spacing below the last row.
    int BottomExtra() const;
    // What every part adds to its rows: border and spacing above and below, and the heading rows.
    int PartExtra() const;
    // Bottom of row r in PrintFormatting.
    int RowBottom(int r) const;
    void AddPart(int startRow, int rowCount, int height);
};

} // namespace dv
