#include "richtext/view/rtfimport/rtf_table_info.h"

namespace dv {

namespace {

// A table made by the import: loaded, not made by code, so its cells are not announced a second time when
// it is inserted.
std::unique_ptr<TDVTableItemInfo> LoadedTable(int rowCount, int colCount, TCustomDVData *document)
{
    auto table = std::make_unique<TDVTableItemInfo>(rowCount, colCount, document);
    table->BeforeLoading(dvlkRTF);
    return table;
}

} // namespace

TTableInfo::TTableInfo(TCustomDVData *document)
    : Parent(document), Table(LoadedTable(0, 0, document)), RowBuffer(LoadedTable(1, 1, document))
{
    Table->Color = bv::clNone;
    Table->BorderStyle = dvtbRaisedColor;
    Table->CellBorderStyle = dvtbLoweredColor;
    Table->BorderColor = bv::clWindowText;
    Table->BorderLightColor = bv::clWindowText;
    Table->CellBorderColor = bv::clWindowText;
    Table->CellBorderLightColor = bv::clWindowText;
}

} // namespace dv
