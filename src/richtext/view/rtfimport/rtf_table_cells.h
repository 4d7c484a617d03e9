#pragma once

#include "base/color.h"
#include "richtext/view/rtfimport/rtf_table_info.h"

#include <cstdint>

namespace dv {

class TDVRTFCellProperties;
class TDVRTFParaBorder;
class TDVRTFRowProperties;
class TDVTableCellData;

// Whether side (0 left, 1 top, 2 right, 3 bottom) of an RTF border has a line.
bool IsRTFBorderSideVisible(const TDVRTFParaBorder &border, int side);

// The colours of an RTF border as the table draws a two-coloured frame: light is the left side's colour
// (else the top side's), dark the right side's (else the bottom side's); clNone where those sides have no
// line.
void GetRTFBorderColors(const TDVRTFParaBorder &border, bv::TColor &lightColor, bv::TColor &darkColor);

// Gives cell the properties of its RTF cell definition; the cell lies between the boundaries firstBound and
// lastBound of the table. Its border widths count into the table's averages.
void ApplyRTFCellProperties(TTableInfo &info, TDVTableCellData &cell, const TDVRTFCellProperties &definition,
                            const TDVRTFRowProperties &row, int firstBound, int lastBound, double x);

// Keeps apart the sides of border that lie on the table's outer edge for a cell of row between the
// boundaries firstBound and lastBound (see TDVCellEdgeBorders).
void AddCellEdgeBorders(TTableInfo &info, const TDVRTFParaBorder &border, int row, int firstBound, int lastBound);

// A cell that stands for no RTF cell: no borders, one empty text item.
void ResetImportedCell(TDVTableItemInfo &table, int row, int col, const TDVImportedCellStyles &styles);

// Empties cell and gives it one empty text item.
void SetEmptyCellContent(TDVTableCellData &cell, const TDVImportedCellStyles &styles);

// Merges the rectangle (cut to the grid) into its top-left cell when the grid allows it; otherwise nothing
// happens, without the beep a refused merge gives the user: the import only tidies its grid. Tables among
// the items moved into the top-left cell belong to it.
void MergeImportedCells(TDVTableRows &rows, int row, int col, int rowCount, int colCount, bool recomputeBestWidth);

// Moves the items of source to the end of cell; tables among them now belong to cell.
void MoveImportedContent(TDVTableCellData &cell, TCustomDVData &source);

} // namespace dv
