// Feeds arbitrary bytes to the RTF import, as RTF pasted into an editor could carry them, and checks the
// document it builds: every item refers to styles that exist, list markers to list styles that exist, every
// marker is registered in document order (table cells included), the first item starts a paragraph, and the
// import ends with one of the reader's result codes. The first byte picks the options.
#include "../tests/support/rtf_import_document.h"
#include "fuzz_support.h"
#include "gui_application.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/text/item_text.h"

#include <vector>

namespace {

using fuzz::Check;

// The list markers of document and of the documents nested in its items, in document order.
void CollectMarkers(const dv::TCustomDVData &document, std::vector<const dv::TCustomDVItemInfo *> &markers)
{
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const dv::TCustomDVItemInfo &item = *document.GetItem(i);
        if (item.StyleNo == dv::dvsListMarker)
            markers.push_back(&item);
        std::unique_ptr<dv::TDVStoreSubDVData> store;
        for (dv::TCustomDVData *nested = item.GetNestedDocument(store, dv::dvndFirst); nested != nullptr;
             nested = item.GetNestedDocument(store, dv::dvndNext))
            CollectMarkers(*nested, markers);
    }
}

void CheckDocument(const dv_test::RTFImportDocument &document)
{
    // Every marker is registered, in document order, table cells included.
    std::vector<const dv::TCustomDVItemInfo *> markers;
    CollectMarkers(document, markers);
    const int registered = document.Markers ? document.Markers->Count() : 0;
    Check(registered == static_cast<int>(markers.size()));
    for (int i = 0; i < registered; ++i)
        Check(document.Markers->Items(i) == markers[static_cast<size_t>(i)]);

    const int textStyles = document.Style.TextStyles().Count();
    const int paraStyles = document.Style.ParaStyles().Count();
    const int listStyles = document.Style.ListStyles().Count();
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const dv::TCustomDVItemInfo &item = *document.GetItem(i);
        Check(item.ParaNo >= 0 && item.ParaNo < paraStyles);
        Check(item.StyleNo < textStyles);
        if (i == 0)
            Check(item.IsParaStart());
        else if (!item.IsParaStart())
            Check(item.ParaNo == document.GetItem(i - 1)->ParaNo);
        if (const auto *marker = dynamic_cast<const dv::TDVMarkerItemInfo *>(&item))
            Check(marker->ListNo < listStyles);
        if (item.StyleNo >= 0)
            Check(!dv::IsUnicodeItem(item.ItemOptions) || document.GetItemTextRaw(i).size() % 2 == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartGuiApplication();
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    dv_test::RTFImportDocument document;
    dv_test::RTFImportDocument header;
    document.Style.SpacesInTab = (switches & 1) ? 0 : 4;
    dv::TDVRTFReaderProperties options;
    options.UnicodeMode = static_cast<dv::TDVReaderUnicode>((switches >> 1) % 3);
    options.TextStyleMode = (switches & 8) ? dv::dvrsAddIfNeeded : dv::dvrsUseClosest;
    options.ParaStyleMode = (switches & 16) ? dv::dvrsAddIfNeeded : dv::dvrsUseClosest;
    options.SkipHiddenText = switches & 32;
    options.LineBreaksAsParagraphs = switches & 64;
    if (switches & 128)
        options.HeaderData = &header;
    int itemNo = 0;
    const uint8_t result = dv_test::ImportRTF(document, fuzz::Bytes(data + 1, size - 1), options, itemNo);
    Check(result <= dv::rtf_ec_HandlerException && result != 8);
    Check(result != dv::rtf_ec_InvalidHex && result != dv::rtf_ec_InvalidPicture);
    Check(itemNo >= -1 && itemNo < document.GetItemCount());
    CheckDocument(document);
    return 0;
}
