/*
 * Keeps a document's content as DVF bytes in memory and can put it back later. The constructor
 * records the lengths of the three style lists and writes the document; Restore clears the same
 * document, cuts the lists back to those lengths and loads the bytes. Styles added in between are
 * removed, but changes to older styles are not undone.
 */
#include "richtext/view/controls/document_snapshot.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/styles/style_sheet.h"

#include <QBuffer>
#include <QScopeGuard>

namespace dv {

namespace {

// Everything the items carry, whatever the document's own options leave out; styles stay in the sheet.
constexpr TDVFOptions SnapshotOptions =
    dvfoSavePicturesBody | dvfoSaveControlsBody | dvfoSaveBinary | dvfoSaveDocProperties | dvfoLoadDocProperties;

void TruncateTo(TDVCollection &collection, int count)
{
    // Deleting from the end leaves the indexes of the kept styles unchanged; a shorter list is
    // left as it is.
    while (collection.Count() > count)
        collection.Delete(collection.Count() - 1);
}

} // namespace

TDVDocumentSnapshot::TDVDocumentSnapshot(TCustomDVData &document) : FDocument(document), FStyle(document.GetStyle())
{
    if (FStyle != nullptr) {
        FTextStyles = FStyle->TextStyles().Count();
        FParaStyles = FStyle->ParaStyles().Count();
        FListStyles = FStyle->ListStyles().Count();
    }
    const TDVFOptions options = document.GetDVFOptions();
    // The guard puts the document's own options back however the constructor is left, also by an
    // exception.
    const auto restoreOptions = qScopeGuard([&] { document.SetDVFOptions(options); });
    document.SetDVFOptions(SnapshotOptions);
    QBuffer buffer(&FContent);
    buffer.open(QIODevice::WriteOnly);
    FTaken = WriteDVF(document, buffer, 0, nullptr, nullptr, bv::clNone);
}

void TDVDocumentSnapshot::Restore()
{
    // The items go first, so none of them still refers to a style number that is cut off below.
    FDocument.Clear();
    if (FStyle != nullptr) {
        TruncateTo(FStyle->TextStyles(), FTextStyles);
        TruncateTo(FStyle->ParaStyles(), FParaStyles);
        TruncateTo(FStyle->ListStyles(), FListStyles);
    }
    // Without stored bytes the document stays empty.
    if (FContent.isEmpty())
        return;
    const TDVFOptions options = FDocument.GetDVFOptions();
    const auto restoreOptions = qScopeGuard([&] { FDocument.SetDVFOptions(options); });
    FDocument.SetDVFOptions(SnapshotOptions);
    QBuffer buffer(&FContent);
    buffer.open(QIODevice::ReadOnly);
    bv::TColor color = bv::clNone;
    LoadDVF(FDocument, buffer, color, nullptr, nullptr);
}

} // namespace dv
