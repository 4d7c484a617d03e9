#include "richtext/view/table/table_item_info.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_cell_data.h"

#include <QWidget>

namespace dv {

const TDVItemClassInfo TDVTableItemInfo::ClassInfo{"TDVTableItemInfo", &TDVFullLineItemInfo::ClassInfo,
                                                   &ConstructItem<TDVTableItemInfo>};

TDVTableItemInfo::TDVTableItemInfo(TCustomDVData *document) : TDVFullLineItemInfo(document)
{
    InitTable(1, 1, document);
}

TDVTableItemInfo::TDVTableItemInfo(int rowCount, int colCount, TCustomDVData *document) : TDVFullLineItemInfo(document)
{
    InitTable(rowCount, colCount, document);
}

TDVTableItemInfo::~TDVTableItemInfo()
{
    ReleaseEditingState();
    // The cells still reach the document tree through the table's rows while they are freed.
    Rows.reset();
}

void TDVTableItemInfo::InitTable(int rowCount, int colCount, TCustomDVData *document)
{
    StyleNo = dvsTable;
    Rows = std::make_unique<TDVTableRows>(rowCount, this, document, colCount);
    State |= dvtsFresh;
}

void TDVTableItemInfo::ReleaseEditingState()
{
    TCustomDVData *owner = Rows != nullptr ? Rows->MainDVData : nullptr;
    if (owner == nullptr)
        return;
    InplaceEditor.reset();
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(owner)) {
        if (formatted->XorOwner == this)
            formatted->RemoveXorDrawer(formatted->XorCallback);
        formatted->ClearCaptureItem(this);
    }
    FormattingInfo.Clear();
}

bool TDVTableItemInfo::GetBoolProperty(int code) const
{
    switch (code) {
    case dvbpDrawingChangesFont:
    case dvbpCanSaveUnicode:
    case dvbpAlwaysInText:
    case dvbpHasSubDocuments:
    case dvbpNoHTML_P:
        return true;
    default:
        return TDVFullLineItemInfo::GetBoolProperty(code);
    }
}

bool TDVTableItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    return code == dvbpPrintToBMP ? false : TDVFullLineItemInfo::GetBoolPropertyEx(code, style);
}

TDVTableCellData *TDVTableItemInfo::GetCell(int row, int col) const
{
    return Rows->GetRow(row)->GetCell(col);
}

int TDVTableItemInfo::ScaleHorz(int value) const
{
    return Resolution != nullptr ? ScaleXToDevice(value, *Resolution) : value;
}

int TDVTableItemInfo::ScaleVert(int value) const
{
    return Resolution != nullptr ? ScaleYToDevice(value, *Resolution) : value;
}

bv::TColor TDVTableItemInfo::ParagraphColor() const
{
    TCustomDVData *owner = Rows->MainDVData;
    if (dynamic_cast<TCustomDVFormattedData *>(owner) == nullptr)
        return bv::clNone;
    const TDVStyle *style = owner->GetStyle();
    if (style == nullptr || ParaNo < 0 || ParaNo >= style->ParaStyles().Count())
        return bv::clNone;
    return style->ParaStyles().GetItem(ParaNo)->Background.Color;
}

bv::TColor TDVTableItemInfo::GetCellColor(const TDVTableCellData &cell) const
{
    if (cell.Color != bv::clNone)
        return cell.Color;
    if (Color != bv::clNone)
        return Color;
    auto *formatted = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    if (formatted == nullptr)
        return bv::clNone;
    const bv::TColor paragraphColor = ParagraphColor();
    return paragraphColor != bv::clNone ? paragraphColor : formatted->GetColor();
}

bool TDVTableItemInfo::IsCellTransparent(const TDVTableCellData &cell) const
{
    return cell.Color == bv::clNone && Color == bv::clNone && ParagraphColor() == bv::clNone;
}

void RegisterTableItemClass()
{
    RegisterItemClass(dvsTable, &TDVTableItemInfo::ClassInfo);
}

namespace {

// The item factory and the native-format reader make tables from their type code.
const bool TableItemClassRegistered = (RegisterTableItemClass(), true);

} // namespace

} // namespace dv
