// The table joining a document: the grid and the cells' items follow it.
#include "richtext/model/document/document_settings.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

void TDVTableItemInfo::Inserting(TCustomDVData *document, QByteArray &text, bool safe)
{
    Rows->MainDVData = document;
    State &= static_cast<uint16_t>(~(dvtsInserted | dvtsInEditor));
    if (document != nullptr) {
        State |= dvtsInserted;
        if (dynamic_cast<TDVEditDVData *>(document->GetRootData()) != nullptr)
            State |= dvtsInEditor;
    }
    for (int r = 0; r < Rows->Count(); ++r) {
        TDVTableRow *row = Rows->GetRow(r);
        for (int c = 0; c < row->Count(); ++c) {
            TDVTableCellData *cell = row->GetCell(c);
            if (cell == nullptr)
                continue;
            if (cell->GetItemCount() == 0)
                cell->AddTextItem(QByteArray(), 0, 0);
            cell->ListOwner = row;
            cell->NotifyItemsInserting(cell, safe);
        }
    }
    TDVFullLineItemInfo::Inserting(document, text, safe);
}

namespace {

// Unless document is being loaded (the loader does it afterwards), every item of every cell joins its cell's
// list-marker registry and hears that it was inserted. The cells' markers take their places in the registry
// from the table's place in document: when document does not hold the table, nothing is announced, as the
// markers would be registered out of document order.
void AnnounceItemsOf(const TDVTableItemInfo &table, const TCustomDVData *document)
{
    if (document == nullptr || (document->State & dvstLoadingBlock) != 0 || document->GetItemNo(&table) < 0)
        return;
    for (int r = 0; r < table.Rows->Count(); ++r)
        for (int c = 0; c < table.Rows->GetRow(r)->Count(); ++c)
            if (TDVTableCellData *cell = table.GetCell(r, c))
                for (int i = 0; i < cell->GetItemCount(); ++i) {
                    cell->AddMarkerToList(i);
                    cell->GetItem(i)->Inserted(cell, i);
                }
}

} // namespace

void TDVTableItemInfo::Inserted(TCustomDVData *document, int itemNo)
{
    TDVFullLineItemInfo::Inserted(document, itemNo);
    if ((State & dvtsFresh) == 0)
        return;
    try {
        AnnounceItemsOf(*this, document);
    } catch (...) {
        State &= static_cast<uint16_t>(~dvtsFresh);
        throw;
    }
    State &= static_cast<uint16_t>(~dvtsFresh);
}

} // namespace dv
