/*
 * Builds a table item around its grid of cells and answers what a document asks of it: item
 * properties, nested cell documents and cell colours. Nearly everything goes through Rows, which
 * holds the cells and, in MainDVData, the document owning the table, so the grid must exist before
 * any query. Walks over the cells skip slots without a cell of their own and keep their place in a
 * store object that the caller passes back for the next step. Colours fall back from cell to
 * table, then to the paragraph and the document.
 */
#include "richtext/view/table/table_item_info.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <QWidget>

#include <utility>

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
    // Must run while Rows still exists, because the owner document is reached through it.
    ReleaseEditingState();
    // The cells still reach the document tree through the table's rows while they are freed.
    Rows.reset();
}

void TDVTableItemInfo::InitTable(int rowCount, int colCount, TCustomDVData *document)
{
    StyleNo = dvsTable;
    Rows = std::make_unique<TDVTableRows>(rowCount, this, document, colCount);
    // Marks the table as not yet announced, so that its first insertion reports the cells' items.
    State |= dvtsFresh;
}

void TDVTableItemInfo::ReleaseEditingState()
{
    TCustomDVData *owner = Rows != nullptr ? Rows->MainDVData : nullptr;
    if (owner == nullptr)
        return;
    DestroyInplaceEditor(false);
    UnchooseCell();
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(owner)) {
        const TDVInteractionState &interaction = std::as_const(*formatted).Interaction();
        // The document has one interaction state, so the drawer is removed only when this table
        // set it.
        if (interaction.XorOwner == this)
            formatted->RemoveXorDrawer(interaction.XorCallback);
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

bool TDVTableItemInfo::FindCellPosition(const TCustomDVData *cell, int &row, int &col) const
{
    // A null pointer or a document of another type becomes nullptr here, which ends the loop at
    // once and gives -1, -1 and false.
    const auto *document = dynamic_cast<const TDVItemFormattedData *>(cell);
    for (row = 0; document != nullptr && row < Rows->Count(); ++row) {
        col = Rows->GetRow(row)->IndexOf(document);
        if (col >= 0)
            return true;
    }
    row = -1;
    col = -1;
    return false;
}

// Row and col are both start and result. A col just outside the row is allowed: with 3 columns,
// (0, 3) and step 1 skips the inner loop and goes on at (1, 0), while (1, -1) and step -1 goes on
// at (0, 2). Leaving the grid gives false.
bool TDVTableItemInfo::FindOwnCellSlot(int &row, int &col, int step) const
{
    const int colCount = Rows->GetColCount();
    while (row >= 0 && row < Rows->Count()) {
        for (; col >= 0 && col < colCount; col += step)
            if (Rows->GetRow(row)->GetCell(col) != nullptr)
                return true;
        row += step;
        col = step > 0 ? 0 : colCount - 1;
    }
    return false;
}

TCustomDVData *TDVTableItemInfo::GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int position) const
{
    int row = 0;
    int col = 0;
    int step = 1;
    // Points into store, so its row and column are copied out before store is replaced below.
    const auto *place = dynamic_cast<const TDVTableStoreSubDVData *>(store.get());
    switch (position) {
    case dvndFirst:
        break;
    case dvndLast:
        // The last cell of the walk backwards, so that a walk from it meets every cell.
        row = Rows->Count() - 1;
        col = Rows->GetColCount() - 1;
        step = -1;
        break;
    case dvndSelectionEnd:
    case dvndSelectionStart:
        if (!GetSelectionCornerCell(position == dvndSelectionEnd, row, col)) {
            store.reset();
            return nullptr;
        }
        store = std::make_unique<TDVTableStoreSubDVData>(row, col);
        return GetCell(row, col);
    case dvndNext:
    case dvndPrev:
        // Without a place of this table's kind there is nothing to step from; place stays null and
        // the walk ends with nullptr.
        if (place == nullptr)
            break;
        step = position == dvndNext ? 1 : -1;
        row = place->Row;
        col = place->Col + step;
        break;
    default:
        // Clearing place makes an unknown position fail the test below even when store holds a
        // valid place.
        place = nullptr;
        break;
    }
    const bool known = position == dvndFirst || position == dvndLast || place != nullptr;
    if (!known || !FindOwnCellSlot(row, col, step)) {
        store.reset();
        return nullptr;
    }
    store = std::make_unique<TDVTableStoreSubDVData>(row, col);
    return GetCell(row, col);
}

bv::TColor TDVTableItemInfo::ParagraphColor() const
{
    TCustomDVData *owner = Rows->MainDVData;
    if (dynamic_cast<TCustomDVFormattedData *>(owner) == nullptr)
        return bv::clNone;
    const TDVStyle *style = owner->GetStyle();
    // ParaNo is checked against the style list before it is used as an index; outside it the
    // paragraph counts as having no colour.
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

// Unlike GetCellColor this ignores the document's own colour, so a transparent cell can still get
// a colour from there.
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
