/*
 * Keeps the drop source of the view's root document, whose presence marks a running drag.
 * CreateDropSource sets FDropSource, ReleaseDropSource clears it, and the state queries read it.
 * For documents other than the root, the drag hooks defer to TDVControlData.
 */
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/view_options.h"

namespace dv {

bool TDocViewDVData::CanStartDrag()
{
    if (!IsRoot())
        return TDVControlData::CanStartDrag();
    return (DocView.Options & dvoDisallowDrag) == 0 && !FDropSource;
}

bool TDocViewDVData::CreateDropSource(TDVDropSource *&source, bool &created)
{
    if (!IsRoot())
        return TDVControlData::CreateDropSource(source, created);
    bool made = false;
    if ((DocView.Options & dvoDisallowDrag) == 0 && !FDropSource) {
        FDropSource = new TDVDropSource(DocView);
        created = true;
        made = true;
    }
    // Set on refusal too: the caller then gets the running drag's source, or null without one.
    source = FDropSource.data();
    return made;
}

void TDocViewDVData::ReleaseDropSource(bool moved)
{
    if (!IsRoot()) {
        TDVControlData::ReleaseDropSource(moved);
        return;
    }
    // The QDrag owns the object, so only the reference is dropped.
    FDropSource.clear();
}

bool TDocViewDVData::IsDragging()
{
    if (!IsRoot())
        return TDVControlData::IsDragging();
    return !FDropSource.isNull();
}

TDVDropSource *TDocViewDVData::DropSource() const
{
    return FDropSource.data();
}

} // namespace dv
