#include "richtext/view/table/table_print_cell.h"

#include "richtext/view/table/table_cell_data.h"

namespace dv {

TCellPtblDVData::TCellPtblDVData(TCustomDocView &printView, TDVTableCellData *cell,
                                 TCustomPrintableDVData *parentPrintable)
    : TRectPtblDVData(printView, cell, parentPrintable)
{
}

TDVStyle *TCellPtblDVData::GetStyle() const
{
    return SourceData->GetStyle();
}

} // namespace dv
