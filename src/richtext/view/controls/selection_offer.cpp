/*
 * Writes the selected text to the selection clipboard after three checks: platform support, no
 * mouse selection in progress, and an existing selection, tested without dropping an empty one.
 */
#include "richtext/view/controls/selection_offer.h"

#include "platform/selection_clipboard.h"
#include "richtext/view/controls/clipboard_copy.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/formatted_types.h"

namespace dv {

void OfferSelectedText(TCustomDVFormattedData &document)
{
    bv::platform::SelectionClipboard &clipboard = bv::platform::AppSelectionClipboard();
    if (!clipboard.Supported() || (document.State & dvstMakingSelection) != 0 || !document.SelectionExists(false, true))
        return;
    clipboard.SetText(SelectedTextW(document));
}

} // namespace dv
