// The links between a view control and the nested document and item that hold its in-place editor.
#include "richtext/view/table/table_cell_editor_link.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

// Two link objects, owned by TDocViewDVData and lent to DocView as plain pointers, tie the control
// to the nested document and the item being edited. SetInplaceEditor creates or replaces the pair,
// the getters translate the control's links back, and CloseInplaceEditor finds the link for a
// document and detaches it. A link must outlive the control's use of it, so DocView is made to let
// go before a link is destroyed.
TDVChosenData *TDVChosenDocumentLink::GetContentData()
{
    auto *content = dynamic_cast<TCustomDVFormattedData *>(Document.GetContentData());
    if (content == nullptr || content == &Document) {
        FContentLink.reset();
        return this;
    }
    // The same link is returned while the content stays put, because GetChosenDVData compares its
    // address with the one DocView holds.
    if (FContentLink == nullptr || &FContentLink->Document != content)
        FContentLink = std::make_unique<TDVChosenDocumentLink>(*content);
    return FContentLink.get();
}

void TDVChosenDocumentLink::DeselectWithoutEvent()
{
    Document.Deselect(nullptr, false);
}

QWidget *TDVChosenDocumentLink::GetInplaceEditor()
{
    return Document.GetCellInplaceEditor();
}

bool TDVChosenDocumentLink::StandsFor(const TCustomDVFormattedData *document)
{
    return document != nullptr && (document == &Document || document == Document.GetContentData());
}

void UnchooseItem(TCustomDVItemInfo &item)
{
    if (auto *table = dynamic_cast<TDVTableItemInfo *>(&item))
        table->CleanUpChosen();
}

void TDVChosenItemLink::Unchoose()
{
    UnchooseItem(Item);
}

TCustomDVData *TDocViewDVData::GetChosenDVData() const
{
    // The control is compared with the content's link, but the result is the outer Document, not
    // the editor's document that holds its items.
    if (FChosenLink == nullptr || DocView.GetChosenDVData() == nullptr ||
        DocView.GetChosenDVData() != FChosenLink->GetContentData())
        return nullptr;
    return &FChosenLink->Document;
}

TCustomDVItemInfo *TDocViewDVData::GetChosenItem() const
{
    if (FChosenItemLink == nullptr || DocView.GetChosenItem() != FChosenItemLink.get())
        return nullptr;
    return &FChosenItemLink->Item;
}

TDVChosenData *TDocViewDVData::ChosenLinkOf(const TCustomDVFormattedData *document) const
{
    // The retired link is searched too, so that a close requested for the old document during a
    // replacement still finds its link.
    for (TDVChosenDocumentLink *link : {FChosenLink.get(), FRetiredLink.get()})
        if (link != nullptr && link->StandsFor(document))
            return link;
    return nullptr;
}

void TDocViewDVData::SetInplaceEditor(TCustomDVFormattedData *document, TCustomDVItemInfo *item)
{
    if (document == nullptr) {
        CloseInplaceEditor(GetChosenDVData() != nullptr ? &FChosenLink->Document : nullptr);
        return;
    }
    if (FChosenLink == nullptr || &FChosenLink->Document != document) {
        // The old links stay alive while the control closes the old document's editor and lets it go.
        FRetiredLink = std::move(FChosenLink);
        FRetiredItemLink = std::move(FChosenItemLink);
        FChosenLink = std::make_unique<TDVChosenDocumentLink>(*document);
        FChosenItemLink = item != nullptr ? std::make_unique<TDVChosenItemLink>(*item) : nullptr;
    }
    DocView.AssignChosenDVData(FChosenLink.get(), FChosenItemLink.get());
    // The old pair may go only now, after AssignChosenDVData has returned and the control holds
    // the new one.
    FRetiredLink.reset();
    FRetiredItemLink.reset();
    TDVControlData::SetInplaceEditor(document, item);
}

void TDocViewDVData::SetInplaceEditorItem(TCustomDVItemInfo *item)
{
    if (item != nullptr)
        return;
    // The control is detached first, as it would otherwise keep pointers to the links destroyed
    // next.
    DocView.SilentUnassignChosenDVData(nullptr);
    FChosenLink.reset();
    FChosenItemLink.reset();
}

void TDocViewDVData::CloseInplaceEditor(TCustomDVFormattedData *document)
{
    // Closing can lead back here through the control; the state bit makes such a nested call
    // return at once.
    if ((State & dvstClosingEditorFromView) != 0)
        return;
    TStateBitGuard closing(State, dvstClosingEditorFromView);
    TDVControlData::CloseInplaceEditor(document);
    // Looked up after the base has closed the editor, since StandsFor depends on where the content
    // lives at that moment.
    TDVChosenData *link = ChosenLinkOf(document);
    if (link == nullptr)
        return;
    DocView.UnassignChosenDVData(link);
    // A link being replaced goes once the new one is in place.
    if (link == FChosenLink.get() && DocView.GetChosenDVData() == nullptr) {
        // Reached only when the control has nothing chosen any more, so no pointer to the pair
        // remains there. A retired link is left for SetInplaceEditor to free.
        FChosenLink.reset();
        FChosenItemLink.reset();
    }
}

} // namespace dv
