/*
 * Builds up a table row definition cell by cell and copies it between row objects. While a row is
 * being defined, its last cell is a placeholder that collects attributes until AddCellBoundary
 * gives it a right edge and opens the next one. Finish then drops the unused placeholder and
 * settles the cell colours, and Reset starts the next row.
 */
#include "richtext/model/rtf/rtf_row_props.h"

#include <memory>

namespace dv {

void TDVRTFCellProperties::Assign(const TDVRTFCellProperties &source)
{
    HMerge = source.HMerge;
    VMerge = source.VMerge;
    WidthInPercent = false;
    BestWidth = source.BestWidth;
    Color = source.Color;
    VAlign = source.VAlign;
    Border.Assign(source.Border);
    CurBorderSide = source.CurBorderSide;
    RightBoundary = source.RightBoundary;
    ShadingColor = source.ShadingColor;
    Shading = source.Shading;
    BestHeight = source.BestHeight;
}

bool TDVRTFRowProperties::AddCellBoundary(int32_t rightBoundary)
{
    // The placeholder counts too: from the one cell that Reset leaves, 255 calls succeed and bring
    // the count to 256, and the next call is refused.
    if (Cells.Count() >= rtf_MaxCells)
        return false;
    if (Cells.IsEmpty())
        Cells.Add(std::make_unique<TDVRTFCellProperties>());
    Cells.Last()->RightBoundary = rightBoundary;
    Cells.Add(std::make_unique<TDVRTFCellProperties>());
    LastCellIsPlaceholder = true;
    return true;
}

void TDVRTFRowProperties::Reset()
{
    WidthInPercent = false;
    Heading = false;
    GapH = 0;
    Left = 0;
    Height = 0;
    BestWidth = 0;
    Border.Reset();
    CurBorderSide = 0;
    Cells.Clear();
    Cells.Add(std::make_unique<TDVRTFCellProperties>());
    CellsToFinish = true;
    LastCellIsPlaceholder = true;
    OwnKeywords = false;
    FPadding.fill(0);
    FSpacing.fill(0);
    FUsePadding.fill(false);
    FUseSpacing.fill(false);
}

void TDVRTFRowProperties::Assign(const TDVRTFRowProperties &source)
{
    // Without this check, Cells.Clear() below would destroy the very cells that are to be copied.
    if (&source == this)
        return;
    GapH = source.GapH;
    Left = source.Left;
    Height = source.Height;
    BestWidth = source.BestWidth;
    Border.Assign(source.Border);
    CurBorderSide = source.CurBorderSide;
    Cells.Clear();
    for (int i = 0; i < source.Cells.Count(); ++i)
        Cells.AddNew(std::make_unique<TDVRTFCellProperties>())->Assign(*source.Cells.GetCellProps(i));
    CellsToFinish = source.CellsToFinish;
    LastCellIsPlaceholder = source.LastCellIsPlaceholder;
    OwnKeywords = source.OwnKeywords;
    FPadding = source.FPadding;
    FSpacing = source.FSpacing;
    FUsePadding = source.FUsePadding;
    FUseSpacing = source.FUseSpacing;
}

void TDVRTFRowProperties::AssignAll(const TDVRTFRowProperties &source)
{
    Assign(source);
    WidthInPercent = source.WidthInPercent;
    Heading = source.Heading;
    // Assign has rebuilt the cells one for one, so the indexes match. The copied cells start with
    // the flag false, hence this second pass.
    for (int i = 0; i < Cells.Count(); ++i)
        Cells.GetCellProps(i)->WidthInPercent = source.Cells.GetCellProps(i)->WidthInPercent;
}

bool TDVRTFRowProperties::HasCellsInPercent() const
{
    for (int i = 0; i < Cells.Count(); ++i)
        if (Cells.GetCellProps(i)->WidthInPercent)
            return true;
    return false;
}

void TDVRTFRowProperties::Finish()
{
    if (LastCellIsPlaceholder) {
        if (!Cells.IsEmpty())
            Cells.Delete(Cells.Count() - 1);
        // Clearing the flag keeps a second call from deleting a real cell. After Reset and two
        // boundaries the list holds three cells, of which two remain here.
        LastCellIsPlaceholder = false;
    }
    if (CellsToFinish) {
        for (int i = 0; i < Cells.Count(); ++i) {
            TDVRTFCellProperties *cell = Cells.GetCellProps(i);
            if (cell->Shading > 0) {
                cell->Color = MixShadingColor(cell->Color, cell->ShadingColor, cell->Shading);
                // Color now holds the mixed result; a zero Shading keeps it from being mixed
                // again, also in copies of this row.
                cell->Shading = 0;
            }
        }
        CellsToFinish = false;
    }
}

} // namespace dv
