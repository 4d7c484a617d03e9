// A cleared cell hands its place as the chosen nested document to the cell that replaces it, and takes it
// back when the clearing is undone.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_rows.h"

namespace dv {

void TDocViewDVData::ReplaceChosenDVData(const TCustomDVData *oldDocument, TCustomDVFormattedData *newDocument)
{
    if (FChosenLink == nullptr || newDocument == nullptr || &FChosenLink->Document != oldDocument)
        return;
    const bool assigned = GetChosenDVData() == oldDocument;
    auto link = std::make_unique<TDVChosenDocumentLink>(*newDocument);
    // The scroller lets go of the old link before it is freed; its chosen item (the table) stays.
    if (assigned)
        DocView.SilentUnassignChosenDVData(link.get());
    FChosenLink = std::move(link);
}

void TDVTableCellData::ReplaceChosenDVData(const TCustomDVData *oldDocument, TCustomDVFormattedData *newDocument)
{
    if (GetChosenDVData() != nullptr && GetChosenDVData() == oldDocument)
        SetChosenDVData(newDocument);
}

void TDVTableRows::HandChosenDocument(TDVTableCellData &from, TDVTableCellData &to) const
{
    if (from.GetCellInplaceEditor() != nullptr)
        return;
    if (auto *document = dynamic_cast<TCustomDVFormattedData *>(MainDVData))
        document->ReplaceChosenDVData(&from, &to);
}

} // namespace dv
