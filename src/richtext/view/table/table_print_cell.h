#pragma once

#include "richtext/view/print/rect_printable_data.h"

namespace dv {

class TDVTableCellData;

// The printable copy of a table cell's content, laid out in the cell's printed box (the box less the cell
// padding). It shares the cell's items and prints with the cell's style sheet.
class TCellPtblDVData : public TRectPtblDVData
{
public:
    TCellPtblDVData(TCustomDocView &printView, TDVTableCellData *cell, TCustomPrintableDVData *parentPrintable);

    TDVStyle *GetStyle() const override;
};

} // namespace dv
