#pragma once

#include "base/color.h"
#include "richtext/model/base/dv_list.h"
#include "richtext/model/rtf/rtf_border.h"

#include <array>
#include <cstdint>

namespace dv {

// One cell definition of a table row.
class TDVRTFCellProperties
{
public:
    TDVRTFCellProperties() = default;
    TDVRTFCellProperties(const TDVRTFCellProperties &) = delete;
    TDVRTFCellProperties &operator=(const TDVRTFCellProperties &) = delete;

    uint8_t HMerge = 0; // 0 none, 1 first cell of a merged range, 2 merged with the previous
    uint8_t VMerge = 0;
    bool WidthInPercent = false;
    int32_t BestWidth = 0; // twips, or minus fiftieths of a percent
    bv::TColor Color = bv::clNone;
    uint8_t VAlign = 0; // 0 top, 1 bottom, 2 centre
    TDVRTFParaBorder Border;
    uint8_t CurBorderSide = 0;
    int32_t RightBoundary = 0; // cellx
    bv::TColor ShadingColor = 0;
    int32_t Shading = 0; // hundredths of a percent
    int32_t BestHeight = 0;

    // Every field except the width-in-percent flag, which stays false in a copy.
    void Assign(const TDVRTFCellProperties &source);
};

class TDVRTFCellPropsList : public TDVList<TDVRTFCellProperties>
{
public:
    TDVRTFCellProperties *GetCellProps(int index) const { return Items(index); }
};

// The definition of the current table row.
class TDVRTFRowProperties
{
public:
    // A row holds at most this many cell definitions, the placeholder included; further cellx keywords
    // are ignored. Every group copies the row, so an unbounded row would make nesting quadratic.
    static constexpr int rtf_MaxCells = 256;

    TDVRTFRowProperties() { Reset(); }
    TDVRTFRowProperties(const TDVRTFRowProperties &) = delete;
    TDVRTFRowProperties &operator=(const TDVRTFRowProperties &) = delete;

    bool WidthInPercent = false;
    bool Heading = false;
    int32_t GapH = 0;      // trgaph
    int32_t Left = 0;      // trleft
    int32_t Height = 0;    // trrh
    int32_t BestWidth = 0; // twips, or minus fiftieths of a percent
    TDVRTFParaBorder Border;
    uint8_t CurBorderSide = 0;
    TDVRTFCellPropsList Cells;
    bool CellsToFinish = true;
    bool LastCellIsPlaceholder = true;
    bool OwnKeywords = false; // one of docviewcbw, docviewcbh, docviewtbw was met

    int32_t GetPadding(int side) const { return FPadding.at(static_cast<size_t>(side)); }
    int32_t GetSpacing(int side) const { return FSpacing.at(static_cast<size_t>(side)); }
    bool GetUsePadding(int side) const { return FUsePadding.at(static_cast<size_t>(side)); }
    bool GetUseSpacing(int side) const { return FUseSpacing.at(static_cast<size_t>(side)); }
    void SetPadding(int side, int32_t value) { FPadding.at(static_cast<size_t>(side)) = value; }
    void SetSpacing(int side, int32_t value) { FSpacing.at(static_cast<size_t>(side)) = value; }
    void SetUsePadding(int side, bool value) { FUsePadding.at(static_cast<size_t>(side)) = value; }
    void SetUseSpacing(int side, bool value) { FUseSpacing.at(static_cast<size_t>(side)) = value; }

    // The last cell definition, or nullptr when the row has none.
    TDVRTFCellProperties *LastCell() const { return Cells.IsEmpty() ? nullptr : Cells.Last(); }
    // Completes the last cell at the boundary and starts the next one as a placeholder; false (nothing
    // done) when the row is full.
    bool AddCellBoundary(int32_t rightBoundary);

    // The reset of trowd: every field, the border, one fresh placeholder cell.
    void Reset();
    // Every field except the width-in-percent and header-row flags, which hold until the next reset.
    void Assign(const TDVRTFRowProperties &source);
    // Every field, the flags of the row and its cells included.
    void AssignAll(const TDVRTFRowProperties &source);
    // True when a cell's width is given in percent.
    bool HasCellsInPercent() const;
    // At the end of a row: the placeholder cell is dropped, cell shadings are mixed into the backgrounds.
    void Finish();

private:
    std::array<int32_t, 4> FPadding{};
    std::array<int32_t, 4> FSpacing{};
    std::array<bool, 4> FUsePadding{};
    std::array<bool, 4> FUseSpacing{};
};

} // namespace dv
