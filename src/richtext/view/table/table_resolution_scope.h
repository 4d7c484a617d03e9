#pragma once

#include "richtext/view/table/table_item_info.h"

namespace dv {

// Sets the table's Resolution for one measurement, layout or print and restores the previous one on every
// exit.
class TDVTableResolutionScope
{
public:
    TDVTableResolutionScope(TDVTableItemInfo &table, const TDVDeviceResolution *res)
        : FTable(table), FSaved(table.Resolution)
    {
        table.Resolution = res;
    }
    ~TDVTableResolutionScope() { FTable.Resolution = FSaved; }
    TDVTableResolutionScope(const TDVTableResolutionScope &) = delete;
    TDVTableResolutionScope &operator=(const TDVTableResolutionScope &) = delete;

private:
    TDVTableItemInfo &FTable;
    const TDVDeviceResolution *FSaved;
};

} // namespace dv
